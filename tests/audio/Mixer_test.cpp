// The SDL2_mixer backend on SDL's dummy driver (no sound card here), its fallbacks, and that it
// keeps exactly the state the silent backend keeps.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Context.h"
#include "platform/engine/Synth.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Context;
using Backend = AudioSystem::Backend;
using engine::Log;

constexpr float frame = 1.0f / 60;

class MixerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Before SDL initialises audio: the dummy driver opens anywhere and plays into nothing.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
  }
  void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }

  AudioSource* makeSource(const std::string& name, std::shared_ptr<AudioClip> clip) {
    auto* src = ctx.createObject(name)->addComponent<AudioSource>();
    src->playOnAwake = false;
    src->clip = std::move(clip);
    return src;
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(frame);
  }
  AudioSystem& audio() { return ctx.service<AudioSystem>(); }
  // The game's clips are deferred; these tests are about channels, so theirs are made first.
  static std::shared_ptr<AudioClip> made(std::shared_ptr<AudioClip> clip) {
    static_cast<void>(clip->samples());
    return clip;
  }

  Context ctx;
};

TEST_F(MixerTest, OpensOnTheDummyDriver) {
  EXPECT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  EXPECT_EQ(audio().backend(), Backend::Mixer);
  EXPECT_EQ(ctx.log().count(Log::Level::Warning), 0);
  EXPECT_EQ(ctx.log().count(Log::Level::Error), 0);
}

TEST_F(MixerTest, PlaysAndStopsAClipOnAChannelOfItsOwn) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  AudioSource* music = makeSource("music", made(engine::Synth::tune("C4 E4 G4", 120)));
  AudioSource* hit = makeSource("hit", made(engine::Synth::thud()));
  music->loop = true;
  music->play();
  hit->play();
  EXPECT_EQ(audio().mixerChannelsInUse(), 2);
  EXPECT_EQ(Mix_Playing(-1), 2);
  frames(2);
  music->stop();
  EXPECT_EQ(audio().mixerChannelsInUse(), 1);
  frames(60);  // the thud has ended: its channel is free again
  EXPECT_EQ(audio().mixerChannelsInUse(), 0);
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(ctx.trace().linesOf("sound").size(), 2u);
  EXPECT_EQ(ctx.log().count(Log::Level::Warning) + ctx.log().count(Log::Level::Error), 0);
}

TEST_F(MixerTest, PitchedAndStereoClipsPlay) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  std::vector<float> stereo(2 * 4410, 0.1f);
  AudioSource* src = makeSource("stereo", std::make_shared<AudioClip>("stereo", 2, stereo));
  src->pitch = 1.5f;
  src->play();
  src->playOneShot(made(engine::Synth::coin()), 0.5f);
  EXPECT_EQ(audio().mixerChannelsInUse(), 2);
  frames(60);
  EXPECT_EQ(audio().mixerChannelsInUse(), 0);
}

// A clip whose samples are still being made never holds the frame up: the game
// counts it as playing at once, and it sounds when the samples arrive (a loop)
// or not at all (a late bang).
TEST_F(MixerTest, AClipStillBeingMadeSoundsWhenReadyWithoutHoldingTheFrame) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  std::promise<void> letGo;
  std::shared_future<void> gate = letGo.get_future().share();
  auto slow = [gate] {
    gate.wait();
    return std::vector<float>(44100, 0.1f);
  };
  auto song = std::make_shared<AudioClip>("song", 1, 44100, slow);
  auto bang = std::make_shared<AudioClip>("bang", 1, 44100, slow);
  AudioSource* music = makeSource("music", song);
  AudioSource* hit = makeSource("hit", bang);
  music->loop = true;
  music->play();  // returns although the samples cannot be made yet
  hit->play();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_TRUE(hit->isPlaying());
  EXPECT_EQ(ctx.trace().linesOf("sound").size(), 2u);
  frames(30);  // half a second: far too late for the bang
  EXPECT_EQ(audio().mixerChannelsInUse(), 0);
  EXPECT_FALSE(song->ready());
  letGo.set_value();
  static_cast<void>(song->samples());  // waits for the worker, which was asked for both
  static_cast<void>(bang->samples());
  frames(1);
  EXPECT_EQ(audio().mixerChannelsInUse(), 1) << "the loop comes in, the stale bang does not";
  EXPECT_EQ(Mix_Playing(-1), 1);
  EXPECT_TRUE(music->isPlaying());
}

