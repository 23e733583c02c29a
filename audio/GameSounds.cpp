/*
 * Writes looping songs as text scores and hands out finished clips. A private builder fills a
 * Synth::Score with tempo, chords, melody, bass, arpeggio and drums; the matching accessor passes
 * it to Synth::song with a clip name and keeps the result in a function-local static. The effect
 * accessors do the same with a ready-made Synth call. The first call of an accessor therefore
 * creates its clip, later calls return the same shared pointer, and C++ runs that initialisation
 * once even when threads race for it.
 */
#include "audio/GameSounds.h"

#include <algorithm>
#include <array>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Synth.h"

using engine::Synth;

namespace {

// The menus: C major, bright and light on its feet, a plucked arpeggio under a
// flute.
Synth::Score menuScore() {
  Synth::Score s;
  s.tempo = 112;
  // Bars are split by | and hold four beats, so 16 bars at 112 beats a minute last 64 * 60 / 112,
  // about 34.3 seconds. Bar seven holds two chords, and the closing G7 pulls back to the opening C
  // when the song loops.
  s.chords = "C | G | Am | F | C | G | F G | C | Am | F | C | G | Dm | F | G | G7";
  // A note without a number lasts one beat: E5 G5 C6:1.5 B5:0.5 makes 1 + 1 + 1.5 + 0.5 = 4, a
  // full bar. A dash is a rest. Keep bars at four beats so the tune stays over its chords.
  s.parts = {{Synth::Voice::Flute,
              "E5 G5 C6:1.5 B5:0.5 | A5 G5 D5:2 | C5 E5 A5:1.5 G5:0.5 | F5 E5 C5:2 | "
              "E5:0.5 F5:0.5 G5 E5 C5 | D5 G5 B4:2 | A4 C5 B4 D5 | C5:3 -:1 | "
              "A5 G5:0.5 E5:0.5 C5 E5 | F5:1.5 A5:0.5 G5 F5 | E5 C5 G5:2 | D5 E5:0.5 "
              "F5:0.5 G5:2 | "
              "F5 E5 D5 A4 | C5 F5 A5:2 | G5 F5 E5 D5 | B4 D5 F5 G5",
              0.55f}};
  // Bass, arpeggio and drum patterns are one bar of 16 steps, four to a beat; a dot leaves a step
  // empty.
  s.bass = "1...5...8...5...";
  s.bassGain = 0.7f;
  s.arpeggio = "1.3.5.8.5.3.5.3.";
  s.arpeggioVoice = Synth::Voice::Pluck;
  s.arpeggioGain = 0.3f;
  s.drums = {"k.......k.k.....", "....s.......s...", "..h...h...h...h."};
  s.drumGain = 0.45f;
  return s;
}

// The nature world: G major, unhurried, a flute over marimba and a shaker.
Synth::Score natureScore() {
  Synth::Score s;
  s.tempo = 100;
  // Sixteen bars at 100 beats a minute give 38.4 seconds, and D7 leads back to the opening G.
  s.chords = "G | Em | C | D | G | Em | Am | D | C | D | Bm | Em | C | D | G | D7";
  s.parts = {{Synth::Voice::Flute,
              "B4 D5 G5:1.5 F#5:0.5 | E5:2 B4:2 | C5 E5 G5 E5 | F#5:3 -:1 | "
              "G5 A5:0.5 G5:0.5 F#5 D5 | E5 G5 B5:2 | A5 G5 E5 C5 | D5:4 | "
              "E5:1.5 D5:0.5 C5 E5 | F#5:1.5 E5:0.5 D5 A4 | B4 D5 F#5 D5 | "
              "G5:2 E5:2 | "
              "E5 G5 C6 B5 | A5 F#5 D5:2 | G5 D5 B4 D5 | C5 A4 F#4 A4",
              0.6f}};
  s.bass = "1.....5.1.......";
  s.bassGain = 0.75f;
  s.arpeggio = "1.5.8.5.3.5.8.5.";
  s.arpeggioVoice = Synth::Voice::Marimba;
  s.arpeggioGain = 0.3f;
  s.drums = {"k.......k.k.....", "....r.......r...", "t.T.t.T.t.T.t.T."};
  s.drumGain = 0.4f;
  return s;
}

// The desert: D with a flattened second and a raised third, a reed over hand
// drums and a drone.
Synth::Score desertScore() {
  Synth::Score s;
  s.tempo = 96;
  // The Eb chords carry the flattened second and fall back to D, the home chord; 64 beats at 96 a
  // minute last 40 seconds.
  s.chords = "D | Eb | D | Cm | D | Eb | Cm | D | Gm | Cm | Gm | D | Eb | Cm | Eb | D";
  s.parts = {{Synth::Voice::Reed,
              "D5 Eb5:0.5 F#5:0.5 G5 F#5 | Eb5 G5 Bb5 G5 | A5:1.5 G5:0.5 F#5 Eb5 | "
              "D5:3 -:1 | "
              "F#5:0.5 G5:0.5 A5 Bb5 A5 | G5 F#5:0.5 G5:0.5 Eb5:2 | C5 Eb5 G5 Eb5 | "
              "D5:4 | "
              "G4 Bb4 D5:1.5 C5:0.5 | Eb5 D5 C5:2 | Bb4 D5 G5 F#5 | A5:2 F#5:2 | "
              "G5 Bb5 A5:0.5 G5:0.5 F#5 | G5 Eb5 C5:2 | Eb5:0.5 D5:0.5 Eb5 G5 F#5 | "
              "D5:2 -:2",
              0.45f}};
  s.bass = "1..1..5.1...8...";
  s.bassGain = 0.7f;
  s.arpeggio = "1.5.8...1.5.8.5.";
  s.arpeggioVoice = Synth::Voice::Pluck;
  s.arpeggioGain = 0.25f;
  s.padGain = 0.3f;
  s.drums = {"D..p..d.D..pp.p.", "t...t...t...t.t."};
  s.drumGain = 0.55f;
  return s;
}

// The snow world: E minor, slow and glassy, bells over a pad with sleigh bells.
Synth::Score snowScore() {
  Synth::Score s;
  s.tempo = 84;
  // Only 12 bars, but at 84 beats a minute these 48 beats still last about 34.3 seconds, as long
  // as the menu song. B7 leads back to Em.
  s.chords = "Em | C | G | D | Em | C | Am | B7 | C | G | Am | B7";
  s.parts = {{Synth::Voice::Bell,
              "B4 E5 G5 B5 | A5:2 G5 E5 | D5 G5 B5:2 | A5 F#5 D5:2 | "
              "E5 G5:0.5 A5:0.5 B5:2 | C6 B5 G5 E5 | A5 C6 E5:2 | D#5:2 F#5 B4 | "
              "E5 G5 C6:1.5 B5:0.5 | B5 G5 D5:2 | C5 E5 A5 G5 | F#5:2 D#5 B4",
              0.5f}};
  s.bass = "1.......5.......";
  s.bassGain = 0.7f;
  s.arpeggio = "1...5...8...5...";
  s.arpeggioVoice = Synth::Voice::Pluck;
  s.arpeggioGain = 0.2f;
  s.padGain = 0.4f;
  s.drums = {"k.......k.......", "........r.......", "j...j...J...j..."};
  s.drumGain = 0.35f;
  s.echo = 0.3f;
  return s;
}

// The timed run: A minor and quick, a marimba riff over a busy bass and a rim that ticks every
// eighth like a clock, so the run feels against the clock without a word said.
Synth::Score timedScore() {
  Synth::Score s;
  s.tempo = 138;
  // The quick tempo is offset by 32 bars: 128 beats at 138 a minute last about 55.7 seconds. E7
  // leads back to Am.
  s.chords = "Am | Am | F | G | Am | Am | Dm | E | F | G | Em | Am | F | G | E | E7 | "
             "Am | F | C | G | Dm | Am | E | E7 | F | G | Am | Em | Dm | E | Am | E7";
  s.parts = {{Synth::Voice::Marimba,
              "A5 E5:0.5 A5:0.5 C6 B5 | A5:0.5 G5:0.5 E5 C5:2 | F5 A5:0.5 C6:0.5 A5 F5 | G5:1.5 B5:0.5 D6:2 | "
              "A5 C6:0.5 B5:0.5 A5 E5 | C5 E5 A5:2 | D5 F5:0.5 A5:0.5 D6 C6 | B5:0.5 G#5:0.5 E5 B4:2 | "
              "C6 A5:0.5 F5:0.5 C5 F5 | D6 B5:0.5 G5:0.5 D5 G5 | E5 G5 B5 G5 | A5:3 -:1 | "
              "F5:0.5 G5:0.5 A5 C6 A5 | G5:0.5 A5:0.5 B5 D6 B5 | G#5 B5 E6:1.5 D6:0.5 | B5 G#5 E5 D5",
              0.5f}};
  s.bass = "1.1.8.1.5.1.8.5.";
  s.bassGain = 0.7f;
  s.arpeggio = "1.5.8.5.1.5.8.5.";
  s.arpeggioVoice = Synth::Voice::Pluck;
  s.arpeggioGain = 0.22f;
  // The k line falls on all four beats plus step 15; r on every second step gives the eighth-note
  // tick.
  s.drums = {"k...k...k...k.k.", "....S.......S...", "r.r.r.r.r.r.r.r.", "..h...h...h...ho"};
  s.drumGain = 0.5f;
  s.echo = 0.15f;
  return s;
}

}  // namespace

