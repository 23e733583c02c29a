// What a player meets in the first minute of a level: the ball can always be taken hold of again,
// waiting balls rest in sight, zooming stays inside the level, one level gets one verdict.
#include <algorithm>
#include <functional>
#include <ostream>

#include "LevelScenario.h"
#include "core/Content.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/ZoomInOut.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "scenes/LevelFile.h"

namespace {

using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

constexpr float kBallRadius = 0.45f;

struct Play : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    ctx.prefs().setInt("SOUND", 1);  // throws and hits are heard, so the trace shows them
  }

  void loadShipped(int level) {
    std::vector<std::string> problems = LevelScene::registerAll(ctx, contentRoot() / "levels");
    ASSERT_TRUE(problems.empty()) << problems.front();
    ASSERT_TRUE(ctx.loadSceneNow("LEVEL" + std::to_string(level)));
    frames(1);
    if (level == 1) {
      ASSERT_TRUE(engine::Button::clickNamed(ctx, "doneSelected"));
    }
  }

  Vec2 ballAt() { return sling().birdToThrow->transform().position().xy(); }
  Vec2 centre() { return sling().slingShootMiddleVector.xy(); }
  // A point below the fork, where a held ball stays at rest.
  Vec2 belowFork() {
    Vec3 l = sling().leftSlingShootOrigin->position(), r = sling().rightSlingShootOrigin->position();
    return {(l.x + r.x) / 2, r.y - 1.2f};
  }

  // Presses on the ball, holds it at `at` for two frames and lets go there.
  void pullTo(Vec2 at) {
    pointer(InputEvent::Kind::PointerDown, ballAt());
    frames(1);
    pointer(InputEvent::Kind::PointerMove, at);
    frames(2);
    pointer(InputEvent::Kind::PointerUp, at);
    frames(1);
  }
  void tap() {
    pointer(InputEvent::Kind::PointerDown, ballAt());
    frames(1);
    pointer(InputEvent::Kind::PointerUp, ballAt());
    frames(1);
  }
  void fullPull() { pullTo(centre() + Vec2{-1.5f, 0.2f}); }

  int thrownSounds() {
    int n = 0;
    for (auto& b : gm().birds)
      if (b) n += count("sound", "src", b->name());
    return n;
  }

  // Two fingers pinching in (out = false) or spreading apart for a second.
  void pinch(bool out) {
    for (int i = 0; i <= 60; ++i) {
      float gap = out ? 500.0f - 6.0f * static_cast<float>(i) : 140.0f + 6.0f * static_cast<float>(i);
      InputEvent e;
      e.kind = InputEvent::Kind::Touches;
      e.touches = {{640 - gap / 2, 360}, {640 + gap / 2, 360}};
      ctx.input().queueEvent(e);
      frames(1);
    }
    InputEvent lift;
    lift.kind = InputEvent::Kind::Touches;
    ctx.input().queueEvent(lift);
    frames(1);
  }

  engine::Camera& camera() { return *engine::Camera::main(ctx); }

  // How often the object was shown, from the trace.
  int shownTimes(const std::string& obj) {
    int n = 0;
    for (auto& l : ctx.trace().linesOf("active"))
      if (l["obj"] == obj && l["on"] == true) ++n;
    return n;
  }
};

// ---- the resting ball can always be taken hold of again ----

TEST_F(Play, APutBackBallCanBeGrabbedAgainAndTheLastPullThrows) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  const std::function<void()> putBacks[] = {[&] { tap(); },
                                            [&] { pullTo(centre() + Vec2{-0.9f, 0}); },
                                            [&] { pullTo(belowFork()); }};
  for (const auto& putBack : putBacks) {
    putBack();
    ASSERT_EQ(sling().slingShootState, SlingshotState::Idle) << "put back, not thrown";
    ASSERT_EQ(thrownSounds(), 0);
  }
  fullPull();
  EXPECT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_EQ(thrownSounds(), 1) << "the full pull after three put-backs throws";
  EXPECT_EQ(Global::birdCount, 1);
}