// A song is megabytes in each form, so once the mixer holds it as device bytes its float samples
// go; it keeps sounding for every source that plays it, and the samples come back the same if
// anything asks. A short effect keeps its samples: it may be played at another pitch any moment.
TEST_F(MixerTest, ASongLivesOnlyAsDeviceBytesOnceConverted) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  int made = 0;
  const size_t length = 6 * AudioClip::sampleRate;
  auto song = std::make_shared<AudioClip>("song", 1, length, [&made, length] {
    ++made;
    std::vector<float> s(length);
    for (size_t i = 0; i < length; ++i) s[i] = static_cast<float>(i % 100) / 200.0f;
    return s;
  });
  const std::vector<float> first = song->samples();
  ASSERT_EQ(made, 1);
  AudioSource* menu = makeSource("menu", song);
  AudioSource* copy = makeSource("copy", song);
  menu->loop = true;
  menu->play();
  EXPECT_EQ(audio().mixerChannelsInUse(), 1);
  EXPECT_FALSE(song->ready()) << "the float samples are freed once converted";
  copy->play();  // a second source of the same song sounds at once, from the device bytes
  EXPECT_EQ(audio().mixerChannelsInUse(), 2);
  menu->stop();
  frames(2);
  menu->play();
  EXPECT_EQ(audio().mixerChannelsInUse(), 2);
  EXPECT_EQ(made, 1) << "playing it again makes nothing";
  EXPECT_EQ(song->samples(), first) << "asked for again, the samples are made the same";
  EXPECT_EQ(made, 2);

  // Once no channel plays it, the song is not held at all; played again, it is made again and
  // comes in when ready, the game's count of it running on meanwhile.
  song->releaseSamples();
  menu->stop();
  copy->stop();
  EXPECT_EQ(audio().mixerChannelsInUse(), 0);
  menu->play();
  EXPECT_TRUE(menu->isPlaying());
  static_cast<void>(song->samples());
  EXPECT_EQ(made, 3);
  frames(1);
  EXPECT_EQ(audio().mixerChannelsInUse(), 1);

  auto bang = std::make_shared<AudioClip>("bang", 1, 4410, [] { return std::vector<float>(4410, 0.2f); });
  static_cast<void>(bang->samples());
  makeSource("hit", bang)->play();
  EXPECT_TRUE(bang->ready()) << "a short effect keeps its samples";
}

// A request still queued for the worker when the mixer frees the samples (they had been made on
// the main thread meanwhile) must not bring them back for nobody.
TEST_F(MixerTest, AStaleBackgroundRequestDoesNotRemakeFreedSamples) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  std::promise<void> letGo;
  std::shared_future<void> gate = letGo.get_future().share();
  // Holds the worker up, so the song's request waits behind it in the queue.
  auto blocker = std::make_shared<AudioClip>("blocker", 1, 10, [gate] {
    gate.wait();
    return std::vector<float>(10, 0.0f);
  });
  std::atomic<int> made = 0;
  const size_t length = 6 * AudioClip::sampleRate;
  auto song = std::make_shared<AudioClip>("song", 1, length, [&made, length] {
    ++made;
    return std::vector<float>(length, 0.1f);
  });
  blocker->prepareInBackground();
  song->prepareInBackground();
  static_cast<void>(song->samples());  // made here, while its request still waits
  AudioSource* menu = makeSource("menu", song);
  menu->loop = true;
  menu->play();
  ASSERT_FALSE(song->ready());
  letGo.set_value();
  auto marker = std::make_shared<AudioClip>("marker", 1, 10, [] { return std::vector<float>(10, 0.0f); });
  marker->prepareInBackground();  // made after the song's stale request has been handled
  while (!marker->ready()) std::this_thread::yield();
  EXPECT_FALSE(song->ready());
  EXPECT_EQ(made.load(), 1);
}