const GameSounds::Clip& GameSounds::menuMusic() {
  static const Clip c = Synth::song(menuScore(), "BGMusic");
  return c;
}
const GameSounds::Clip& GameSounds::natureMusic() {
  static const Clip c = Synth::song(natureScore(), "Nmusic");
  return c;
}
const GameSounds::Clip& GameSounds::desertMusic() {
  static const Clip c = Synth::song(desertScore(), "Dmusic");
  return c;
}
const GameSounds::Clip& GameSounds::timedMusic() {
  static const Clip c = Synth::song(timedScore(), "TimeModeMusic");
  return c;
}

const GameSounds::Clip& GameSounds::snowMusic() {
  static const Clip c = Synth::song(snowScore(), "Smusic");
  return c;
}

const GameSounds::Clip& GameSounds::won() {
  static const Clip c = Synth::jingle();
  return c;
}
const GameSounds::Clip& GameSounds::lost() {
  static const Clip c = Synth::fail();
  return c;
}
const GameSounds::Clip& GameSounds::click() {
  static const Clip c = Synth::click();
  return c;
}
const GameSounds::Clip& GameSounds::pull() {
  static const Clip c = Synth::stretch();
  return c;
}
const GameSounds::Clip& GameSounds::knock() {
  static const Clip c = Synth::knock();
  return c;
}
const GameSounds::Clip& GameSounds::thud() {
  static const Clip c = Synth::thud();
  return c;
}
const GameSounds::Clip& GameSounds::clink() {
  static const Clip c = Synth::clink();
  return c;
}
const GameSounds::Clip& GameSounds::glassBurst(int variant) {
  // All four variants are created together on the first call, whichever one is asked for.
  static const std::array<Clip, 4> c{Synth::glassBreak(0), Synth::glassBreak(1), Synth::glassBreak(2),
                                     Synth::glassBreak(3)};
  // Clamped while still signed: -1 gives variant 0 and 7 gives variant 3, whereas -1 cast to
  // size_t first would become a huge index.
  return c[static_cast<size_t>(std::clamp(variant, 0, 3))];
}
const GameSounds::Clip& GameSounds::whoosh() {
  static const Clip c = Synth::whoosh();
  return c;
}
const GameSounds::Clip& GameSounds::star() {
  static const Clip c = Synth::star();
  return c;
}
