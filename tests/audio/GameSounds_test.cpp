// The game's own sounds, measured: the five songs (length, headroom, no dead or
// fading section, a seamless loop, a bass and a rhythm under the tune, five
// different songs), the effects' character, and the levels the holder plays
// them at.
#include "audio/GameSounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Context.h"

namespace {

using engine::AudioClip;
using Samples = std::vector<float>;

double rms(const Samples& s, size_t from, size_t to) {
  double sum = 0;
  for (size_t i = from; i < to; ++i) sum += static_cast<double>(s[i]) * s[i];
  return std::sqrt(sum / static_cast<double>(std::max<size_t>(1, to - from)));
}

// One-pole filters: enough to tell a bass line and a hi-hat from a tune in the
// middle.
Samples lowPass(const Samples& s, double hz) {
  Samples out(s.size());
  const double a = 1 - std::exp(-2 * 3.14159265358979 * hz / AudioClip::sampleRate);
  double y = 0;
  for (size_t i = 0; i < s.size(); ++i) out[i] = static_cast<float>(y += a * (s[i] - y));
  return out;
}
Samples highPass(const Samples& s, double hz) {
  Samples low = lowPass(s, hz), out(s.size());
  for (size_t i = 0; i < s.size(); ++i) out[i] = s[i] - low[i];
  return out;
}

struct SongCase {
  const char* name;
  const GameSounds::Clip& (*clip)();
};
void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }

const SongCase kSongs[] = {{"menu", &GameSounds::menuMusic},
                           {"nature", &GameSounds::natureMusic},
                           {"desert", &GameSounds::desertMusic},
                           {"snow", &GameSounds::snowMusic},
                           {"timed", &GameSounds::timedMusic}};

class Song : public ::testing::TestWithParam<SongCase> {};

TEST_P(Song, LastsHalfAMinuteWithHeadroomAndNoDeadSection) {
  const AudioClip& clip = *GetParam().clip();
  ASSERT_GE(clip.length(), 30.0);
  EXPECT_LE(clip.length(), 60.0);
  const Samples& s = clip.samples();
  ASSERT_EQ(s.size(), clip.frames());
  float peak = 0;
  for (float v : s) {
    ASSERT_TRUE(std::isfinite(v));
    peak = std::max(peak, std::fabs(v));
  }
  EXPECT_LT(peak, 0.95f) << "below full scale, with room for the effects over it";
  EXPECT_GT(peak, 0.3f);
  // Every two seconds hold music, none much quieter than the song as a whole.
  const double whole = rms(s, 0, s.size());
  const size_t section = 2 * AudioClip::sampleRate;
  for (size_t from = 0; from + section <= s.size(); from += section)
    EXPECT_GT(rms(s, from, from + section), 0.3 * whole) << "section at " << from / AudioClip::sampleRate << " s";
}

TEST_P(Song, LoopsWithoutASeam) {
  const Samples& s = GetParam().clip()->samples();
  const size_t n = s.size();
  // The step from the last sample to the first is like any other step of the
  // song.
  std::vector<float> steps(n - 1);
  for (size_t i = 0; i + 1 < n; ++i) steps[i] = std::fabs(s[i + 1] - s[i]);
  std::nth_element(steps.begin(), steps.begin() + static_cast<long>(steps.size() * 999 / 1000), steps.end());
  const float usualLargeStep = steps[steps.size() * 999 / 1000];
  EXPECT_LE(std::fabs(s[0] - s[n - 1]), usualLargeStep);
  // And it does not fade out before the seam or fade in after it.
  const double whole = rms(s, 0, n);
  const size_t second = AudioClip::sampleRate;
  EXPECT_GT(rms(s, n - second, n), 0.3 * whole) << "the last second";
  EXPECT_GT(rms(s, 0, second), 0.3 * whole) << "the first second";
}

