// The persistent audio holder over scene loads, its twelve sources, and the sound gate.
#include "audio/AudioManager.h"

#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <set>
#include <thread>

#include "ServicesTestSupport.h"
#include "audio/SoundGate.h"
#include "core/SavedKeys.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/PrefStore.h"

namespace {

using engine::AudioSource;
using engine::GameObject;

// Checks that one AudioManager lives on across scene loads, that its twelve sources land in the
// right fields, and that SoundGate plays through it only when sound is on. SetUp registers three
// scenes that each create their own holder, so every later load brings a duplicate that has to go.
// The tests read what was played from the "sound" trace lines, with the music filtered out where
// only effects matter. Two tests also follow when a clip's samples are made, without a sound
// device and with one.
class AudioHolder : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    // Every scene carries its own copy of the holder, as the game's scenes do.
    for (const char* name : {"MainMenu", "LEVEL_SELECT_new", "LEVEL1"})
      ctx.registerScene(name, [](engine::Context& c) {
        AudioManager::create(c);
        c.createObject("sceneThing");
      });
  }
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& l : ctx.trace().linesOf("sound")) out.push_back(l["src"].get<std::string>());
    return out;
  }
  // What played apart from the music, which the holder starts by itself.
  std::vector<std::string> effects() {
    std::vector<std::string> out;
    for (const std::string& s : sounds())
      if (s != "BGMusic" && s != "Nmusic" && s != "Dmusic" && s != "Smusic") out.push_back(s);
    return out;
  }
};

TEST_F(AudioHolder, LaterCopiesDestroyThemselvesAndTheFirstSurvives) {
  ctx.loadSceneNow("MainMenu");
  // The Ref is asked again after each load, as it turns false when its object is destroyed; a raw
  // pointer could not tell.
  engine::Ref<AudioManager> first(AudioManager::Instance(ctx));
  ASSERT_TRUE(first);
  for (const char* next : {"LEVEL_SELECT_new", "LEVEL1"}) {
    ctx.loadScene(next);
    frames(2);
    EXPECT_EQ(ctx.activeScene().name, next);
    EXPECT_TRUE(first) << "the first holder survives " << next;
    EXPECT_EQ(AudioManager::Instance(ctx), first.get());
    EXPECT_EQ(ctx.findObjectsOfType<AudioManager>().size(), 1u) << "the copy of " << next << " is gone";
    // A duplicate takes its sources with it, so the count stays at 12 and does not grow to 24.
    EXPECT_EQ(ctx.findObjectsOfType<AudioSource>().size(), 12u);
  }
}

TEST_F(AudioHolder, TwelveSourcesGoByTheirFieldNames) {
  AudioManager* am = AudioManager::create(ctx);
  ASSERT_EQ(AudioManager::Instance(ctx), am);
  frames();  // start() assigns by position again; nothing may move
  std::set<AudioSource*> distinct;
  std::vector<AudioSource*> onObject = am->gameObject().getComponents<AudioSource>();
  ASSERT_EQ(onObject.size(), 12u);
  for (int i = 0; i < AudioManager::kSourceCount; ++i) {
    const auto& slot = AudioManager::kSlots[i];
    // Each slot pairs a trace name with a pointer to member, so the loop reaches all the named
    // fields without listing them.
    AudioSource* src = am->*slot.field;
    ASSERT_NE(src, nullptr) << slot.name;
    EXPECT_EQ(src, onObject[static_cast<size_t>(i)]) << slot.name << " sits at position " << i;
    EXPECT_EQ(src->traceName, slot.name);
    EXPECT_FALSE(src->playOnAwake) << slot.name;
    ASSERT_TRUE(src->clip) << slot.name;
    EXPECT_GT(src->clip->length(), 0.0) << slot.name;
    distinct.insert(src);
  }
  EXPECT_EQ(distinct.size(), 12u);
  for (AudioSource* music : {am->BGMusic, am->Nmusic, am->Dmusic, am->Smusic}) EXPECT_TRUE(music->loop);
  for (AudioSource* effect : {am->LevClear, am->LevFail, am->ClickSound, am->GroundTap}) EXPECT_FALSE(effect->loop);
  // BGMusic sounds although its playOnAwake was just seen to be false, so it is the holder that
  // starts it.
  EXPECT_EQ(sounds(), (std::vector<std::string>{"BGMusic"})) << "only the menu music starts by itself";
}

