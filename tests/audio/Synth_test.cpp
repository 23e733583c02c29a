// The synthesized sounds: usable levels, no clicks, the same every time, melodies as written.
#include "platform/engine/Synth.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>

#include "platform/engine/AudioClip.h"

namespace {

using engine::AudioClip;
using engine::Synth;
using ::testing::HasSubstr;

// One synthesized sound and the length it may have, both bounds included. `make` is a
// `std::function` so that plain function pointers and lambdas that fix an argument fit the same
// table; it renders a clip on every call.
struct Recipe {
  const char* name;
  std::function<std::shared_ptr<AudioClip>()> make;
  double minSeconds, maxSeconds;
};
// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages;
// without it the parameter would show as a dump of raw bytes.
void PrintTo(const Recipe& r, std::ostream* os) { *os << r.name; }

class SynthRecipeTest : public ::testing::TestWithParam<Recipe> {};

TEST_P(SynthRecipeTest, IsAUsableSoundAtASafeLevel) {
  auto clip = GetParam().make();
  // Fatal, because the checks below dereference the clip.
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->channels(), 1);
  EXPECT_GE(clip->length(), GetParam().minSeconds);
  EXPECT_LE(clip->length(), GetParam().maxSeconds);
  // ASSERT rather than EXPECT: the test stops at the first bad sample instead of reporting
  // thousands of them.
  for (float s : clip->samples()) ASSERT_TRUE(std::isfinite(s) && s >= -1 && s <= 1) << s;
  // The small margin allows for float rounding when a clip is scaled to exactly `safePeak`.
  EXPECT_LE(clip->peak(), Synth::safePeak + 1e-6f);
  EXPECT_GT(clip->peak(), 0.3f) << "normalised, not left faint";
  EXPECT_GT(clip->rms(), 0.02f) << "too quiet to hear";
}

TEST_P(SynthRecipeTest, StartsAndEndsAtSilenceSoItDoesNotClick) {
  auto clip = GetParam().make();
  const auto& s = clip->samples();
  // Keeps `front()`, `back()` and the twenty reads below inside the buffer.
  ASSERT_GT(s.size(), 100u);
  EXPECT_LT(std::fabs(s.front()), 1e-3f);
  EXPECT_LT(std::fabs(s.back()), 1e-3f);
  for (size_t i = 1; i < 20; ++i) EXPECT_LT(std::fabs(s[i]), 0.25f) << "no jump at sample " << i;
}

TEST_P(SynthRecipeTest, RendersTheSameEveryTime) {
  auto a = GetParam().make();
  auto b = GetParam().make();
  // Exact comparison, sample by sample: noise in a recipe has to come from a fixed seed, since
  // even a rounding difference fails here.
  EXPECT_EQ(a->samples(), b->samples());
}

