// A panel's entrance and exit: the stagger of a group, the exit's wait before the panel goes
// off, the master fade switch and a re-open while the exit is still pending.
#include "presentation/UIBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"

using namespace engine;

namespace {

// Steps a UIBase panel through fixed frames and checks where its elements, their alpha and the
// panel's active flag stand at chosen moments. SetUp loads a scene with the panel switched off,
// three elements in the top group and one in the bottom group, so a test can still change settings
// before activation starts the entrance. Exits begin with TweenOutAllElements or close, and frame
// counts are then weighed against the motion time and the later switch-off. Process-wide state is
// reset before and after each test.
struct PanelMotion : ::testing::Test {
  Context ctx;
  GameObject* panel = nullptr;
  UIBase* ui = nullptr;
  std::vector<Transform*> top, bottom;

  void SetUp() override {
    resetProcessState();
    ctx.log().setEcho(false);
    // This callback runs inside loadSceneNow, so panel, ui and the element lists are filled only
    // once the load below has succeeded.
    ctx.registerScene("Panel", [this](Context& c) {
      panel = c.createObject("panel");
      panel->setActive(false);
      ui = panel->addComponent<UIBase>();
      for (int i = 0; i < 3; ++i) {
        GameObject* e = c.createObject("top" + std::to_string(i), &panel->transform());
        e->transform().setLocalPosition({static_cast<float>(100 * i), 0, 0});
        e->addComponent<Image>();
        top.push_back(&e->transform());
        // The group gets the same transforms in the same order as top, so y(i) speaks of the i-th
        // element in the stagger.
        ui->topElements.elements.emplace_back(&e->transform());
      }
      GameObject* b = c.createObject("bottom0", &panel->transform());
      b->addComponent<Image>();
      bottom.push_back(&b->transform());
      ui->bottomElements.elements.emplace_back(&b->transform());
    });
    ASSERT_TRUE(ctx.loadSceneNow("Panel"));
    frames(1);
  }
  void TearDown() override { resetProcessState(); }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  float y(int i) { return top[static_cast<size_t>(i)]->localPosition().y; }
  float alpha(Transform* t) { return t->gameObject().getComponent<Image>()->color().a; }
};

TEST_F(PanelMotion, GroupElementsStartTheirSlidesOneStaggerApartAndTakeTheGroupTime) {
  panel->setActive(true);
  // No frame has run yet: activation itself moves the elements from rest at 0 to 500.
  for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(y(i), 500) << "element " << i << " starts off its place, above";
  frames(1);  // 1/60 s: past the first two starts (0, 0.01 s), short of the third (0.02 s)
  EXPECT_LT(y(0), 500);
  EXPECT_LT(y(1), 500);
  EXPECT_FLOAT_EQ(y(2), 500);
  EXPECT_LT(y(0), y(1)) << "the earlier one is further along";
  frames(24);  // 0.417 s: the first is home, the last is 0.02 s behind
  EXPECT_NEAR(y(0), 0, 1e-3);
  // The third slide starts at 0.02 s and takes 0.4 s, so it ends at 0.42 s, just after the 25
  // frames (0.417 s). Two more frames reach 0.45 s.
  EXPECT_GT(std::abs(y(2)), 1e-3);
  frames(2);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y(i), 0, 1e-3) << "element " << i;
}

TEST_F(PanelMotion, ExitWaitsForTheSumOfTheGroupTimesThenRestoresAndSwitchesOff) {
  panel->setActive(true);
  // 40 frames are 0.67 s, enough for the whole entrance, so the exit starts from rest.
  frames(40);
  ui->TweenOutAllElements();
  frames(25);  // the motion is over after 0.4 s
  EXPECT_NEAR(y(0), 500, 1e-3);
  EXPECT_NEAR(bottom[0]->localPosition().y, -500, 1e-3);
  EXPECT_NEAR(alpha(top[0]), 0, 1e-3);
  frames(31);  // 0.93 s: top 0.4 + bottom 0.4 + 0.2 not yet over
  EXPECT_TRUE(panel->activeSelf());
  // 25 + 31 + 5 = 61 frames, or 1.017 s, is the first checkpoint beyond the 1.0 s wait.
  frames(5);  // 1.01 s
  EXPECT_FALSE(panel->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y(i), 0, 1e-3) << "back in place for the next opening";
  EXPECT_NEAR(bottom[0]->localPosition().y, 0, 1e-3);
}

TEST_F(PanelMotion, WithTheFadeSwitchClearTheEntranceKeepsGraphicsButTheExitFadesThem) {
  ui->needFade = false;
  panel->setActive(true);
  EXPECT_FLOAT_EQ(alpha(top[0]), 1);
  frames(5);
  // After 0.083 s the last element is still sliding, so an entrance fade would show here as an
  // alpha below 1.
  EXPECT_FLOAT_EQ(alpha(top[2]), 1);
  frames(30);
  ui->TweenOutAllElements();
  frames(25);
  EXPECT_NEAR(alpha(top[0]), 0, 1e-3);
  EXPECT_NEAR(alpha(bottom[0]), 0, 1e-3);
}

