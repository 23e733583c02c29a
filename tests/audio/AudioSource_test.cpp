// Audio sources over the silent backend: what plays, for how long, and what the trace shows.
#include "platform/engine/AudioSource.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Context.h"

namespace {

using engine::AudioClip;
using engine::AudioSource;
using engine::AudioSystem;
using engine::Context;
using engine::GameObject;

// Drives audio sources through a real Context in steps of a sixtieth of a second and checks them
// by isPlaying(), time(), the count of playing voices and the trace's sound lines. makeSource()
// builds a source that waits to be started, frames() moves the clock and sounds() lists the names
// traced so far, in order. Time passes just when a test runs frames, so lengths turn into frame
// counts: 0.5 s is 30 frames. Many tests therefore check one frame before a limit and again on it.
constexpr float frame = 1.0f / 60;

class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Has to be on before a test plays anything, since sounds() reads the captured lines.
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
  }

  AudioSource* makeSource(const std::string& objectName, double clipSeconds, GameObject* parent = nullptr) {
    GameObject* go = ctx.createObject(objectName, parent ? &parent->transform() : nullptr);
    auto* src = go->addComponent<AudioSource>();
    // Leaves the start to the test. With the flag set, a source starts by itself when its object
    // is shown again, which would add trace lines the tests do not expect.
    src->playOnAwake = false;
    src->clip = AudioClip::silence("clip", clipSeconds);
    return src;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(frame);
  }

  std::vector<std::string> sounds() {
    std::vector<std::string> out;
    for (const auto& l : ctx.trace().linesOf("sound")) out.push_back(l["src"].get<std::string>());
    return out;
  }

  AudioSystem& audio() { return ctx.service<AudioSystem>(); }

  Context ctx;
};

using Names = std::vector<std::string>;

// ---------------------------------------------------------------- the trace name

struct NameCase {
  const char* label;
  const char* objectName;
  const char* traceName;
  const char* expected;
};
void PrintTo(const NameCase& c, std::ostream* os) { *os << c.label; }

class AudioSourceNameTest : public AudioSourceTest, public ::testing::WithParamInterface<NameCase> {};

TEST_P(AudioSourceNameTest, PlayTracesTheSourceName) {
  const NameCase& c = GetParam();
  AudioSource* src = makeSource(c.objectName, 1.0);
  src->traceName = c.traceName;
  src->play();
  EXPECT_TRUE(src->isPlaying());
  // Fatal, as the next line takes the first sound line by index.
  ASSERT_EQ(sounds(), Names{c.expected});
  // No frame has run yet, so the line is written by play() itself and not by a later update.
  EXPECT_EQ(ctx.trace().linesOf("sound")[0]["frame"], 0);
}

// In the second case the object is called AudioManager but the trace says LevFail: a trace name
// that is set takes the place of the object's name.
INSTANTIATE_TEST_SUITE_P(Names, AudioSourceNameTest,
                         ::testing::Values(NameCase{"ObjectName", "Bottle", "", "Bottle"},
                                           NameCase{"TraceNameWins", "AudioManager", "LevFail", "LevFail"}),
                         [](const auto& info) { return std::string(info.param.label); });

// ---------------------------------------------------------------- starting and stopping