// The tune bounds follow from beats * 60 / tempo. tuneSquare has seven one-beat tokens at 180,
// about 2.33 s; tuneSine has 2 + 1 + 1 beats at 120, exactly 2 s, so its two bounds are equal. The
// names become test name suffixes and must be unique and alphanumeric.
INSTANTIATE_TEST_SUITE_P(
    Recipes, SynthRecipeTest,
    ::testing::Values(Recipe{"click", &Synth::click, 0.02, 0.2}, Recipe{"thud", &Synth::thud, 0.1, 0.6},
                      Recipe{"clink", &Synth::clink, 0.1, 0.8},
                      Recipe{"glassBreak", [] { return Synth::glassBreak(); }, 0.4, 2},
                      Recipe{"glassBreak3", [] { return Synth::glassBreak(3); }, 0.4, 2},
                      Recipe{"whoosh", &Synth::whoosh, 0.15, 0.8}, Recipe{"stretch", &Synth::stretch, 0.2, 1},
                      Recipe{"jingle", &Synth::jingle, 0.4, 2}, Recipe{"fail", &Synth::fail, 0.4, 2},
                      Recipe{"coin", &Synth::coin, 0.15, 1}, Recipe{"star", &Synth::star, 0.2, 1.5},
                      Recipe{"tuneSquare", [] { return Synth::tune("C4 E4 G4 C5 - G4 E4", 180, Synth::Wave::Square); },
                             2, 3},
                      Recipe{"tuneSine", [] { return Synth::tune("A3:2 | E4 D4", 120, Synth::Wave::Sine); }, 2, 2}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SynthTest, GlassBreakVariantsDiffer) {
  EXPECT_NE(Synth::glassBreak(0)->samples(), Synth::glassBreak(1)->samples());
}

// ---------------------------------------------------------------- melodies

struct TuneLength {
  const char* label;
  const char* notes;
  float tempo;
  double seconds;
};
void PrintTo(const TuneLength& c, std::ostream* os) { *os << c.label; }

class SynthTuneLengthTest : public ::testing::TestWithParam<TuneLength> {};

TEST_P(SynthTuneLengthTest, LengthFollowsTheNotesAndTempo) {
  const TuneLength& c = GetParam();
  auto clip = Synth::tune(c.notes, c.tempo, Synth::Wave::Triangle);
  // Rounds to the nearest frame, because a length such as 8.0 / 3 has no exact binary value and
  // truncation could lose a frame.
  EXPECT_EQ(clip->frames(), static_cast<size_t>(std::llround(c.seconds * AudioClip::sampleRate)));
}

// A token without a length lasts one beat. LengthsAndRests is 2 + 1 + 0.5 + 0.5 = 4 beats, 4 s at
// 60; TrailingRest is 1 + 3 beats at 90, 8/3 s, so a rest at the end is kept and not trimmed.
INSTANTIATE_TEST_SUITE_P(Lengths, SynthTuneLengthTest,
                         ::testing::Values(TuneLength{"FourBeatsAt120", "C4 E4 G4 C5", 120, 2.0},
                                           TuneLength{"LengthsAndRests", "C4:2 - G4:0.5 E4:0.5", 60, 4.0},
                                           TuneLength{"BarLinesCountNothing", "C4 | D4 |", 240, 0.5},
                                           TuneLength{"TrailingRest", "c5 -:3", 90, 8.0 / 3}),
                         [](const auto& info) { return std::string(info.param.label); });

// How strongly `clip` holds a frequency over [from, to) seconds (Goertzel).
double power(const AudioClip& clip, double hz, double from, double to) {
  const auto& s = clip.samples();
  double k = 2 * std::cos(2 * 3.14159265358979 * hz / AudioClip::sampleRate), a = 0, b = 0;
  // There is no bounds check: `to` must not lie beyond the end of the clip.
  for (auto i = static_cast<size_t>(from * AudioClip::sampleRate); i < static_cast<size_t>(to * AudioClip::sampleRate);
       ++i) {
    double c = s[i] + k * a - b;
    b = a;
    a = c;
  }
  // Squared magnitude from the last two filter states. It grows with the square of the window's
  // length, so compare only results taken over equal windows.
  return a * a + b * b - k * a * b;
}

struct Pitch {
  const char* note;
  double hz;
};
void PrintTo(const Pitch& p, std::ostream* os) { *os << p.note; }

class SynthTunePitchTest : public ::testing::TestWithParam<Pitch> {};

TEST_P(SynthTunePitchTest, NoteSoundsAtItsPitch) {
  // One beat at 60 lasts a second; measuring from 0.1 to 0.9 s leaves out the note's start and
  // end.
  auto clip = Synth::tune(GetParam().note, 60, Synth::Wave::Sine);
  // An equal-tempered semitone is a ratio of about 1.0595, so A4 at 440 Hz is compared with about
  // 466.2 and 415.3 Hz.
  const double hz = GetParam().hz, semitone = std::pow(2.0, 1.0 / 12);
  double at = power(*clip, hz, 0.1, 0.9);
  EXPECT_GT(at, 20 * power(*clip, hz * semitone, 0.1, 0.9)) << "sharp";
  EXPECT_GT(at, 20 * power(*clip, hz / semitone, 0.1, 0.9)) << "flat";
}

// Covers a natural, a sharp, a flat and a lower-case letter.
INSTANTIATE_TEST_SUITE_P(Notes, SynthTunePitchTest,
                         ::testing::Values(Pitch{"A4", 440.0}, Pitch{"C5", 523.251}, Pitch{"F#4", 369.994},
                                           Pitch{"Bb4", 466.164}, Pitch{"e6", 1318.51}),
                         [](const auto& info) {
                           std::string n = info.param.note;
                           // '#' is not allowed in a GoogleTest name, so "F#4" becomes "Fs4".
                           for (char& ch : n)
                             if (ch == '#') ch = 's';
                           return n;
                         });

TEST(SynthTest, RestsAreSilent) {
  auto clip = Synth::tune("C4 - - C4", 60, Synth::Wave::Square);
  double loudest = 0;
  // From 10 ms into the rests: the square voice's low-pass may ring for a few samples.
  for (size_t i = AudioClip::sampleRate * 101 / 100; i < 3 * static_cast<size_t>(AudioClip::sampleRate); ++i)
    loudest = std::max(loudest, static_cast<double>(std::fabs(clip->samples()[i])));
  // Not exactly zero, since a filter's tail decays towards silence without having to reach it.
  EXPECT_LT(loudest, 1e-5);
  EXPECT_GT(power(*clip, 261.63, 3.1, 3.9), 1.0) << "the note after the rests sounds";
}

// `mentions` is a piece of the expected error message, not the whole text.
struct BadTune {
  const char* label;
  const char* notes;
  const char* mentions;
};
void PrintTo(const BadTune& c, std::ostream* os) { *os << c.label; }

class SynthBadTuneTest : public ::testing::TestWithParam<BadTune> {};

TEST_P(SynthBadTuneTest, IsRejectedWithAClearError) {
  const BadTune& c = GetParam();
  try {
    // The last argument names the tune; the message has to repeat it so that a bad melody can be
    // found among many.
    Synth::tune(c.notes, 120, Synth::Wave::Triangle, "world3");
    FAIL() << "accepted " << c.notes;
  } catch (const std::invalid_argument& e) {
    EXPECT_THAT(e.what(), HasSubstr("world3"));
    EXPECT_THAT(e.what(), HasSubstr(c.mentions));
  }
}

// Tokens are counted from 1, so H4 after C4 is token 2. Bar lines are not notes, which makes a
// tune of bars alone as empty as "". Rests obey the same length limit as notes.
INSTANTIATE_TEST_SUITE_P(
    Bad, SynthBadTuneTest,
    ::testing::Values(BadTune{"Empty", "", "no notes"}, BadTune{"OnlyBars", " | | ", "no notes"},
                      BadTune{"UnknownLetter", "C4 H4", "token 2 \"H4\": unknown note letter 'H'"},
                      BadTune{"NoOctave", "C", "octave is missing"}, BadTune{"OctaveTooHigh", "C9", "0 to 8"},
                      BadTune{"TwoDigitOctave", "C44", "0 to 8"},
                      BadTune{"BadAccidental", "Cx4", "'x' after the note letter"},
                      BadTune{"EmptyLength", "C4:", "number of beats"},
                      BadTune{"WordLength", "C4:abc", "number of beats"}, BadTune{"ZeroLength", "C4:0", "more than 0"},
                      BadTune{"HugeLength", "-:1000", "at most 64"}, BadTune{"LengthWithoutNote", ":2", "missing"},
                      BadTune{"Garbage", "C4 ~~~", "\"~~~\""}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(SynthTest, BadTempoIsRejected) {
  // NaN is in the list because every ordered comparison with it is false, so a plain "too low or
  // too high" check would let it through.
  for (float tempo : {0.0f, -60.0f, 1000.0f, std::nanf("")})
    EXPECT_THROW(Synth::tune("C4", tempo, Synth::Wave::Sine), std::invalid_argument) << tempo;
}

TEST(SynthTest, ParseTuneReadsNotesAndLengths) {
  auto notes = Synth::parseTune("C4 c#4:2 - Db4:0.5 B8");
  // Fatal, as the lines below index up to `notes[4]`.
  ASSERT_EQ(notes.size(), 5u);
  // MIDI numbers are 12 * (octave + 1) + semitone above C: C4 is 60, C#4 and Db4 are both 61, and
  // B8 is 108 + 11 = 119. A rest carries -1, outside the range of real notes.
  EXPECT_EQ(notes[0].midi, 60);
  EXPECT_EQ(notes[1].midi, 61);
  EXPECT_EQ(notes[1].beats, 2);
  EXPECT_EQ(notes[2].midi, -1);
  EXPECT_EQ(notes[3].midi, 61);
  EXPECT_EQ(notes[3].beats, 0.5);
  EXPECT_EQ(notes[4].midi, 119);
}

}  // namespace
