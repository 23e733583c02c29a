#pragma once
// The game's sounds, synthesized from small recipes since it ships no sound files.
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

// Every clip comes back deferred (see AudioClip): it knows its length at once and makes its
// samples when they are first needed, so building a scene full of sources costs nothing.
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

  // ---- songs: several voices over a chord progression, made to loop ----
  //
  // A score names one chord per bar, or several that share their bar equally:
  //   "C | Am | F G | G7"
  // A chord is a root (as in a melody, without an octave: C, F#, Bb) and a kind: nothing
  // (major), "m", "7", "m7", "maj7", "sus2", "sus4" or "dim".
  //
  // Bass and arpeggio patterns are steps of a sixteenth note, laid over each bar again and
  // again: '1', '3', '5', '7' play that tone of the bar's chord, '8' the root an octave up,
  // '9' the ninth, and '.' plays nothing new (the last note rings on). The bass sounds in
  // octave 2, the arpeggio in octave 4.
  //
  // Drum lanes are sixteenth steps too, repeated over the whole song: 'k' kick, 's' snare,
  // 'h' closed hi-hat, 'o' open hi-hat, 'r' rim click, 't' shaker, 'd' low hand drum, 'p' high
  // hand drum, 'j' sleigh bells, '.' nothing; a capital letter is the same drum played harder.
  //
  // The song is rendered around a circle: a note or an echo still ringing at the end goes on
  // at the start, so the loop has no seam.
  enum class Voice { Flute, Pluck, Bell, Reed, Marimba, Pad, Bass };
  struct Part {
    Voice voice = Voice::Flute;
    std::string notes;  // melody format; its beats divide the song's, and it repeats to fill it
    float gain = 1;
  };
  struct Score {
    float tempo = 120;  // beats per minute
    int beatsPerBar = 4;
    std::string chords;
    std::vector<Part> parts;  // melodies, counter-melodies
    std::string bass;         // bass pattern; empty: no bass
    float bassGain = 1;
    std::string arpeggio;  // arpeggio pattern; empty: none
    Voice arpeggioVoice = Voice::Pluck;
    float arpeggioGain = 0.5f;
    float padGain = 0;  // sustained chords under everything; 0: none
    std::vector<std::string> drums;
    float drumGain = 1;
    float echo = 0.2f;  // level of a soft echo three eighths behind
  };
  // Seconds the song lasts before it repeats. Throws std::invalid_argument for a score that
  // cannot be played (naming the part and the problem).
  static double songLength(const Score& score);
  // The song as a deferred clip; it checks the whole score first and throws as songLength does.
  static std::shared_ptr<AudioClip> song(const Score& score, std::string name);
  // A plank or box knocked by the ball: a short hollow wooden knock, higher than thud().
  static std::shared_ptr<AudioClip> knock();

  // Loudest sample a recipe is normalised to.
  static constexpr float safePeak = 0.9f;
  // Loudest sample of a song: music stays under the effects played over it.
  static constexpr float songPeak = 0.6f;
};

}  // namespace engine
