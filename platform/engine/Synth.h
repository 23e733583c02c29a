#pragma once
// The game's sounds, synthesized at start-up from small recipes since it ships no sound files.
// Every recipe is deterministic (each has its own seeded noise generator), returns a mono clip
// at AudioClip::sampleRate, starts and ends with short fades so nothing clicks, and is
// normalised to a safe peak (at most 0.9).
//
// Melodies for the world music loops are written as strings (Synth::tune):
//
//   "C4 E4 G4 C5:2 | - G4:0.5 E4:0.5 | Bb3 F#4"
//
//   note   a letter A-G (either case), an optional '#' (sharp) or 'b' (flat) and an octave 0-8;
//          C4 is middle C, A4 is 440 Hz
//   rest   "-"
//   length an optional ":" and a number of beats after a note or rest (":2", ":0.5");
//          one beat when left out
//   "|"    a bar line, for the reader only
//
// Tokens are separated by spaces. The clip lasts exactly the sum of the beats at `tempo` beats
// per minute, so it loops seamlessly. A melody the format does not allow throws
// std::invalid_argument naming the token and what is wrong.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip;

class Synth {
 public:
  enum class Wave { Square, Triangle, Sine };

  // One note of a parsed melody.
  struct TuneNote {
    int midi;  // 60 is C4; -1 for a rest
    double beats;
  };

  static std::shared_ptr<AudioClip> click();  // a UI button
  static std::shared_ptr<AudioClip> thud();   // wood hit, low
  static std::shared_ptr<AudioClip> clink();  // a glass tapped
  // Shattering glass; each variant scatters its shards differently, so a row of bottles breaking
  // does not sound like one sample repeated.
  static std::shared_ptr<AudioClip> glassBreak(int variant = 0);
  static std::shared_ptr<AudioClip> whoosh();   // a throw
  static std::shared_ptr<AudioClip> stretch();  // a rubber band being pulled, rising
  static std::shared_ptr<AudioClip> jingle();   // a short happy arpeggio for a win
  static std::shared_ptr<AudioClip> fail();     // a short falling phrase
  static std::shared_ptr<AudioClip> coin();     // two bright notes
  static std::shared_ptr<AudioClip> star();     // a sparkle

  // A melody (see the top of this file) in `wave` over a soft bass. `tempo` is in beats per
  // minute (1 to 600). Throws std::invalid_argument for a bad melody or tempo.
  static std::shared_ptr<AudioClip> tune(std::string_view notes, float tempo, Wave wave = Wave::Triangle,
                                         std::string name = "tune");
  // The parsing step of tune(), for checking content without rendering it.
  static std::vector<TuneNote> parseTune(std::string_view notes);

  // Loudest sample a recipe is normalised to.
  static constexpr float safePeak = 0.9f;
};

}  // namespace engine