// A holder authored in a scene gets its fields from the order of its sources alone.
TEST_F(AudioHolder, StartAssignsAuthoredSourcesByPositionWonBeforeLost) {
  GameObject* go = nullptr;
  AudioManager* am = nullptr;
  {
    // The manager is added after its twelve sources, and the frame after this scope runs start(),
    // which reads them by position.
    engine::Context::Batch batch(ctx);
    go = ctx.createObject("AudioManager");
    for (int i = 0; i < 12; ++i) {
      auto* s = go->addComponent<AudioSource>();
      s->playOnAwake = false;
      // Names such as "src4" say nothing of a role, so the fields below can only have been filled
      // from the order.
      s->traceName = "src" + std::to_string(i);
    }
    am = go->addComponent<AudioManager>();
  }
  frames();
  auto srcs = go->getComponents<AudioSource>();
  EXPECT_EQ(am->BGMusic, srcs[0]);
  EXPECT_EQ(am->Smusic, srcs[3]);
  EXPECT_EQ(am->LevClear, srcs[4]);
  EXPECT_EQ(am->LevFail, srcs[5]);
  EXPECT_EQ(am->ClickSound, srcs[6]);
  EXPECT_EQ(am->ballToBottle, srcs[11]);
}

// Each case sets the two conditions apart: the saved value must be exactly 1, and a holder must
// exist. A saved 2 is as silent as 0, and so is a value never written.
struct GateCase {
  const char* label;
  std::optional<int> sound;  // the saved "SOUND", none when never written
  bool holder;
  bool plays;
};
void PrintTo(const GateCase& c, std::ostream* os) { *os << c.label; }

class SoundGateTest : public AudioHolder, public ::testing::WithParamInterface<GateCase> {};

TEST_P(SoundGateTest, PlaysOnlyWithSoundOnAndAHolder) {
  const GateCase& c = GetParam();
  if (c.sound) ctx.prefs().setInt(SavedKeys::SOUND, *c.sound);
  if (c.holder) AudioManager::create(ctx);
  EXPECT_EQ(SoundGate::canPlay(ctx), c.plays);
  // The caller names a field, not a source, so the gate itself has to find the current holder, and
  // it returns whether the sound was played.
  EXPECT_EQ(SoundGate::play(ctx, &AudioManager::LevFail), c.plays);
  EXPECT_EQ(SoundGate::click(ctx), c.plays);
  frames();
  if (c.plays)
    EXPECT_EQ(effects(), (std::vector<std::string>{"LevFail", "ClickSound"}));
  else
    EXPECT_TRUE(effects().empty());
}

