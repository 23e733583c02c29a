/*
 * Drives a whole slingshot level through pointer events and checks what the player would see: the
 * ball held, returned or thrown, the bands, the preview, the pull sound and the throw effect. A
 * test builds the level first, then presses on the ball, moves and releases, which takes the sling
 * from Idle through UserPulling to BirdFlying or back to Idle. Pointer positions pass through the
 * camera to the screen and back, so tests of exact limits first assert that their points survive
 * that trip. Shot counters live in Global and are reset when the level is built, so a test sets
 * them afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "gameplay/SlingShot.h"
#include "platform/engine/Draw.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Time.h"
#include "tests/gameplay/LevelFixture.h"

namespace level_test {
namespace {

// ---- release: short pulls go back, long ones throw with speed ~ pull² ----

struct ReleaseCase {
  const char* name;
  Vec2 pointer;     // where the ball is held before the release
  Vec2 heldAt;      // where the ball sits while held
  bool throws;
  // The square of the pull length after clamping, so a pull of 1.2 gives 1.44.
  float speedRatio;  // launch speed / throwSpeed
  bool exact = false;  // the boundary case: the pointer must land on the point bit for bit
};
void PrintTo(const ReleaseCase& c, std::ostream* os) { *os << c.name; }

class Release : public LevelFixture, public ::testing::WithParamInterface<ReleaseCase> {};

TEST_P(Release, ThrowsOnlyBeyondTheMinimumAndWithSquaredSpeed) {
  const ReleaseCase& c = GetParam();
  buildLevel();
  // Repeats the conversion the pointer goes through. A rounding error that made the pull slightly
  // longer than 1 would turn the boundary row into a throw.
  Vec3 seen = camera->screenToWorldPoint(camera->worldToScreenPoint({c.pointer.x, c.pointer.y, 0}));
  if (c.exact) {
    ASSERT_EQ(seen.x, c.pointer.x) << "the pull point must survive the screen round trip";
  }

  down(pos(ball));
  ASSERT_EQ(sling->slingShootState, SlingshotState::UserPulling);
  moveTo(c.pointer);
  EXPECT_NEAR(pos(ball).x, c.heldAt.x, 1e-4f);
  EXPECT_NEAR(pos(ball).y, c.heldAt.y, 1e-4f);
  up();
  // Stamped with the current time at each release, also when the ball only goes back.
  EXPECT_NEAR(sling->timeSinceThrown, ctx.time().time, 1e-6);

  auto* body = ball->getComponent<Rigidbody>();
  if (c.throws) {
    EXPECT_EQ(sling->slingShootState, SlingshotState::BirdFlying);
    EXPECT_EQ(bird(ball).birdState, BirdState::Thrown);
    EXPECT_NEAR(body->velocity().length(), c.speedRatio * kThrowSpeed, 1e-3f);
    // Away from the pull, through the pull centre.
    Vec2 dir = (Vec2{0, 0} - c.heldAt).normalized();
    // Both vectors have length one, so a dot product of 1 means the ball leaves exactly opposite
    // to the pull.
    EXPECT_NEAR(Vec2::dot(body->velocity().normalized(), dir), 1.0f, 1e-5f);
    EXPECT_EQ(Global::birdCount, 1);
    // The launch survives the physics step that follows it.
    Vec2 v = body->velocity(), before = pos(ball);
    frames(1);
    // One frame of travel at the launch velocity; the tolerance leaves room for what gravity adds
    // in a single step.
    EXPECT_NEAR(pos(ball).x, before.x + v.x / 60, 0.01f);
    EXPECT_NEAR(pos(ball).y, before.y + v.y / 60, 0.01f);
  } else {
    EXPECT_EQ(sling->slingShootState, SlingshotState::Idle);
    EXPECT_EQ(bird(ball).birdState, BirdState::BeforeThrown);
    // The ball stays kinematic after a short pull, otherwise gravity would drag it off during the
    // frames that follow.
    EXPECT_TRUE(body->isKinematic());
    frames(10);
    EXPECT_EQ(pos(ball), (Vec2{0, 0}));
    EXPECT_EQ(Global::birdCount, 0);
  }
}

// A pull of exactly 1 goes back, so throwing needs strictly more. The pointer at (-2.4, 1.8) is 3
// units out and is pulled in along its direction to 1.5, giving (-1.2, 0.9) and the same ratio
// 2.25 as a full pull.
INSTANTIATE_TEST_SUITE_P(Pulls, Release,
                         ::testing::Values(ReleaseCase{"exactly_1_0_goes_back", {-1, 0}, {-1, 0}, false, 0, true},
                                           ReleaseCase{"short_0_5_goes_back", {0.5f, 0}, {0.5f, 0}, false, 0},
                                           ReleaseCase{"pull_1_2_throws", {-1.2f, 0}, {-1.2f, 0}, true, 1.44f},
                                           ReleaseCase{"three_units_clamp_to_1_5", {-2.4f, 1.8f}, {-1.2f, 0.9f}, true, 2.25f},
                                           ReleaseCase{"full_pull_1_5", {-1.5f, 0}, {-1.5f, 0}, true, 2.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the stem guard: the ball stays at rest while the pointer is below the fork ----

struct GuardCase {
  const char* name;
  Vec2 pointer;
  bool atRest;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class StemGuard : public LevelFixture, public ::testing::WithParamInterface<GuardCase> {
 protected:
  // Fork tips chosen so that every boundary of the guard is a point the pointer can hit exactly:
  // left.x = -0.25, right.x + 0.2 = 0.5 and right.y - 0.7 = -0.5625.
  static SlingGeometry geometry() {
    SlingGeometry g;
    float y = 0.7f - 0.5625f;
    g.left = {-0.25f, y};
    g.right = {0.3f, y};
    // Halfway between the two tips, as (-0.25 + 0.3) / 2 = 0.025.
    g.wait = {0.025f, y};
    return g;
  }
};

TEST_P(StemGuard, RawPointerBelowTheForkKeepsTheBallAtRest) {
  const GuardCase& c = GetParam();
  SlingGeometry g = geometry();
  // The limits are float sums, so these checks make sure they come out as exactly the values the
  // boundary rows rely on.
  ASSERT_EQ(g.right.x + 0.2f, 0.5f);
  ASSERT_EQ(g.right.y - 0.7f, -0.5625f);
  buildLevel(g);
  Vec3 seen = camera->screenToWorldPoint(camera->worldToScreenPoint({c.pointer.x, c.pointer.y, 0}));
  ASSERT_EQ(seen.x, c.pointer.x);
  ASSERT_EQ(seen.y, c.pointer.y);

  down(pos(ball));
  moveTo(c.pointer);
  // While guarded the ball sits at the waiting place, although the sling still counts as being
  // pulled; otherwise it sits exactly at the pointer.
  if (c.atRest)
    EXPECT_EQ(pos(ball), g.wait);
  else
    EXPECT_EQ(pos(ball), c.pointer);
  EXPECT_EQ(sling->slingShootState, SlingshotState::UserPulling);
}

// The guard covers x strictly between -0.25 and 0.5 with y strictly below -0.5625, so a pointer on
// any of the three limits moves the ball. The points are all closer than 1.5 to the fork, so the
// length clamp does not blur the result.
INSTANTIATE_TEST_SUITE_P(Boundaries, StemGuard,
                         ::testing::Values(GuardCase{"inside", {0, -1.125f}, true},
                                           GuardCase{"on_left_tip_x", {-0.25f, -1.125f}, false},
                                           GuardCase{"just_right_of_left_tip", {-0.1875f, -1.125f}, true},
                                           GuardCase{"on_right_limit_x", {0.5f, -1.125f}, false},
                                           GuardCase{"on_the_height_limit", {0, -0.5625f}, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- grabbing, the event and the counters ----

TEST_F(LevelFixture, PointerDownOffTheBallStaysIdle) {
  buildLevel();
  down({6, 3.375f});
  EXPECT_EQ(sling->slingShootState, SlingshotState::Idle);
  // A grab would have shrunk the radius, so the full size shows that the press never took hold.
  EXPECT_EQ(ball->getComponent<CircleCollider>()->radius(), GameVariables::BirdColliderRadiusBig);
  moveTo({4, 3.375f});
  up();
  EXPECT_EQ(pos(ball), (Vec2{0, 0}));
  EXPECT_EQ(Global::birdCount, 0);
}

TEST_F(LevelFixture, GrabShrinksTheColliderToNothing) {
  buildLevel();
  down(pos(ball));
  EXPECT_EQ(sling->slingShootState, SlingshotState::UserPulling);
  EXPECT_EQ(ball->getComponent<CircleCollider>()->radius(), GameVariables::BirdColliderRadiusZero);
  EXPECT_TRUE(ctx.trace().linesOf("log").empty()) << "a held ball is not a content error";
}

TEST_F(LevelFixture, ThrowRaisesTheEventOnceAndCountsTheBall) {
  buildLevel();
  Global::birdCount = 2;  // two shots already taken in this level
  int raised = 0;
  sling->birdThrown.add([&] { ++raised; });
  // add returns the id that remove needs; this handler fails the test if it still runs after being
  // removed.
  int removed = sling->birdThrown.add([&] { ADD_FAILURE() << "unsubscribed handler ran"; });
  sling->birdThrown.remove(removed);

  pull({-1.5f, 0});
  // Half a second of flight, in which the event must not be raised again.
  frames(30);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(Global::birdCount, 3);
  EXPECT_FALSE(sling->slingShootLineRenderer1->enabled());
  EXPECT_FALSE(sling->slingBeltRenderer->enabled());
  EXPECT_FALSE(sling->trajectoryLineRenderer->enabled());
}

TEST_F(LevelFixture, CreationResetsTheLevelCountersAndSetsUpTheBands) {
  // Set to non-zero values before the level is built, so that the zeros below can only come from
  // its creation.
  Global::count = 4;
  Global::birdCount = 3;
  buildLevel();
  EXPECT_EQ(Global::count, 0);
  EXPECT_EQ(Global::birdCount, 0);
  EXPECT_EQ(sling->slingShootMiddleVector, (Vec3{0, 0, 0}));
  for (LineRenderer* band : {sling->slingShootLineRenderer1.get(), sling->slingShootLineRenderer2.get()}) {
    EXPECT_EQ(band->sortingLayer, SortingLayers::Foreground);
    EXPECT_EQ(band->sortingOrder, 200);
    EXPECT_NEAR(band->startColor.r, 107 / 255.0f, 1e-6f);
    EXPECT_FLOAT_EQ(band->startWidth, 0.3f);
  }
  EXPECT_EQ(sling->trajectoryLineRenderer->sortingLayer, SortingLayers::Foreground);
  EXPECT_EQ(sling->slingShootLineRenderer1->getPosition(0), (Vec3{-0.25f, 0, 0}));
  EXPECT_EQ(sling->slingShootLineRenderer2->getPosition(0), (Vec3{0.25f, 0, 0}));
}

TEST_F(LevelFixture, BandsEndJustBeyondTheBallSeenFromBehindThePouch) {
  buildLevel();
  down(pos(ball));
  moveTo({-1, 0});
  frames(1);  // the bands follow the ball a frame behind its move
  // From the point behind the pouch (0.5, 0.25) through the ball (-1, 0), 0.25 further on.
  Vec2 dir = (Vec2{-1, 0} - Vec2{0.5f, 0.25f}).normalized();
  // The direction from (0.5, 0.25) to (-1, 0) is about (-0.986, -0.164), so the end lies near
  // (-1.247, -0.041). Both bands and the belt share that point, and the belt starts at the ball
  // itself.
  Vec3 end = sling->slingShootLineRenderer1->getPosition(1);
  EXPECT_NEAR(end.x, -1 + 0.25f * dir.x, 1e-5f);
  EXPECT_NEAR(end.y, 0.25f * dir.y, 1e-5f);
  EXPECT_EQ(sling->slingShootLineRenderer2->getPosition(1), end);
  EXPECT_EQ(sling->slingBeltRenderer->getPosition(1), end);
  EXPECT_EQ(sling->slingBeltRenderer->getPosition(0), (Vec3{-1, 0, 0}));
  EXPECT_TRUE(sling->slingShootLineRenderer1->enabled());
}

TEST_F(LevelFixture, LostPanelBlocksTheSlingshot) {
  buildLevel();
  GameObject* panel = nullptr;
  {
    Context::Batch batch(ctx);
    GameObject* gmObject = ctx.createObject("GameManager");
    panel = ctx.createObject("gameFailed");
    auto* gm = gmObject->addComponent<GameManager>();
    gm->setEnabled(false);  // only its fields matter here; its phases stay out of the way
    gm->gameFailed = panel;
  }
  frames(1);
  down(pos(ball));
  EXPECT_EQ(sling->slingShootState, SlingshotState::Idle);
  panel->setActive(false);
  // Ends the press that was refused, so the next one counts as a new press on the ball.
  up();
  down(pos(ball));
  EXPECT_EQ(sling->slingShootState, SlingshotState::UserPulling);
}

// ---- the preview ----

TEST_F(LevelFixture, PreviewStartsAtTheBallAndReaches24IntervalSteps) {
  buildLevel();
  down(pos(ball));
  moveTo({-1.2f, 0});
  LineRenderer& line = *sling->trajectoryLineRenderer;
  ASSERT_TRUE(line.enabled());
  // The starting point plus 24 steps.
  ASSERT_EQ(line.positionCount(), 25);
  EXPECT_EQ(line.getPosition(0), (Vec3{pos(ball).x, pos(ball).y, 0}));

  // The pull vector is already 1.2 long and is multiplied by its length once more, which gives the
  // same 1.44 times the throw speed as the real launch.
  Vec2 v = (Vec2{0, 0} - pos(ball)) * kThrowSpeed * 1.2f;
  EXPECT_NEAR(sling->segVelocity.x, v.x, 1e-4f);
  float t = Time::fixedDeltaTime * 24 * sling->_interval;
  Vec2 g = world().gravity();
  // The last point must match free flight, start + v·t + g·t²/2, at the time of 24 intervals.
  Vec3 last = line.getPosition(24);
  EXPECT_NEAR(last.x, pos(ball).x + v.x * t + 0.5f * g.x * t * t, 1e-4f);
  EXPECT_NEAR(last.y, pos(ball).y + v.y * t + 0.5f * g.y * t * t, 1e-4f);
  EXPECT_LT(last.y, 0) << "gravity bends the preview down";
}

TEST_F(LevelFixture, DotModeMakesDotsOncePerPullHidesTheFirstAndClearsThemAtTheThrow) {
  // Registered before the pull, because the sling creates its dots by this template name.
  ctx.registerTemplate("dot", [](Context& c, Transform* parent) { return c.createObject("dot", parent); });
  buildLevel();
  sling->oldLine = false;
  sling->_dot = "dot";
  down(pos(ball));
  moveTo({-1.2f, 0});
  ASSERT_EQ(sling->spots.size(), 25u);
  // A copy of the references, so the same dots can be compared after the next move and tested for
  // null after the throw, when the sling has let go of its own list.
  std::vector<Ref<GameObject>> first = sling->spots;
  EXPECT_FALSE(first[0]->activeSelf());
  for (size_t i = 1; i < first.size(); ++i) EXPECT_TRUE(first[i]->activeSelf()) << i;
  EXPECT_NEAR(first[1]->transform().localScale().x, 0.29f, 1e-6f);
  // The two checked sizes fit a shrink of 0.01 per dot: 0.29 - 23 × 0.01 = 0.06.
  EXPECT_NEAR(first[24]->transform().localScale().x, 0.06f, 1e-6f);

  moveTo({-1.4f, 0.1f});
  EXPECT_TRUE(sling->spots == first) << "dots are made once per pull";
  // The first dot stays hidden but is still moved along with the ball.
  EXPECT_EQ(first[0]->transform().position(), (Vec3{pos(ball).x, pos(ball).y, 0}));
  int dots = 0;
  for (auto& go : ctx.objects()) dots += go->name() == "dot";
  EXPECT_EQ(dots, 25);

  up();
  for (auto& dot : first) EXPECT_TRUE(dot == nullptr);
  EXPECT_FALSE(sling->created);
}

TEST_F(LevelFixture, ClearDotsWithoutDotsDoesNothing) {
  buildLevel();
  sling->oldLine = false;
  sling->ClearDots();
  EXPECT_TRUE(sling->spots.empty());
  EXPECT_FALSE(sling->created);
}

// ---- the pull sound ----

struct PullSoundCase {
  const char* name;
  // At 60 frames per second this times 60 is the pointer speed, so 2.5 means 150 pixels per
  // second.
  float pixelsPerFrame;
  bool soundOn;
  int expected;
};
void PrintTo(const PullSoundCase& c, std::ostream* os) { *os << c.name; }

class PullSound : public LevelFixture, public ::testing::WithParamInterface<PullSoundCase> {};

TEST_P(PullSound, PlaysOncePerPullAboveTheSpeedThreshold) {
  const PullSoundCase& c = GetParam();
  buildLevel();
  withSound(c.soundOn);
  ctx.trace().clearCaptured();
  // Events are queued by hand with one frame after each, so the drag has a known speed in pixels
  // per second.
  InputEvent e;
  e.kind = InputEvent::Kind::PointerDown;
  e.screen = screenOf(pos(ball));
  ctx.input().queueEvent(e);
  frames(1);
  Vec2 at = e.screen;
  for (int i = 0; i < 6; ++i) {  // a steady drag, one step per 1/60 s frame
    at.x -= c.pixelsPerFrame;
    InputEvent m;
    m.kind = InputEvent::Kind::PointerMove;
    m.screen = at;
    ctx.input().queueEvent(m);
    frames(1);
  }
  EXPECT_EQ(soundsOf("SlingPull"), c.expected);
  if (c.expected) {
    EXPECT_FLOAT_EQ(AudioManager::Instance(ctx)->SlingPull->pitch, 1.5f);
  }
}

// The threshold lies between 150 and 180 pixels per second. All six steps of a fast drag are above
// it, yet only one sound may come.
INSTANTIATE_TEST_SUITE_P(Speeds, PullSound,
                         ::testing::Values(PullSoundCase{"at_150_px_per_s_silent", 2.5f, true, 0},
                                           PullSoundCase{"at_180_px_per_s_once", 3, true, 1},
                                           PullSoundCase{"fast_once", 20, true, 1},
                                           PullSoundCase{"fast_but_sound_off", 20, false, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelFixture, PullSoundComesAgainOnTheNextThrownPull) {
  buildLevel();
  withSound();
  auto fastPull = [&] {
    down(pos(ball));
    moveTo({-1.5f, 0});
    moveTo({-1.5f, 0.5f});
    up();
  };
  fastPull();
  EXPECT_EQ(soundsOf("SlingPull"), 1);
  // The controller hands over the next ball.
  sling->birdToThrow = secondBall;
  // The next ball must have its collider switched on before a press can find it, and the sling
  // must be Idle to accept a grab.
  secondBall->getComponent<CircleCollider>()->setEnabled(true);
  sling->slingShootState = SlingshotState::Idle;
  frames(1);
  // The pull helpers aim at the fixture's ball, so it has to point to the new one.
  ball = secondBall;
  fastPull();
  EXPECT_EQ(soundsOf("SlingPull"), 2);
}

// ---- the throw effect ----

TEST_F(LevelFixture, ThrowEffectStandsAtTheBallIndexPlaceAndEmits) {
  buildLevel();
  GameObject* fx = nullptr;
  GameManager* gm = nullptr;
  {
    Context::Batch batch(ctx);
    fx = ctx.createObject("BirdAnimations");
    // Starts far from the expected place, so the move made by the throw is visible.
    fx->transform().setLocalPosition({9, 9, 0});
    // With no play on awake, the single particle counted at the end can only come from the throw.
    fx->addComponent<ParticleSystem>()->playOnAwake = false;
    fx->addComponent<BirdAnimations>();
    gm = ctx.createObject("GameManager")->addComponent<GameManager>();
    gm->setEnabled(false);  // only its fields matter here; its phases stay out of the way
  }
  frames(1);
  gm->currentBirdIndex = 2;
  pull({-1.5f, 0});
  EXPECT_EQ(fx->transform().localPosition(), (Vec3{-2, 2, 0}));
  EXPECT_EQ(fx->getComponent<ParticleSystem>()->particleCount(), 1);
}

}  // namespace
}  // namespace level_test