TEST_F(AudioSourceTest, StopEndsPlaybackAndForgetsThePosition) {
  AudioSource* src = makeSource("music", 2.0);
  src->loop = true;
  src->play();
  frames(10);
  EXPECT_NEAR(src->time(), 10 * frame, 1e-5);
  src->stop();
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(src->time(), 0);
  // Ten more frames show that the loop flag does not bring a stopped source back.
  frames(10);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(AudioSourceTest, PlayAgainRestartsFromTheTopAndTracesAgain) {
  AudioSource* src = makeSource("click", 1.0);
  src->play();
  frames(20);
  src->play();
  // The position is back at 0 at once, before another frame runs, and the next frame counts from
  // there.
  EXPECT_EQ(src->time(), 0);
  frames(1);
  EXPECT_NEAR(src->time(), frame, 1e-6);
  EXPECT_EQ(sounds(), (Names{"click", "click"}));
}

TEST_F(AudioSourceTest, LoopKeepsPlayingPastTheClipLength) {
  AudioSource* src = makeSource("bg", 0.25);
  src->loop = true;
  src->play();
  frames(50);  // 0.8333 s: three and a third times round
  EXPECT_TRUE(src->isPlaying());
  // The position wraps with the clip: 0.8333 s less three passes of 0.25 s leaves about 0.0833 s.
  EXPECT_NEAR(src->time(), std::fmod(50 * frame, 0.25), 1e-4);
  EXPECT_EQ(sounds().size(), 1u) << "a loop traces when it starts, not on every pass";
}

TEST_F(AudioSourceTest, NothingPlaysWithoutAClipOrOnAnInactiveSource) {
  AudioSource* none = makeSource("none", 1.0);
  none->clip = nullptr;
  none->play();
  AudioSource* hidden = makeSource("hidden", 1.0);
  hidden->gameObject().setActive(false);
  hidden->play();
  // A one-shot brings its own clip but is still refused, because the object that would play it is
  // inactive.
  hidden->playOneShot(hidden->clip);
  EXPECT_FALSE(none->isPlaying());
  EXPECT_FALSE(hidden->isPlaying());
  EXPECT_TRUE(sounds().empty());
}

// ---------------------------------------------------------------- how long a sound lasts

struct LengthCase {
  const char* label;
  double clipSeconds;
  float pitch;
  bool oneShot;  // playOneShot rather than play
  int frames;    // frames until it has finished
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.label; }

class AudioLengthTest : public AudioSourceTest, public ::testing::WithParamInterface<LengthCase> {};

TEST_P(AudioLengthTest, NonLoopingSoundStopsAfterLengthOverPitch) {
  const LengthCase& c = GetParam();
  // For a one-shot the source itself holds a 5 s clip, so an end after 0.5 s proves that the
  // length comes from the clip passed to playOneShot.
  AudioSource* src = makeSource("shot", c.oneShot ? 5.0 : c.clipSeconds);
  src->pitch = c.pitch;
  src->loop = true;  // a one-shot never loops, whatever the source does
  if (c.oneShot)
    src->playOneShot(AudioClip::silence("hit", c.clipSeconds));
  else {
    src->loop = false;
    src->play();
  }
  // Stops one frame short of the expected end, so that a sound ending too early and one ending too
  // late fail on different lines.
  frames(c.frames - 1);
  EXPECT_TRUE(src->isPlaying()) << "stopped early";
  frames(1);
  EXPECT_FALSE(src->isPlaying()) << "still playing after length / pitch";
  // The voice must be given back as well, not just reported as finished.
  EXPECT_EQ(audio().playingVoices(), 0);
}

// Frames are length / pitch * 60: 0.5 s at pitch 2 gives 15, and 0.25 s at pitch 0.5 gives 30.
INSTANTIATE_TEST_SUITE_P(Lengths, AudioLengthTest,
                         ::testing::Values(LengthCase{"HalfSecond", 0.5, 1, false, 30},
                                           LengthCase{"DoublePitch", 0.5, 2, false, 15},
                                           LengthCase{"HalfPitch", 0.25, 0.5f, false, 30},
                                           LengthCase{"OneShot", 0.5, 1, true, 30},
                                           LengthCase{"OneShotDoublePitch", 0.5, 2, true, 15}),
                         [](const auto& info) { return std::string(info.param.label); });

// Plays its source from the physics stage on the frame it is told to, as a bottle that breaks
// on contact does: that is before the audio clock moves within the frame.
class PlayOnFrame : public engine::Component {
 public:
  AudioSource* src = nullptr;
  // Compared with the context's frame count, which starts at 0. Inside this class the name hides
  // the frame length constant declared above.
  long long frame = 0;
  void fixedUpdate() override {
    if (context().time().frameCount == frame) src->play();
  }
};

TEST_F(AudioSourceTest, SoundStartedDuringAFrameLastsItsFullLength) {
  AudioSource* src = makeSource("hit", 0.5);
  auto* trigger = src->gameObject().addComponent<PlayOnFrame>();
  trigger->src = src;
  trigger->frame = 4;
  // Runs frames 0 to 4, so the sound starts within the last of them. That frame's own time must
  // not be counted, or the 0.5 s clip would end after 29 further frames instead of 30.
  frames(5);
  ASSERT_TRUE(src->isPlaying());
  EXPECT_EQ(src->time(), 0) << "its first frame of sound is the next frame";
  frames(29);
  EXPECT_TRUE(src->isPlaying());
  frames(1);
  EXPECT_FALSE(src->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapTheClipAndEachTrace) {
  AudioSource* src = makeSource("AudioManager", 2.0);
  src->traceName = "Hit";
  src->play();
  src->playOneShot(AudioClip::silence("a", 0.1));
  src->playOneShot(AudioClip::silence("b", 0.1));
  // One voice for the clip and one for each one-shot.
  EXPECT_EQ(audio().playingVoices(), 3);
  // Six frames are 0.1 s, exactly the length of the one-shots.
  frames(6);
  EXPECT_EQ(audio().playingVoices(), 1) << "the one-shots end, the clip plays on";
  EXPECT_NEAR(src->time(), 6 * frame, 1e-5) << "one-shots do not move the clip's position";
  // All three lines carry the source's trace name; the clip names a and b do not appear.
  EXPECT_EQ(sounds(), (Names{"Hit", "Hit", "Hit"}));
}

// ---------------------------------------------------------------- delayed starts

TEST_F(AudioSourceTest, PlayDelayedStartsAndTracesAfterItsDelay) {
  AudioSource* src = makeSource("LevComplete", 0.5);
  src->playDelayed(0.5f);
  // One frame short of the 0.5 s delay, so neither playback nor a trace line may show yet. The
  // line belongs to the moment the sound starts, not to the call that asked for it.
  frames(29);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(sounds().empty());
  frames(1);
  EXPECT_TRUE(src->isPlaying());
  ASSERT_EQ(sounds(), Names{"LevComplete"});
  EXPECT_EQ(ctx.trace().linesOf("sound")[0]["frame"], 29) << "0.5 s is 30 frames: the 30th is frame 29";
  // The clip's own 30 frames are counted from the delayed start, so the source ends 60 frames
  // after the call.
  frames(29);
  EXPECT_TRUE(src->isPlaying());
  frames(1);
  EXPECT_FALSE(src->isPlaying()) << "after the delay it lasts the clip's length";
}

TEST_F(AudioSourceTest, StopCancelsADelayedStart) {
  AudioSource* src = makeSource("later", 0.5);
  src->playDelayed(0.2f);
  // The delay is 12 frames. The stop comes after 5, and the 30 frames that follow go well past the
  // moment the sound would have started.
  frames(5);
  src->stop();
  frames(30);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_TRUE(sounds().empty());
}

// ---------------------------------------------------------------- mute, pause, time scale

TEST_F(AudioSourceTest, MutedSourceStillPlaysAndTraces) {
  AudioSource* src = makeSource("BGSound", 2.0);
  src->mute = true;
  src->play();
  frames(30);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_EQ(sounds(), Names{"BGSound"});
  src->mute = false;
  frames(1);
  // The position moves on while muted: 30 silent frames and one audible one make 31, with no
  // second trace line.
  EXPECT_NEAR(src->time(), 31 * frame, 1e-5) << "unmuting picks the song up where it is";
  EXPECT_EQ(sounds().size(), 1u);
}

TEST_F(AudioSourceTest, TimeScaleZeroDoesNotStopSound) {
  AudioSource* src = makeSource("click", 0.5);
  AudioSource* later = makeSource("later", 1.0);
  // Set before both starts, so each of them runs wholly under a stopped game clock.
  ctx.setTimeScale(0);
  src->play();
  later->playDelayed(0.25f);
  // 15 frames are 0.25 s: halfway through the first clip and exactly the delay of the second
  // source.
  frames(15);
  EXPECT_NEAR(src->time(), 0.25, 1e-5);
  EXPECT_TRUE(later->isPlaying()) << "a delayed start follows unscaled time";
  frames(15);
  EXPECT_FALSE(src->isPlaying());
  EXPECT_EQ(sounds(), (Names{"click", "later"}));
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOn) {
  AudioSource* src = makeSource("music", 2.0);
  src->play();
  frames(10);
  src->pause();
  EXPECT_FALSE(src->isPlaying());
  // Twice as long as the stretch played before, yet these frames must not count: after unPause the
  // position goes from 10 frames to 15.
  frames(20);
  EXPECT_NEAR(src->time(), 10 * frame, 1e-5);
  src->unPause();
  frames(5);
  EXPECT_TRUE(src->isPlaying());
  EXPECT_NEAR(src->time(), 15 * frame, 1e-5);
  EXPECT_EQ(sounds().size(), 1u) << "unPause is not a new start";
}

TEST_F(AudioSourceTest, ApplicationInTheBackgroundHoldsEverySound) {
  AudioSource* music = makeSource("music", 2.0);
  AudioSource* later = makeSource("later", 1.0);
  music->play();
  later->playDelayed(0.1f);
  frames(3);
  ctx.setApplicationPaused(true);
  // Both the playing clip and the waiting delay must stand still here. The delay of 0.1 s is six
  // frames, three of them run before the hold and three after it, so the second source starts just
  // at the end of the test.
  frames(60);
  EXPECT_NEAR(music->time(), 3 * frame, 1e-5);
  EXPECT_FALSE(later->isPlaying());
  ctx.setApplicationPaused(false);
  frames(3);
  EXPECT_NEAR(music->time(), 6 * frame, 1e-5);
  EXPECT_TRUE(later->isPlaying());
}

// ---------------------------------------------------------------- the source's object going away

struct GoneCase {
  const char* label;
  // Takes away the source in one particular way, given the context, the source and its parent
  // object. A way that has no use for one of them leaves that parameter unnamed.
  std::function<void(Context&, AudioSource&, GameObject& parent)> act;
};
void PrintTo(const GoneCase& c, std::ostream* os) { *os << c.label; }

class AudioGoneTest : public AudioSourceTest, public ::testing::WithParamInterface<GoneCase> {};

TEST_P(AudioGoneTest, SoundStopsWithItsSource) {
  GameObject* parent = ctx.createObject("holder");
  AudioSource* src = makeSource("bottle", 2.0, parent);
  // With the loop, and a one-shot of a full second, nothing here could end by itself in the few
  // frames the test runs. A drop in voices must come from the action.
  src->loop = true;
  src->play();
  src->playOneShot(AudioClip::silence("shard", 1.0));
  AudioSource* other = makeSource("other", 2.0);
  other->play();
  frames(2);
  // From here on src is not used again, as some of the actions destroy it.
  GetParam().act(ctx, *src, *parent);
  frames(1);
  // Three voices were started: the loop, its one-shot and the other source. The first two must
  // both go, so a one-shot does not outlive the source that played it.
  EXPECT_EQ(audio().playingVoices(), 1) << "only the unrelated source plays on";
  EXPECT_TRUE(other->isPlaying());
}

// Destroying and switching off are each tried on the object, its parent and the component alone,
// since a source has to fall silent by any of these routes.
INSTANTIATE_TEST_SUITE_P(
    Ways, AudioGoneTest,
    ::testing::Values(
        GoneCase{"ObjectDestroyed", [](Context& c, AudioSource& s, GameObject&) { c.destroy(&s.gameObject()); }},
        GoneCase{"ParentDestroyed", [](Context& c, AudioSource&, GameObject& p) { c.destroy(&p); }},
        GoneCase{"ComponentDestroyed", [](Context& c, AudioSource& s, GameObject&) { c.destroy(&s); }},
        GoneCase{"ObjectDeactivated", [](Context&, AudioSource& s, GameObject&) { s.gameObject().setActive(false); }},
        GoneCase{"ParentDeactivated", [](Context&, AudioSource&, GameObject& p) { p.setActive(false); }},
        GoneCase{"ComponentDisabled", [](Context&, AudioSource& s, GameObject&) { s.setEnabled(false); }}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AudioSourceTest, DeactivatedSourceIsNotPlayingAndStaysStoppedWhenShownAgain) {
  AudioSource* src = makeSource("bottle", 2.0);
  src->play();
  frames(2);
  src->gameObject().setActive(false);
  EXPECT_FALSE(src->isPlaying());
  src->gameObject().setActive(true);
  // Frames run after the object is shown again, so a start delayed to the next update would be
  // caught too.
  frames(2);
  EXPECT_FALSE(src->isPlaying()) << "without playOnAwake nothing resumes";
  EXPECT_EQ(src->time(), 0);
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsWhenTheSceneIsBuiltAndWhenShownAgain) {
  // Built without makeSource(), which clears playOnAwake; here the flag keeps its default, and
  // that default is what the test relies on.
  AudioSource* src = nullptr;
  {
    Context::Batch batch(ctx);  // as a scene builder: fields are set before awake
    src = ctx.createObject("BGSoundScript")->addComponent<AudioSource>();
    src->clip = AudioClip::silence("song", 5.0);
    src->loop = true;
    EXPECT_FALSE(src->isPlaying());
  }
  // The batch ends with the block above, and the source plays at once without a frame having run.
  EXPECT_TRUE(src->isPlaying());
  src->gameObject().setActive(false);
  src->gameObject().setActive(true);
  EXPECT_TRUE(src->isPlaying());
  // One line from the build and one from being shown again: each automatic start is traced like a
  // call to play().
  EXPECT_EQ(sounds(), (Names{"BGSoundScript", "BGSoundScript"}));
}

}  // namespace
