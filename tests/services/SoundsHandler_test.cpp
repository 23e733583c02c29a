// The scene sound components: the background sound kept alive over scene loads, and the small
// self-contained player with its music and two effect sources, read from the trace.
#include "audio/SoundsHandler.h"

#include <string>
#include <vector>

#include "ServicesTestSupport.h"
#include "audio/BGSoundScript.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::GameObject;

class SceneSounds : public ServicesTest {
 protected:
  // Gives the trace names of the sources played so far, in order. The trace is not cleared between
  // calls, so later expectations in a test include the earlier plays.
  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& l : ctx.trace().linesOf("sound")) out.push_back(l["src"].get<std::string>());
    return out;
  }
  // Counts whole-text matches, so a longer log line that merely contains the text is not counted.
  int logged(const std::string& text) {
    int n = 0;
    for (const auto& l : ctx.trace().linesOf("log")) n += l["text"] == text ? 1 : 0;
    return n;
  }
  static std::shared_ptr<AudioClip> clip(const char* name, double seconds = 0.5) {
    return AudioClip::silence(name, seconds);
  }
  AudioSource* source(GameObject* go, const char* traceName) {
    auto* s = go->addComponent<AudioSource>();
    // With this off the source does not start by itself on waking, so a sound line in the trace
    // comes from the component under test.
    s->playOnAwake = false;
    s->traceName = traceName;
    return s;
  }
  // A handler as a scene would author it; `setUp` fills its fields before it wakes.
  SoundsHandler* handler(bool playByDefault, float delay = 0) {
    // The batch closes when this function returns, and the handler wakes then with its sources and
    // clips already set. Assigning them after the batch would be too late for the first song.
    engine::Context::Batch batch(ctx);
    GameObject* go = ctx.createObject("SoundsHandler");
    auto* h = go->addComponent<SoundsHandler>();
    h->MusicSource = source(go, "music");
    h->AudioSource1 = source(go, "fx1");
    h->AudioSource2 = source(go, "fx2");
    h->music_clips = {clip("song", 2), clip("other song", 2)};
    h->source1clips = {clip("a"), clip("b")};
    h->source2clips = {clip("c")};
    h->PlayMusicDefault = playByDefault;
    h->bgMusicDelay = delay;
    return h;
  }
};

TEST_F(SceneSounds, BackgroundSoundSurvivesSceneLoadsAndACopyGoesAway) {
  ctx.registerScene("A", [](engine::Context& c) {
    GameObject* go = c.createObject("BGSound");
    auto* s = go->addComponent<AudioSource>();
    // Ten seconds and looping, so the clip cannot run out in the few frames of this test; silence
    // at the end would mean that a load stopped it.
    s->clip = AudioClip::silence("wind", 10);
    s->loop = true;
    go->addComponent<BGSoundScript>();
  });
  ctx.registerScene("B", [](engine::Context& c) { c.createObject("thing"); });
  ctx.loadSceneNow("A");
  // A Ref can be tested after its object is destroyed, which the check after the loads relies on;
  // a raw pointer would dangle.
  engine::Ref<BGSoundScript> first(BGSoundScript::Instance(ctx));
  ASSERT_TRUE(first);
  ctx.loadScene("B");
  // loadScene only queues the load, unlike loadSceneNow, so frames must run before the result is
  // checked.
  frames(2);
  ctx.loadScene("A");  // comes back with a copy
  frames(2);
  EXPECT_TRUE(first);
  EXPECT_EQ(BGSoundScript::Instance(ctx), first.get());
  EXPECT_EQ(ctx.findObjectsOfType<BGSoundScript>().size(), 1u);
  EXPECT_TRUE(first->gameObject().getComponent<AudioSource>()->isPlaying()) << "never cut off by the loads";
}