TEST_F(MixerTest, VolumeMuteAndMasterReachTheChannelInTheSameFrame) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  AudioSource* src = makeSource("BGSound", AudioClip::silence("song", 5));
  src->volume = 0.5f;
  src->loop = true;
  src->play();
  const int ch = 0;  // the first voice takes the first channel
  EXPECT_EQ(Mix_Volume(ch, -1), 64);
  src->mute = true;
  frames(1);
  EXPECT_EQ(Mix_Volume(ch, -1), 0);
  src->mute = false;
  audio().setMasterVolume(0.5f);
  frames(1);
  EXPECT_EQ(Mix_Volume(ch, -1), 32);
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(MixerTest, MissingDefaultDriverFallsBackToDummy) {
  setenv("SDL_AUDIODRIVER", "vantrelo-no-such-driver", 1);
  EXPECT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  EXPECT_EQ(ctx.log().count(Log::Level::Warning), 0);
  EXPECT_STREQ(SDL_GetCurrentAudioDriver(), "dummy");
}

TEST_F(MixerTest, NoDriverAtAllFallsBackToSilentWithOneWarning) {
  AudioSystem::MixerSettings settings;
  settings.drivers = {"vantrelo-no-such-driver", "another-missing-driver"};
  EXPECT_EQ(audio().useBackend(Backend::Mixer, settings), Backend::Silent);
  EXPECT_EQ(ctx.log().count(Log::Level::Warning), 1);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u) << "a failed open leaves nothing initialised";

  AudioSource* src = makeSource("click", AudioClip::silence("c", 0.1));
  src->play();
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(audio().mixerChannelsInUse(), 0);
  frames(6);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(ctx.trace().linesOf("sound").size(), 1u);

  EXPECT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer) << "the device can still be opened later";
}

TEST_F(MixerTest, OnlyOneContextOwnsTheDevice) {
  ASSERT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  Context other;
  other.log().setEcho(false);
  EXPECT_EQ(other.service<AudioSystem>().useBackend(Backend::Mixer), Backend::Silent);
  EXPECT_EQ(other.log().count(Log::Level::Warning), 1);
}

TEST_F(MixerTest, ClosingReleasesTheDevice) {
  {
    Context first;
    ASSERT_EQ(first.service<AudioSystem>().useBackend(Backend::Mixer), Backend::Mixer);
  }
  EXPECT_EQ(audio().useBackend(Backend::Mixer), Backend::Mixer);
  EXPECT_EQ(audio().useBackend(Backend::Silent), Backend::Silent);
  EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
}

// Game logic reads isPlaying and time: they must not depend on which backend runs.
TEST_F(MixerTest, KeepsTheSameStateAsTheSilentBackend) {
  auto run = [](Backend b) {
    Context c;
    c.trace().capture(true);
    c.log().setEcho(false);
    if (c.service<AudioSystem>().useBackend(b) != b) return std::string("backend did not open");
    auto make = [&](const char* name, double seconds) {
      auto* s = c.createObject(name)->addComponent<AudioSource>();
      s->playOnAwake = false;
      s->clip = AudioClip::silence(name, seconds);
      return s;
    };
    AudioSource* loop = make("loop", 0.3);
    AudioSource* fast = make("fast", 0.5);
    AudioSource* later = make("later", 0.2);
    loop->loop = true;
    fast->pitch = 2;
    loop->play();
    fast->play();
    later->playDelayed(0.25f);
    std::string log;
    for (int i = 0; i < 60; ++i) {
      if (i == 20) loop->pause();
      if (i == 30) loop->unPause();
      if (i == 40) fast->playOneShot(AudioClip::silence("shot", 0.1));
      c.runFrame(frame);
      for (AudioSource* s : {loop, fast, later})
        log += std::to_string(s->isPlaying()) + ":" + std::to_string(s->time()) + " ";
      log += "\n";
    }
    for (const auto& l : c.trace().linesOf("sound")) log += l.dump() + "\n";
    return log;
  };
  std::string silent = run(Backend::Silent);
  std::string mixer = run(Backend::Mixer);
  EXPECT_EQ(silent, mixer);
}

}  // namespace
