// The animator: named states, looping, ending, chaining and its clock.
#include "platform/engine/Animator.h"

#include "UiTestScene.h"

namespace uitest {
namespace {

class AnimatorScene : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    go = ctx.createObject("star0");
    anim = go->addComponent<Animator>();
    // Idle bobs the object up and down over a 1 s loop; Pop grows it over 0.5 s once.
    anim->addState({"Idle", 1.0f, true, [](GameObject& g, float t) { g.transform().setLocalPosition({0, t, 0}); }, ""});
    // The pose gets progress, not seconds: 15 frames are half of 0.5 s, so t is 0.5 and the scale
    // 1.5.
    anim->addState({"Pop", 0.5f, false,
                    [](GameObject& g, float t) {
                      g.transform().setLocalScale({1 + t, 1 + t, 1});
                    },
                    ""});
  }
  GameObject* go = nullptr;
  Animator* anim = nullptr;
};

TEST_F(AnimatorScene, PlaysTheFirstStateOnStartAndLoopsIt) {
  frames(1);  // starts, and advances from the first frame on
  EXPECT_EQ(anim->currentState(), "Idle");
  frames(89);  // 1.5 s
  EXPECT_TRUE(anim->isPlaying("Idle"));
  // The clock keeps counting whole loops, but the pose gets the fraction within the loop: 1.5 puts
  // y at 0.5.
  EXPECT_NEAR(anim->normalizedTime(), 1.5f, 1e-3f);
  EXPECT_NEAR(go->transform().localPosition().y, 0.5f, 1e-3f);
}

TEST_F(AnimatorScene, AStateThatDoesNotLoopHoldsItsLastPoseAndEnds) {
  // Playing before the first frame takes the place of the automatic start in Idle.
  anim->play("Pop");
  frames(15);
  EXPECT_TRUE(anim->isPlaying("Pop"));
  EXPECT_NEAR(go->transform().localScale().x, 1.5f, 1e-3f);
  frames(30);
  EXPECT_FALSE(anim->isPlaying("Pop"));
  EXPECT_EQ(anim->currentState(), "Pop");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 1);
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 2);
  anim->play("Pop");
  EXPECT_TRUE(anim->isPlaying("Pop")) << "an ended state plays again from its start";
  // No frame has run since play(), so play() itself must apply the pose for t = 0.
  EXPECT_FLOAT_EQ(go->transform().localScale().x, 1);
}

TEST_F(AnimatorScene, SwitchingStatesStartsTheNewOneButReplayingTheRunningOneDoesNot) {
  frames(30);
  anim->play("Idle");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f) << "asking again keeps it running";
  anim->play("Pop");
  EXPECT_EQ(anim->currentState(), "Pop");
  EXPECT_FALSE(anim->isPlaying("Idle"));
  EXPECT_FLOAT_EQ(anim->normalizedTime(), 0);
  // The second argument is the starting progress, again posed at once.
  anim->play("Idle", 0.25f);
  EXPECT_NEAR(go->transform().localPosition().y, 0.25f, 1e-6f);
}

TEST_F(AnimatorScene, AnEndedStateMovesOnToItsNext) {
  anim->addState({"Appear", 0.25f, false, nullptr, "Idle"});
  anim->play("Appear");
  // Appear lasts 15 frames; the sixteenth carries the clock clearly past its end.
  frames(16);
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_TRUE(anim->isPlaying("Idle"));
}

TEST_F(AnimatorScene, UnknownStateWarnsAndChangesNothing) {
  frames(10);
  float before = anim->normalizedTime();
  EXPECT_FALSE(anim->play("Spin"));
  EXPECT_EQ(anim->currentState(), "Idle");
  EXPECT_FLOAT_EQ(anim->normalizedTime(), before);
  auto logs = ctx.trace().linesOf("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "warning");
  EXPECT_NE(logs[0]["text"].get<std::string>().find("Spin"), std::string::npos);
}

TEST_F(AnimatorScene, ScaledModeFreezesWhilePausedUnscaledModeDoesNot) {
  frames(6);
  ctx.setTimeScale(0);
  float frozen = anim->normalizedTime();
  frames(30);
  EXPECT_FLOAT_EQ(anim->normalizedTime(), frozen);
  anim->updateMode = Animator::UpdateMode::Unscaled;
  // The clock goes on from where it froze, without making up the 30 paused frames.
  frames(30);
  EXPECT_NEAR(anim->normalizedTime(), frozen + 0.5f, 1e-3f);
}

TEST_F(AnimatorScene, SpeedScalesTheClock) {
  anim->speed = 2;
  frames(15);
  // 15 frames at double speed count as 0.5 s of the 1 s loop.
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 1e-3f);
}

}  // namespace
}  // namespace uitest