// Every level of the nature world, played as a newcomer would: tap, short pull, release below the
// fork, then a throw, for every ball, until the level gives its verdict (never its clock).
struct NatureLevel : Play, ::testing::WithParamInterface<int> {};

TEST_P(NatureLevel, PutBacksNeverLockTheLevel) {
  loadShipped(GetParam());
  const size_t balls = gm().birds.size();
  auto over = [&] { return gm().gameOverPanel->activeSelf() || gm().gameFailed->activeSelf(); };
  for (size_t shot = 0; shot < balls; ++shot) {
    // The ball comes to the slingshot, unless the last one already won the level.
    for (int i = 0; i < 60 * 8 && !over(); ++i) {
      if (GameManager::gameState == GameState::Playing && sling().isActiveAndEnabled() &&
          sling().slingShootState == SlingshotState::Idle)
        break;
      frames(1);
    }
    if (over()) break;
    ASSERT_TRUE(untilReady()) << "ball " << shot << " never came to the slingshot";
    tap();
    pullTo(centre() + Vec2{-0.5f, 0});
    pullTo(belowFork());
    ASSERT_EQ(sling().slingShootState, SlingshotState::Idle) << "ball " << shot;
    fullPull();
    ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying) << "ball " << shot << " could not be thrown";
  }
  for (int i = 0; i < 60 * 12 && !over(); ++i) frames(1);
  EXPECT_TRUE(over()) << "no verdict";
  EXPECT_GT(GameManager::TimerNum, 0) << "the level ended by its clock";
}

INSTANTIATE_TEST_SUITE_P(NatureWorld, NatureLevel, ::testing::Range(1, 13),
                         [](const auto& info) { return "LEVEL" + std::to_string(info.param); });

// ---- the waiting ball's grab circle pushes nothing ----

TEST_F(Play, ALooseBottleFallsThroughTheGrabCircleToTheGround) {
  std::string json = smallLevel(3, 1);
  // A bottle hidden at first, dropped later right above the ball resting on the slingshot.
  json.replace(json.find("\"bottles\":["), 11, R"("bottles":[{"name":"loose","position":[-5.2,3],"active":false},)");
  load(json);
  ASSERT_TRUE(untilReady());
  long long dropped = ctx.time().frameCount;
  ctx.findIncludingInactive("loose")->setActive(true);
  frames(120);
  EXPECT_EQ(firstFrame("sound", "src", "ballToBottle", dropped), -1) << "a hit with nothing visible touching";
  EXPECT_GE(firstFrame("sound", "src", "loose", dropped), 0) << "the bottle reached the ground and broke";
  EXPECT_EQ(ballAt(), sling().birdWaitPosition->position().xy()) << "the ball was not shoved";
}

// With the grab circle no longer in the way, a spent ball that rolls back towards the slingshot
// must stop on its own: rolling on for its whole flight time it would spoil the next throw.
TEST_F(Play, AThrownBallThatRollsComesToRestBeforeItsFlightDeadline) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  engine::Ref<engine::GameObject> ball = sling().birdToThrow;
  pullTo(centre() + Vec2{1.2f, 0.1f});  // thrown backwards: it lands behind the slingshot and rolls
  ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  frames(60 * 6 + 40);
  EXPECT_FALSE(ball) << "still rolling 6.7 s after the throw";
}

// ---- waiting balls rest in sight at every zoom; no zoom looks past the ground ----

struct View {
  float left, right, bottom;
};
View viewOf(engine::Camera& cam, float camX) {
  Vec2 half = cam.viewSize() * 0.5f;
  return {camX - half.x, camX + half.x, cam.transform().position().y - half.y};
}