TEST_F(SceneSounds, HandlerStartsItsFirstSongAfterItsDelayAndSurvivesLoads) {
  SoundsHandler* h = handler(true, 0.5f);
  EXPECT_EQ(SoundsHandler::Instance.get(), h);
  EXPECT_TRUE(h->MusicSource->loop);
  EXPECT_EQ(h->MusicSource->clip->name(), "song");
  frames(20);
  EXPECT_TRUE(sounds().empty()) << "a third of a second: still waiting";
  // Forty frames make about 0.67 s in all, past the 0.5 s delay.
  frames(20);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"music"}));
  ctx.registerScene("next", [](engine::Context& c) { c.createObject("thing"); });
  ctx.loadScene("next");
  frames(2);
  EXPECT_TRUE(SoundsHandler::Instance);
  EXPECT_TRUE(h->MusicSource->isPlaying());
}

TEST_F(SceneSounds, DisabledMusicIgnoresPlayAndStopUntilEnabledAgain) {
  SoundsHandler* h = handler(false);
  frames();
  EXPECT_TRUE(sounds().empty()) << "PlayMusicDefault off";
  h->DisableMusic();
  EXPECT_TRUE(SoundsHandler::ismutemusic);
  EXPECT_TRUE(h->MusicSource->mute);
  EXPECT_FALSE(h->MusicSource->enabled());
  h->PlayMusic(true, 0);
  frames();
  EXPECT_TRUE(sounds().empty());
  // No second PlayMusic follows: enabling alone must give exactly one play, even with
  // PlayMusicDefault off.
  h->EnableMusic();
  frames();
  EXPECT_FALSE(SoundsHandler::ismutemusic);
  EXPECT_FALSE(h->MusicSource->mute);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"music"}));
  EXPECT_EQ(logged("DisableMusic"), 1);
  EXPECT_EQ(logged("EnableMusic"), 1);
  h->StopMusic();
  EXPECT_FALSE(h->MusicSource->isPlaying());
}

TEST_F(SceneSounds, EffectClipsPlayByIndexAndOnlyTheSecondSourceHearsTheSwitch) {
  SoundsHandler* h = handler(false);
  frames();
  // The first source has two clips, so 0 and 1 are its valid indexes; the second has one, so only
  // 0 is.
  h->PlaySource1Clip(1, 0);
  h->PlaySource1Clip(2, 0);   // outside the list: nothing
  h->PlaySource1Clip(-1, 0);  // likewise
  h->PlaySource2Clip(0, 0);
  h->PlaySource2Clip(1, 0);  // outside the list
  EXPECT_EQ(sounds(), (std::vector<std::string>{"fx1", "fx2"}));
  // Index 1 is "b", and the two refused calls after it must leave that clip in place.
  EXPECT_EQ(h->AudioSource1->clip->name(), "b");

  h->DisableSounds();
  EXPECT_TRUE(SoundsHandler::ismutesound);
  EXPECT_TRUE(h->AudioSource1->mute);
  EXPECT_FALSE(h->AudioSource2->enabled());
  h->PlaySource2Clip(0, 0);
  // The two plays are the ones from before the switch.
  EXPECT_EQ(sounds().size(), 2u) << "the second source keeps quiet while sounds are off";
  h->EnableSounds();
  EXPECT_FALSE(SoundsHandler::ismutesound);
  EXPECT_FALSE(h->AudioSource2->mute);
  EXPECT_TRUE(h->AudioSource2->enabled());
  h->PlaySource2Clip(0, 0.25f);
  // The 0.25 s delay is 15 frames, so 20 are enough for the delayed play to reach the trace.
  frames(20);
  EXPECT_EQ(sounds(), (std::vector<std::string>{"fx1", "fx2", "fx2"}));
}

TEST_F(SceneSounds, SwitchesAreProcessWideButNotSaved) {
  SoundsHandler* h = handler(false);
  h->DisableMusic();
  h->DisableSounds();
  // Saving a switch as a preference would leave a "pref" line here.
  EXPECT_TRUE(ctx.trace().linesOf("pref").empty());
  // The flags and Instance are static, so they outlive the test's objects unless this reset clears
  // them.
  resetProcessState();
  EXPECT_FALSE(SoundsHandler::ismutemusic);
  EXPECT_FALSE(SoundsHandler::ismutesound);
  EXPECT_FALSE(SoundsHandler::Instance);
}

}  // namespace