TEST_P(Song, HasABassLineAndARhythmUnderTheTune) {
  const Samples& s = GetParam().clip()->samples();
  const double whole = rms(s, 0, s.size());
  EXPECT_GT(rms(lowPass(s, 150), 0, s.size()), 0.15 * whole) << "a bass line";
  EXPECT_GT(rms(highPass(s, 5000), 0, s.size()), 0.01 * whole) << "hats, shakers or bells";
}

INSTANTIATE_TEST_SUITE_P(Music, Song, ::testing::ValuesIn(kSongs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Songs, AreFourDifferentSongs) {
  const size_t span = 10 * AudioClip::sampleRate;
  for (size_t a = 0; a < 4; ++a)
    for (size_t b = a + 1; b < 4; ++b) {
      const Samples& x = kSongs[a].clip()->samples();
      const Samples& y = kSongs[b].clip()->samples();
      double xy = 0, xx = 0, yy = 0;
      for (size_t i = 0; i < span; ++i) xy += x[i] * y[i], xx += x[i] * x[i], yy += y[i] * y[i];
      EXPECT_LT(std::fabs(xy) / std::sqrt(xx * yy), 0.3) << kSongs[a].name << " and " << kSongs[b].name;
    }
}

// How often the wave crosses zero: a rough measure of how bright a sound is.
double brightness(const AudioClip& c) {
  const Samples& s = c.samples();
  size_t crossings = 0;
  for (size_t i = 1; i < s.size(); ++i) crossings += (s[i - 1] < 0) != (s[i] < 0);
  return static_cast<double>(crossings) / static_cast<double>(s.size());
}

TEST(Effects, SoundLikeWhatTheyStandFor) {
  // The ground is a dull thud, a plank a hollow knock above it, glass rings far
  // above both.
  EXPECT_LT(brightness(*GameSounds::thud()), brightness(*GameSounds::knock()));
  EXPECT_LT(brightness(*GameSounds::knock()), brightness(*GameSounds::clink()));
  EXPECT_LT(brightness(*GameSounds::knock()), brightness(*GameSounds::glassBurst()));
  // Short knocks, a longer burst; the whoosh and the stretch last about as long
  // as their moves.
  EXPECT_LT(GameSounds::knock()->length(), 0.3);
  EXPECT_GT(GameSounds::glassBurst()->length(), GameSounds::clink()->length());
  EXPECT_GT(GameSounds::won()->length(), 0.5);
  EXPECT_GT(GameSounds::lost()->length(), 0.5);
  for (const auto* clip : {&GameSounds::thud(), &GameSounds::knock(), &GameSounds::clink(), &GameSounds::whoosh(),
                           &GameSounds::pull(), &GameSounds::won(), &GameSounds::lost(), &GameSounds::click()})
    EXPECT_LT((*clip)->peak(), 0.95f) << (*clip)->name();
}

TEST(Effects, EachClipIsMadeOnceAndShared) {
  EXPECT_EQ(GameSounds::glassBurst().get(), GameSounds::glassBurst().get());
  EXPECT_NE(GameSounds::glassBurst(0).get(), GameSounds::glassBurst(1).get());
  EXPECT_EQ(GameSounds::thud().get(), GameSounds::thud().get());
  EXPECT_EQ(GameSounds::menuMusic().get(), GameSounds::menuMusic().get());
}

// What the holder plays: every effect peaks clearly above the music it plays
// over.
TEST(Effects, StandClearlyAboveTheMusic) {
  engine::Context ctx;
  ctx.log().setEcho(false);
  AudioManager* am = AudioManager::create(ctx);
  float loudestMusic = 0;
  for (engine::AudioSource* m : {am->BGMusic, am->Nmusic, am->Dmusic, am->Smusic})
    loudestMusic = std::max(loudestMusic, m->clip->peak() * m->volume);
  for (engine::AudioSource* e : {am->LevClear, am->LevFail, am->GroundTap, am->WoodTap, am->ballToBottle})
    EXPECT_GT(e->clip->peak() * e->volume, 1.8f * loudestMusic) << e->traceName;
  AudioManager::resetStatics();
}

}  // namespace