TEST_P(NatureLevel, WaitingBallsRestOnTheGroundInSightAtEveryZoom) {
  loadShipped(GetParam());
  ASSERT_TRUE(untilReady());
  frames(30);
  auto* physics = ctx.findService<engine::PhysicsWorld>();
  const float slingX = sling().transform().position().x;
  auto checkBalls = [&](const char* zoom) {
    ASSERT_GE(gm().birds.size(), 3u);
    for (size_t i = 1; i < gm().birds.size(); ++i) {
      engine::GameObject* ball = gm().birds[i].get();
      ASSERT_TRUE(ball);
      Vec2 p = ball->transform().position().xy();
      // The whole ball is on the screen.
      Vec3 v = camera().worldToViewportPoint({p.x, p.y, 0});
      Vec2 r{kBallRadius / camera().viewSize().x, kBallRadius / camera().viewSize().y};
      EXPECT_GE(v.x - r.x, 0) << zoom << ": " << ball->name() << " off the left of the screen";
      EXPECT_LE(v.x + r.x, 1) << zoom << ": " << ball->name() << " off the right of the screen";
      EXPECT_GE(v.y - r.y, 0) << zoom << ": " << ball->name() << " below the screen";
      EXPECT_LT(p.x, slingX) << ball->name() << " waits behind the slingshot";
      engine::RaycastHit hit = physics->raycast(p, {0, -1}, 2, false);
      ASSERT_TRUE(hit) << zoom << ": " << ball->name() << " has no ground under it";
      EXPECT_TRUE(hit.collider->gameObject().compareTag("ground"));
      EXPECT_NEAR(hit.distance, kBallRadius, 0.02f) << zoom << ": " << ball->name() << " floats or sinks";
    }
  };
  checkBalls("start zoom");
  pinch(true);
  checkBalls("widest zoom");
  pinch(false);
  checkBalls("closest zoom");
}

// Level 1 waits frozen under its tutorial from its first frame: the player still sees it from
// where it is played, the slingshot and every waiting ball whole on the screen.
TEST_F(Play, LevelOnesTutorialShowsTheSlingshotAndEveryBall) {
  ASSERT_TRUE(LevelScene::registerAll(ctx, contentRoot() / "levels").empty());
  ASSERT_TRUE(ctx.loadSceneNow("LEVEL1"));
  frames(30);
  engine::GameObject* overlay = ctx.find("Tuto 2");
  ASSERT_TRUE(overlay && overlay->activeInHierarchy());
  auto onScreen = [&](Vec2 p, float r) {
    Vec3 v = camera().worldToViewportPoint({p.x, p.y, 0});
    return v.x - r / camera().viewSize().x >= 0 && v.x + r / camera().viewSize().x <= 1 &&
           v.y - r / camera().viewSize().y >= 0;
  };
  EXPECT_TRUE(onScreen(sling().transform().position().xy(), 0.5f)) << "the slingshot";
  for (const auto& b : gm().birds) {
    ASSERT_TRUE(b);
    EXPECT_TRUE(onScreen(b->transform().position().xy(), kBallRadius)) << b->name() << " off the screen";
  }
}

// Each level file's zoom settings are used (levels differ in them), and a pinch never shows past
// the ground.
TEST_P(NatureLevel, ZoomUsesTheLevelsSettingsAndStaysInsideTheGround) {
  std::string error;
  std::optional<LevelFile> file =
      LevelFile::load(contentRoot() / "levels" / ("LEVEL" + std::to_string(GetParam()) + ".json"), error);
  ASSERT_TRUE(file) << error;
  const LevelCamera& set = file->camera;
  loadShipped(GetParam());
  ASSERT_TRUE(untilReady());
  const float opening = camera().orthographicSize;
  pinch(true);
  const float widest = camera().orthographicSize;
  // The ground may lower the widest view below the file's zoomMax, never below its size.
  EXPECT_LE(widest, set.zoomMax + 1e-4f) << "the file's zoomMax";
  EXPECT_GE(widest, set.size + set.startWiden - 1e-4f) << "a level gives room to widen its view";
  EXPECT_NEAR(opening, std::min(set.size + set.startWiden, widest), 1e-4f) << "the file's startWiden";
  engine::GameObject* ground = ctx.find("ground");
  ASSERT_TRUE(ground);
  const Vec2 at = ground->transform().position().xy(), size = ground->getComponent<engine::BoxCollider>()->size();
  const float groundBottom = at.y - size.y / 2, groundLeft = at.x - size.x / 2, groundRight = at.x + size.x / 2;
  CameraFollow& follow = *camera().gameObject().getComponent<CameraFollow>();
  for (float x : {follow.minCameraX, follow.startingPosition.x, follow.maxCameraX}) {
    View v = viewOf(camera(), x);
    EXPECT_GE(v.bottom, groundBottom) << "an empty band under the ground at camera x " << x;
    EXPECT_GE(v.left, groundLeft) << x;
    EXPECT_LE(v.right, groundRight) << x;
  }
}