INSTANTIATE_TEST_SUITE_P(Switch, SoundGateTest,
                         ::testing::Values(GateCase{"SoundNeverSaved", std::nullopt, true, false},
                                           GateCase{"SoundOff", 0, true, false},
                                           GateCase{"SoundTwo", 2, true, false},
                                           GateCase{"SoundOn", 1, true, true},
                                           GateCase{"NoHolder", 1, false, false}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioHolder, GatePlaysTheFirstHolderAfterSceneLoads) {
  ctx.prefs().setInt(SavedKeys::SOUND, 1);
  ctx.loadSceneNow("MainMenu");
  ctx.loadScene("LEVEL1");
  frames();
  // LEVEL1 brought its own copy of the holder; the effect must come from the surviving first one,
  // and exactly once.
  EXPECT_TRUE(SoundGate::play(ctx, &AudioManager::LevClear));
  EXPECT_TRUE(AudioManager::Instance(ctx)->LevClear->isPlaying());
  EXPECT_EQ(effects(), (std::vector<std::string>{"LevClear"}));
}

// Building a scene full of sources makes no sample: the songs wait for a sound
// device to ask.
TEST_F(AudioHolder, BuildingTheHolderMakesNoSampleWithoutASoundDevice) {
  ctx.loadSceneNow("MainMenu");
  frames(3);
  AudioManager* am = AudioManager::Instance(ctx);
  ASSERT_TRUE(am);
  // Playing is a state of the source and needs no samples: the song counts as playing while its
  // clip below is still not ready.
  ASSERT_TRUE(am->BGMusic->isPlaying());
  for (const auto& slot : AudioManager::kSlots) EXPECT_FALSE((am->*slot.field)->clip->ready()) << slot.name;
}

// With a sound device the menus make only what they play: the menu song and the effects, not
// the worlds' songs (megabytes each). A world's song is made when it is first played and then
// sounds.
TEST_F(AudioHolder, WithASoundDeviceTheMenusMakeNoWorldSong) {
  // SDL's dummy driver accepts audio without any hardware. SDL reads the variable when it opens
  // audio, so it is set before the mixer is chosen.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  auto& audio = ctx.service<engine::AudioSystem>();
  ASSERT_EQ(audio.useBackend(engine::AudioSystem::Backend::Mixer), engine::AudioSystem::Backend::Mixer);
  ctx.loadSceneNow("MainMenu");
  frames(2);
  AudioManager* am = AudioManager::Instance(ctx);
  ASSERT_TRUE(am);
  // The background worker makes the clips in the order asked; the last source's comes last.
  const auto waitFor = [](const engine::AudioClip& clip) {
    // The limit of 60000 waits of at least 1 ms makes a clip that never arrives fail after a
    // minute or more instead of hanging the test.
    for (int i = 0; i < 60000 && !clip.ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return clip.ready();
  };
  // Clips are made in the order asked, and this one is last. Once it is ready, a world song asked
  // for earlier would be ready too, so an unready one was never asked for.
  ASSERT_TRUE(waitFor(*am->ballToBottle->clip));
  for (engine::AudioSource* world : {am->Nmusic, am->Dmusic, am->Smusic})
    EXPECT_FALSE(world->clip->ready()) << world->traceName;
  frames(1);
  EXPECT_EQ(audio.mixerChannelsInUse(), 1) << "the menu song sounds";

  // The menu song is stopped first so that the one channel counted afterwards belongs to the world
  // song.
  am->BGMusic->stop();
  am->Nmusic->play();
  for (int i = 0; i < 60000 && audio.mixerChannelsInUse() == 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    // Waiting alone is not enough: frames must run as well for a finished clip to be taken up by a
    // mixer channel.
    frames(1);
  }
  EXPECT_EQ(audio.mixerChannelsInUse(), 1) << "the world song comes in once made";
  // Playing one world's song leaves the other worlds' songs unmade.
  EXPECT_FALSE(am->Dmusic->clip->ready());
  // The environment is shared by the whole process, so the driver choice is removed for the tests
  // that follow.
  unsetenv("SDL_AUDIODRIVER");
}

TEST_F(AudioHolder, GateIgnoresAHolderOfAnotherContext) {
  engine::Context other;
  other.log().setEcho(false);
  AudioManager::create(other);
  // Sound is switched on here, so the missing holder in this context is the only reason left for
  // silence.
  ctx.prefs().setInt(SavedKeys::SOUND, 1);
  EXPECT_FALSE(SoundGate::canPlay(ctx));
  EXPECT_FALSE(SoundGate::click(ctx));
}

TEST_F(AudioHolder, GateIsSilentOnceTheHolderIsDestroyed) {
  ctx.prefs().setInt(SavedKeys::SOUND, 1);
  AudioManager* am = AudioManager::create(ctx);
  ctx.destroy(&am->gameObject());
  // The destruction is given a frame to complete; after it Instance returns null, not a stale
  // pointer, and the gate refuses even with sound on.
  frames();
  EXPECT_EQ(AudioManager::Instance(ctx), nullptr);
  EXPECT_FALSE(SoundGate::click(ctx));
}

}  // namespace