TEST_F(PanelMotion, ReopenedBeforeTheExitTimerTheEntranceStartsFromOutAndTheTimerStillSwitchesOff) {
  panel->setActive(true);
  frames(40);
  ui->TweenOutAllElements();
  frames(30);  // out, the timer pending
  panel->setActive(false);
  // Plain setActive, unlike UIBase::open, leaves the exit timer alive. The entrance adds its 500
  // to the place the exit left the element in: 500 + 500 = 1000.
  panel->setActive(true);
  EXPECT_NEAR(y(0), 1000, 1e-3) << "from the moved-out place, another distance off";
  frames(27);  // 0.95 s after the exit began: the entrance has brought them to the out place
  EXPECT_NEAR(y(0), 500, 1e-3);
  EXPECT_TRUE(panel->activeSelf());
  // 30 + 27 + 5 = 62 frames, 1.03 s after the exit began. The rest layout survived the displaced
  // entrance, since y ends at 0 and not at 500.
  frames(5);
  EXPECT_FALSE(panel->activeSelf()) << "the pending timer switches the panel off";
  EXPECT_NEAR(y(0), 0, 1e-3);
}

TEST_F(PanelMotion, PulseRunsUntilStoppedAndScaleGroupPopsFromZero) {
  GameObject* pop = ctx.createObject("pop", &panel->transform());
  ui->scaleElements.elements.emplace_back(&pop->transform());
  ui->AnimElements.elements.emplace_back(&top[1]->gameObject().transform());
  panel->setActive(true);
  EXPECT_FLOAT_EQ(pop->transform().localScale().x, 0);
  frames(30);
  EXPECT_NEAR(pop->transform().localScale().x, 1, 1e-3);
  ui->ScaleLoopObjects();
  bool grew = false;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // The scale swings back towards rest, so one sample could miss the swell; grew keeps any frame
    // that passed 1.01.
    grew |= top[1]->localScale().x > 1.01f;
  }
  EXPECT_TRUE(grew) << "the pulse goes on past its first cycle";
  ui->StopScaleLoopObjects();
  const float held = top[1]->localScale().x;
  frames(10);
  EXPECT_FLOAT_EQ(top[1]->localScale().x, held) << "stopped where it was";
}

// ---- the races a player makes, and time stopped ----

TEST_F(PanelMotion, ASecondExitWhileTheFirstRunsIsIgnoredAndTheLayoutComesBackOnce) {
  panel->setActive(true);
  frames(40);
  ui->TweenOutAllElements();
  ui->TweenOutAllElements();
  frames(10);
  ui->TweenOutAllElements();
  // 62 frames have passed since the first call but only 52 (0.87 s) since the third. A timer
  // restarted by the later call would still have the panel on.
  frames(52);  // 1.03 s after the first
  EXPECT_FALSE(panel->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y(i), 0, 1e-3) << "element " << i << " put back once";
  EXPECT_NEAR(bottom[0]->localPosition().y, 0, 1e-3);
}

TEST_F(PanelMotion, AnExitBeforeTheEntranceIsOverLeavesFromTheRestLayout) {
  panel->setActive(true);
  frames(3);  // the slides are under way
  ui->TweenOutAllElements();
  frames(2);
  // Leaving from its place (0), not from where the entrance had got to (about 350 above it).
  EXPECT_GE(y(2), 0);
  // Two frames into the exit an element that left from 0 has gone only a little way towards 500,
  // so a bound of 100 tells it from one that left at about 350.
  EXPECT_LT(y(2), 100);
  frames(60);
  ASSERT_FALSE(panel->activeSelf());
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y(i), 0, 1e-3) << "element " << i;
  EXPECT_NEAR(top[0]->localPosition().x, 0, 1e-3);
  EXPECT_NEAR(top[1]->localPosition().x, 100, 1e-3);
}

TEST_F(PanelMotion, OpenBeforeTheExitTimerEndsThatExitAndEntersAfresh) {
  UIBase::open(panel);
  frames(40);
  UIBase::close(panel);
  EXPECT_TRUE(ui->leaving());
  // isOpen turns false as soon as close is called, with no frame run and the exit still under way.
  EXPECT_FALSE(UIBase::isOpen(panel));
  frames(30);
  UIBase::open(panel);
  EXPECT_FALSE(ui->leaving());
  // The exit had already carried the element to 500. Starting at 500 and not 1000 shows that open
  // puts the layout back before it enters again.
  EXPECT_FLOAT_EQ(y(0), 500) << "a fresh entrance from the usual offset";
  frames(60);  // well past the old timer
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(UIBase::isOpen(panel));
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(y(i), 0, 1e-3);
}

TEST_F(PanelMotion, WithUnscaledTimeItMovesWhileTheGameStandsStill) {
  ui->unscaledTime = true;
  ctx.setTimeScale(0);
  panel->setActive(true);
  frames(40);
  EXPECT_NEAR(y(0), 0, 1e-3);
  ui->TweenOutAllElements();
  frames(62);
  EXPECT_FALSE(panel->activeSelf()) << "the exit timer runs on unscaled time too";
}

TEST_F(PanelMotion, WithScaledTimeItWaitsForTheGame) {
  ctx.setTimeScale(0);
  panel->setActive(true);
  frames(40);
  // The offset is applied on activation, but with a time scale of 0 the 40 frames do not advance
  // the slide.
  EXPECT_FLOAT_EQ(y(0), 500);
}

TEST_F(PanelMotion, ASecondPulseRequestDoesNotStackOnTheFirst) {
  ui->AnimElements.elements.emplace_back(top[1]);
  panel->setActive(true);
  frames(30);
  ui->ScaleLoopObjects();
  frames(20);
  // A punch measured from the enlarged scale of this moment would peak above 1.1, which the
  // two-sided bound below rejects, just as it rejects no pulse at all.
  ui->ScaleLoopObjects();  // mid-swing
  float high = 0;
  for (int i = 0; i < 240; ++i) {
    frames(1);
    high = std::max(high, top[1]->localScale().x);
  }
  EXPECT_NEAR(high, 1.1f, 0.01f) << "one punch of 0.1, around the rest size";
}

}  // namespace