struct ZoomCapCase {
  const char* name;
  std::string camera;  // the level file's camera
  float widest;
  float opening;  // size after the start zoom
};
void PrintTo(const ZoomCapCase& c, std::ostream* os) { *os << c.name; }
struct ZoomCap : Play, ::testing::WithParamInterface<ZoomCapCase> {};

// The ground of the small level ends 6 below the camera's home, so a view taller than 6 would show
// what lies under it, whatever the file allows.
TEST_P(ZoomCap, TheWidestViewEndsAtTheGround) {
  std::string json = smallLevel(3);
  const std::string opening = R"("camera":{"start":[0,0],"size":5.4})";
  json.replace(json.find(opening), opening.size(), GetParam().camera);
  load(json);
  ASSERT_TRUE(untilReady());
  EXPECT_NEAR(camera().orthographicSize, GetParam().opening, 1e-4f);
  pinch(true);
  EXPECT_NEAR(camera().orthographicSize, GetParam().widest, 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ZoomCap,
    ::testing::Values(ZoomCapCase{"defaults_capped_by_the_ground", R"("camera":{"start":[0,0],"size":5.4})", 6.0f,
                                  6.0f},
                      ZoomCapCase{"zoomMax_below_the_ground",
                                  R"("camera":{"start":[0,0],"size":5.4,"zoomMax":5.7,"startWiden":0.2})", 5.7f, 5.6f},
                      ZoomCapCase{"startWiden_beyond_zoomMax",
                                  R"("camera":{"start":[0,0],"size":5.4,"zoomMax":5.7,"startWiden":1})", 5.7f, 5.7f},
                      ZoomCapCase{"camera_high_above_the_ground",
                                  R"("camera":{"start":[0,2],"size":5.4,"zoomMax":7.5,"startWiden":0})", 7.5f, 5.4f}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- one level, one verdict ----

// Ways the level can end, in the order a row lists them.
enum class Step { Water, Land, LastBallMisses, ThrowAway, ClockRunsOut, ContinueReward, Wait };
struct VerdictCase {
  const char* name;
  std::vector<Step> steps;
  bool won;  // the panel that must stand at the end
  int lostOpens = won ? 0 : 1;
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }
struct OneVerdict : Play, ::testing::WithParamInterface<VerdictCase> {};

TEST_P(OneVerdict, TheFirstPanelShownStands) {
  // A second bottle on its own stand, and water beyond the end of the ground.
  std::string json = smallLevel(3, 1,
                                R"(,"water":[{"name":"pond","position":[62,-3],"size":[6,2]}],
      "boxes":[{"name":"stand2","position":[7,-3.25],"size":[1.2,1.5],"body":"static"}],
      "buildUp":{"order":"none"})");
  json.replace(json.find("\"bottles\":["), 11, R"("bottles":[{"name":"spare","position":[7,-1.95]},)");
  load(json);
  ASSERT_TRUE(untilReady());
  auto drop = [&](const char* name, Vec2 at) {
    engine::GameObject* b = ctx.find(name);
    ASSERT_TRUE(b);
    b->transform().setPosition({at.x, at.y, 0});
    b->getComponent<engine::Rigidbody>()->setVelocity({0, 0});
    frames(90);
  };
  for (Step step : GetParam().steps) {
    switch (step) {
      case Step::Water: drop("spare", {62, 0}); break;
      case Step::Land: drop("bottle", {1, -3.2f}); break;
      case Step::ThrowAway:
        // Pulled the wrong way: the ball flies off to the left, far from every bottle.
        ASSERT_TRUE(untilReady());
        pullTo(centre() + Vec2{1.2f, 0.1f});
        break;
      case Step::LastBallMisses:
        for (int shot = 0; shot < 3; ++shot) {
          ASSERT_TRUE(untilReady()) << "shot " << shot;
          pullTo(centre() + Vec2{1.2f, 0.1f});
        }
        for (int i = 0; i < 600 && !gm().gameFailed->activeSelf(); ++i) frames(1);
        ASSERT_TRUE(gm().gameFailed->activeSelf()) << "the quick lost check";
        break;
      case Step::ClockRunsOut:
        GameManager::TimerNum = 0.05f;
        frames(10);
        break;
      case Step::ContinueReward:  // the rewarded video was watched to its end
        gm().VideoReward();
        frames(1);
        break;
      case Step::Wait: frames(60 * 8); break;
    }
  }
  frames(60 * 8);  // every delayed verdict has come by now
  const bool won = GetParam().won;
  EXPECT_EQ(shownTimes("gameOverPanel") > 0, won);
  EXPECT_EQ(shownTimes("gameFailed"), GetParam().lostOpens) << "the lost panel opens once, and never over a won one";
  EXPECT_EQ(gm().gameOverPanel->activeSelf(), won);
  EXPECT_EQ(gm().gameFailed->activeSelf(), !won);
  EXPECT_EQ(count("sound", "src", won ? "LevFail" : "LevClear"), won ? GetParam().lostOpens : 0);
  if (won) {
    EXPECT_EQ(ctx.prefs().getInt("level3"), 3);
  } else {
    EXPECT_EQ(count("pref", "key", "level3"), 0) << "stars saved behind a lost panel";
    EXPECT_EQ(count("pref", "key", "Coins"), 0) << "coins awarded behind a lost panel";
    EXPECT_EQ(count("analytics", "name", "3- Completed2 "), 0) << "a win reported behind a lost panel";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Orderings, OneVerdict,
    ::testing::Values(VerdictCase{"water_then_a_bottle_lands", {Step::Water, Step::Land}, false},
                      VerdictCase{"a_bottle_lands_then_water", {Step::Land, Step::Water}, true},
                      VerdictCase{"quick_lost_check_then_a_bottle_lands", {Step::LastBallMisses, Step::Land}, false},
                      VerdictCase{"in_flight_water_then_a_landing_then_the_shot_ends",
                                  {Step::ThrowAway, Step::Water, Step::Land, Step::Wait},
                                  false},
                      VerdictCase{"a_bottle_lands_then_the_clock_runs_out", {Step::Land, Step::ClockRunsOut}, true},
                      VerdictCase{"the_clock_runs_out_then_a_bottle_lands", {Step::ClockRunsOut, Step::Land}, false},
                      // The continue reward closes the lost panel: the level is open again and can be won.
                      VerdictCase{"water_then_the_continue_reward_then_a_bottle_lands",
                                  {Step::Water, Step::ContinueReward, Step::Land},
                                  true,
                                  1}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the analytics of leaving a level and the ball's developer line ----

struct HomeCase {
  int level;
  bool ballEvent;
};
void PrintTo(const HomeCase& c, std::ostream* os) { *os << "level " << c.level; }
struct DeviceHome : Play, ::testing::WithParamInterface<HomeCase> {};

TEST_P(DeviceHome, TheBallIndexEventIsOnlyAskedOfTheFirstLevel) {
  loadShipped(GetParam().level);
  ASSERT_TRUE(untilReady());
  ctx.setApplicationPaused(true);
  ctx.setApplicationPaused(false);
  frames(1);
  const std::string id = std::to_string(GetParam().level);
  EXPECT_EQ(count("analytics", "name", id + "_DeviceHome"), 1);
  EXPECT_EQ(count("analytics", "name", "N_DeviceHome_0"), GetParam().ballEvent ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(NatureWorld, DeviceHome,
                         ::testing::Values(HomeCase{1, true}, HomeCase{2, false}, HomeCase{12, false}),
                         [](const auto& info) { return "LEVEL" + std::to_string(info.param.level); });

TEST_F(Play, EveryBallNamesTheSecondBallInTheLog) {
  load(smallLevel(3));
  frames(12);
  // Three playable balls each write the line; the reserve ball is never started.
  EXPECT_EQ(count("log", "text", "Name:Bird2"), 3);
}

}  // namespace
