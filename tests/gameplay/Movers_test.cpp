// Moving platforms and scenery: ping-pong planks that turn at each end, loop movers that jump
// back to their start, clouds that wrap, bottles that set off at their times, and a moving
// plank that carries what stands on it.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "gameplay/MoveLeftandRight.h"
#include "gameplay/MovePlanks11.h"
#include "gameplay/MoveUpandDown.h"
#include "gameplay/cBigMove.h"
#include "gameplay/cSmall1Move.h"
#include "gameplay/cSmallMove.h"
#include "gameplay/moveClouds.h"
#include "gameplay/moveClouds1.h"
#include "gameplay/moveToRight.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

using engine::GameObject;
using engine::Transform;
using engine::Vec3;

namespace {

// Movers work in their parent's space; a layout that is shifted and scaled catches a mover that
// mixes world and local positions.
struct MoverScene {
  engine::Context ctx;
  GameObject* layout = nullptr;

  MoverScene() {
    resetProcessState();
    ctx.log().setEcho(false);
    // With this offset and scale the local point (1, 0) is (7, -2) in the world, so mixing the two
    // spaces gives positions that are plainly off.
    layout = ctx.createObject("layout");
    layout->transform().setLocalPosition({5, -2, 0});
    layout->transform().setLocalScale({2, 2, 1});
  }
  // A marker or a moved object under the layout.
  Transform* object(const char* name, Vec3 local) {
    GameObject* go = ctx.createObject(name, &layout->transform());
    go->transform().setLocalPosition(local);
    return &go->transform();
  }
  void frames(int n = 1) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
};

// Progress of a point along a line: 0 at the first end, 1 at the second, below 0 or above 1
// outside them. Sideways distance and z are ignored, and the ends must differ in x or y. With ends
// at x = 2 and x = 0, a point at x = 3 gives -0.5.
float along(Vec3 p, Vec3 from, Vec3 to) {
  Vec3 d = to - from;
  return ((p.x - from.x) * d.x + (p.y - from.y) * d.y) / (d.x * d.x + d.y * d.y);
}

// ---------------------------------------------------------------- ping-pong

enum class PingPong { LeftAndRight, UpAndDown, Planks };

// The ends are local positions. For the two movers that are only given a B marker, the second end
// must equal the start, because that is where they turn back.
struct PingPongCase {
  const char* name;
  PingPong kind;
  float speed;
  Vec3 start;
  Vec3 first;        // the end it travels to first (B)
  Vec3 second;       // the end it turns to (A, or C for the planks)
  bool landsOnEnds;  // the last step before each end overshoots it, so the turn is on the end
};
void PrintTo(const PingPongCase& c, std::ostream* os) { *os << c.name; }
struct PingPongMovers : ::testing::TestWithParam<PingPongCase> {};

TEST_P(PingPongMovers, TurnsAtEachEndInTurn) {
  const PingPongCase& c = GetParam();
  MoverScene s;
  Transform* moved = s.object("plank", c.start);
  {
    // The mover and its markers are made inside one batch, so all of its fields are filled by the
    // time the batch closes and the first frame runs.
    engine::Context::Batch batch(s.ctx);
    switch (c.kind) {
      case PingPong::LeftAndRight: {
        auto* m = s.layout->addComponent<MoveLeftandRight>();
        m->speed = c.speed;
        m->childTransf = moved;
        m->transfB = s.object("B", c.first);
        break;
      }
      case PingPong::UpAndDown: {
        auto* m = s.layout->addComponent<MoveUpandDown>();
        m->speed = c.speed;
        m->childTransf = moved;
        m->transfB = s.object("B", c.first);
        break;
      }
      case PingPong::Planks: {
        auto* m = s.layout->addComponent<MovePlanks11>();
        m->speed = c.speed;
        m->positionA = moved;
        m->positionB = s.object("B", c.first);
        m->positionC = s.object("C", c.second);
        break;
      }
    }
  }

  // Turns are where the travel along the line between the ends changes direction.
  std::vector<Vec3> turns;
  Vec3 previous = moved->localPosition();
  // The first direction is towards B, whatever side the plank starts on: 1 - 0 from the second
  // end, 1 + 0.5 for a plank starting half a swing beyond C.
  float lastDirection = along(c.first, c.second, c.first) - along(c.start, c.second, c.first);
  for (int frame = 0; frame < 60 * 8; ++frame) {
    s.frames();
    Vec3 p = moved->localPosition();
    float t = along(p, c.second, c.first);
    // The lower bound is the second end, or the start when that lies beyond it, as with the plank
    // at x = 3.
    EXPECT_GE(t, std::min(0.0f, along(c.start, c.second, c.first)) - 1e-4f) << "frame " << frame;
    EXPECT_LE(t, 1 + 1e-4f) << "never past the first end, frame " << frame;
    float direction = t - along(previous, c.second, c.first);
    // A change of sign means the previous position was the turning point. A frame without movement
    // gives a product of 0, so it is no turn and leaves the remembered direction alone.
    if (direction * lastDirection < 0) turns.push_back(previous);
    if (direction != 0) lastDirection = direction;
    previous = p;
  }

  ASSERT_GE(turns.size(), 4u);
  // The mover heads for B first, so turns with an even index belong to B and the odd ones to the
  // other end. Two turns on the same end in a row would fail here.
  for (size_t i = 0; i < turns.size(); ++i) {
    Vec3 end = i % 2 == 0 ? c.first : c.second;
    EXPECT_LE(Vec3::distance(turns[i], end), movers::kArrivalDistance + 1e-4f) << "turn " << i;
    // Steps that overshoot must be cut to the end itself, so here the turn is compared exactly
    // instead of within the arrival distance.
    if (c.landsOnEnds) {
      EXPECT_EQ(turns[i], end) << "turn " << i;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, PingPongMovers,
    ::testing::Values(
        // 0.04 per frame: the last step before each end stops 0.08 short of it, within reach.
        PingPongCase{
            "LeftAndRightTurnsShortOfTheEnd", PingPong::LeftAndRight, 2.4f, {0, 0, 0}, {1, 0, 0}, {0, 0, 0}, false},
        // 0.3 per frame over 1.05: 0.9 is still 0.15 away, so the next step lands on the end.
        PingPongCase{
            "LeftAndRightLandsOnTheEnd", PingPong::LeftAndRight, 18, {0, 0, 0}, {1.05f, 0, 0}, {0, 0, 0}, true},
        PingPongCase{"UpAndDown", PingPong::UpAndDown, 2.4f, {1, 0, 0}, {1, 2, 0}, {1, 0, 0}, false},
        PingPongCase{"UpAndDownLandsOnTheEnd", PingPong::UpAndDown, 18, {1, 0, 0}, {1, 1.05f, 0}, {1, 0, 0}, true},
        // Starts beyond C: passes C on its way to B, then swings between B and C.
        PingPongCase{"PlanksFromOutsideTheSwing", PingPong::Planks, 2.4f, {3, 0, 0}, {0, 0, 0}, {2, 0, 0}, false},
        PingPongCase{"PlanksLandOnTheEnds", PingPong::Planks, 18, {2.05f, 0, 0}, {0, 0, 0}, {1.05f, 0, 0}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PingPongMovers, PlanksNeverReturnToWhereTheyStarted) {
  MoverScene s;
  Transform* moved = s.object("plank", {-3, 0, 0});
  // The batch ends when the lambda returns, so the starting position has already been taken over
  // when it is checked below, before any frame has run.
  auto* m = [&] {
    engine::Context::Batch batch(s.ctx);
    auto* c = s.layout->addComponent<MovePlanks11>();
    c->speed = 6;
    c->positionA = moved;
    c->positionB = s.object("B", {0, 0, 0});
    c->positionC = s.object("C", {1, 0, 0});
    return c;
  }();
  EXPECT_EQ(m->posA, Vec3(-3, 0, 0));
  s.frames(60 * 4);
  // Starting at -3, the plank passes B at 0 and should then stay between 0 and 1. A mover that
  // swung back to A would be found on the negative side.
  EXPECT_GE(moved->localPosition().x, -1e-4f);
}

TEST(PingPongMovers, StandStillAtSpeedZeroAndWhileTheGameIsPaused) {
  MoverScene s;
  Transform* moved = s.object("plank", {0, 0, 0});
  // Speed is left at its default here, and the first 30 frames show that this default means
  // standing still.
  auto* m = [&] {
    engine::Context::Batch batch(s.ctx);
    auto* c = s.layout->addComponent<MoveLeftandRight>();
    c->childTransf = moved;
    c->transfB = s.object("B", {3, 0, 0});
    return c;
  }();
  s.frames(30);
  EXPECT_EQ(moved->localPosition(), Vec3(0, 0, 0)) << "speed 0";
  m->speed = 6;
  s.ctx.setTimeScale(0);
  s.frames(30);
  EXPECT_EQ(moved->localPosition(), Vec3(0, 0, 0)) << "time scale 0";
  s.ctx.setTimeScale(1);
  s.frames();
  // One frame at speed 6 is 0.1. The 30 paused frames must not be caught up, or the step would be
  // larger.
  EXPECT_NEAR(moved->localPosition().x, 0.1f, 1e-5);
}

// ---------------------------------------------------------------- loops

enum class Loop { BigMove, Small1Move, Clouds, SmallMove };

// One loop mover and its route, in local positions. Only cSmallMove is given a marker for its
// restart; for the other kinds the restart has to repeat the start, since they return there by
// themselves.
struct LoopCase {
  const char* name;
  Loop kind;
  float speed;
  Vec3 start;
  Vec3 end;
  Vec3 restart;  // where every pass after the first begins
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }
struct LoopMovers : ::testing::TestWithParam<LoopCase> {};

// Fills the three fields the loop movers have in common by name. Being a template, it needs no
// shared base class, only those names.
template <class T>
void setUpLoop(MoverScene& s, T* m, const LoopCase& c, Transform* moved) {
  m->speed = c.speed;
  m->childTransf = moved;
  m->transfB = s.object("B", c.end);
}

GameObject* addLoop(MoverScene& s, const LoopCase& c, Transform* moved) {
  // The batch lasts until the function returns, so the restart marker set after the common fields
  // is still in place before the mover's first frame.
  engine::Context::Batch batch(s.ctx);
  switch (c.kind) {
    case Loop::BigMove:
      setUpLoop(s, s.layout->addComponent<cBigMove>(), c, moved);
      break;
    case Loop::Small1Move:
      setUpLoop(s, s.layout->addComponent<cSmall1Move>(), c, moved);
      break;
    case Loop::Clouds:
      setUpLoop(s, s.layout->addComponent<moveClouds>(), c, moved);
      break;
    case Loop::SmallMove: {
      auto* m = s.layout->addComponent<cSmallMove>();
      setUpLoop(s, m, c, moved);
      m->nextLoopObj = s.object("restart", c.restart);
      break;
    }
  }
  return s.layout;
}

TEST_P(LoopMovers, TravelToTheEndAndStartOver) {
  const LoopCase& c = GetParam();
  MoverScene s;
  Transform* moved = s.object("cloud", c.start);
  addLoop(s, c, moved);

  // Frames in which the object jumped back. The list also tells which pass is running: while it is
  // empty, progress is measured from the start, afterwards from the restart point.
  std::vector<int> jumps;
  Vec3 previous = moved->localPosition();
  for (int frame = 0; frame < 60 * 10; ++frame) {
    s.frames();
    Vec3 p = moved->localPosition();
    Vec3 from = jumps.empty() ? c.start : c.restart;
    // Progress along the route only falls when the object starts over. For the mover that restarts
    // elsewhere, going from near x = 4 to x = -2 on a route that began at 1 takes it from about 1
    // to -1.
    if (along(p, from, c.end) < along(previous, from, c.end)) {
      // A jump back: from within reach of the end straight onto the restart point.
      EXPECT_LE(Vec3::distance(previous, c.end), movers::kArrivalDistance + std::abs(c.speed) / 60 + 1e-4f);
      // The comparison is exact: a jump must not carry over what was left of the step.
      EXPECT_EQ(p, c.restart) << "frame " << frame;
      jumps.push_back(frame);
    } else {
      EXPECT_LE(along(p, from, c.end), 1 + 1e-4f) << "never past the end, frame " << frame;
      // Arrival and jump belong to the same frame, so no frame may end with the object resting
      // within reach of the end.
      EXPECT_GT(Vec3::distance(p, c.end), movers::kArrivalDistance) << "reaching the end means starting over";
    }
    previous = p;
  }
  // The slowest route here is 4 units at 2.4 a second, about 1.7 s a pass, or 2.5 s for later
  // passes of the mover that restarts at -2, so ten seconds leave ample room for two jumps.
  ASSERT_GE(jumps.size(), 2u);
}

INSTANTIATE_TEST_SUITE_P(
    Gameplay, LoopMovers,
    ::testing::Values(LoopCase{"BigMove", Loop::BigMove, 2.4f, {0, 0, 0}, {4, 0, 0}, {0, 0, 0}},
                      LoopCase{"Small1Move", Loop::Small1Move, 2, {0, 1, 0}, {3, -1, 0}, {0, 1, 0}},
                      LoopCase{"Clouds", Loop::Clouds, 5, {-6, 3, 1}, {6, 3, 1}, {-6, 3, 1}},
                      LoopCase{"SmallMoveRestartsElsewhere", Loop::SmallMove, 2.4f, {1, 0, 0}, {4, 0, 0}, {-2, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(LoopMovers, StartedWithinReachOfTheEndJumpsInTheFirstFrame) {
  MoverScene s;
  Transform* moved = s.object("cloud", {3.95f, 0, 0});
  // The start in this case is not used; the object was placed by hand at 3.95, which is 0.05 from
  // the end.
  addLoop(s, LoopCase{"", Loop::SmallMove, 1, {}, {4, 0, 0}, {-2, 0, 0}}, moved);
  s.frames();
  EXPECT_EQ(moved->localPosition(), Vec3(-2, 0, 0));
}

TEST(LoopMovers, StandStillAtSpeedZero) {
  MoverScene s;
  Transform* moved = s.object("cloud", {0, 0, 0});
  addLoop(s, LoopCase{"", Loop::Clouds, 0, {}, {4, 0, 0}, {}}, moved);
  s.frames(60);
  EXPECT_EQ(moved->localPosition(), Vec3(0, 0, 0));
}

TEST(Clouds, APairDriftsToOneMarkerAndEachWrapsToItsOwnStart) {
  MoverScene s;
  Transform* big = s.object("cloudBig", {0, 2, 0});
  Transform* small = s.object("cloudSmall", {3, 1, 0});
  {
    engine::Context::Batch batch(s.ctx);
    auto* m = s.layout->addComponent<moveClouds1>();
    m->speed = 2.4f;
    m->childTransf = big;
    m->cloudSmall = small;
    m->transfB = s.object("B", {6, 2, 0});
  }
  // The marker lies to the right of both clouds, so a falling x can only mean a wrap.
  int bigWraps = 0, smallWraps = 0;
  Vec3 bigBefore = big->localPosition(), smallBefore = small->localPosition();
  for (int frame = 0; frame < 60 * 6; ++frame) {
    s.frames();
    Vec3 b = big->localPosition(), sm = small->localPosition();
    if (b.x < bigBefore.x) {
      EXPECT_EQ(b, Vec3(0, 2, 0));
      ++bigWraps;
    }
    if (sm.x < smallBefore.x) {
      EXPECT_EQ(sm, Vec3(3, 1, 0));
      ++smallWraps;
    }
    bigBefore = b;
    smallBefore = sm;
  }
  // 6 and about 3.2 units away at 2.4 units a second, over six seconds.
  EXPECT_EQ(bigWraps, 2);
  // The small cloud needs about 1.3 s a pass and wraps near 1.3, 2.6, 3.9 and 5.3 s; the big one
  // needs about 2.5 s and wraps twice.
  EXPECT_EQ(smallWraps, 4);
}

// ---------------------------------------------------------------- bottles that set off

struct SlideScene : MoverScene {
  // The bottles start at x = -4, -3, -2 and -1, so they have 10, 9, 8 and 7 units to go to the
  // target at 6.
  Transform* bottles[4] = {};
  moveToRight* mover = nullptr;

  explicit SlideScene(int framesBefore = 30) {
    for (int i = 0; i < 4; ++i) bottles[i] = object(("bottle" + std::to_string(i + 1)).c_str(), {-4.0f + i, 0, 0});
    frames(framesBefore);  // the clock counts from the mover's creation, not the level's
    engine::Context::Batch batch(ctx);
    mover = layout->addComponent<moveToRight>();
    mover->speed = 1;
    mover->bottle1 = bottles[0];
    mover->bottle2 = bottles[1];
    mover->bottle3 = bottles[2];
    mover->bottle4 = bottles[3];
    mover->targetPosObj = object("target", {6, 0, 0});
  }
  // Exact comparison with the starting place: even the first small step counts as having set off.
  bool moved(int i) const { return bottles[i]->localPosition() != Vec3(-4.0f + i, 0, 0); }
};

struct StartCase {
  int bottle;      // 0-based
  int startFrame;  // frames after creation that reach the start time exactly
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << "bottle" << c.bottle + 1; }
struct BottleStarts : ::testing::TestWithParam<StartCase> {};

// Checks both sides of a start time. At the exact frame only the earlier bottles have moved; one
// frame later this bottle has too, while later ones still wait.
TEST_P(BottleStarts, SetOffJustAfterTheirTimeNotOnIt) {
  const StartCase& c = GetParam();
  SlideScene s;
  s.frames(c.startFrame);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.moved(i), i < c.bottle) << "bottle" << i + 1 << " at its time";
  s.frames();
  for (int i = 0; i < 4; ++i) EXPECT_EQ(s.moved(i), i <= c.bottle) << "bottle" << i + 1 << " just after";
}

// At 60 frames a second these are 2, 10, 18 and 24 seconds after the mover was created.
INSTANTIATE_TEST_SUITE_P(Gameplay, BottleStarts,
                         ::testing::Values(StartCase{0, 120}, StartCase{1, 600}, StartCase{2, 1080},
                                           StartCase{3, 1440}));

TEST(BottleSlide, APausedLevelHoldsTheStartBack) {
  SlideScene s;
  s.ctx.setTimeScale(0);
  // These 60 frames pass with no game time, so the full 120 are still needed afterwards to reach
  // the first bottle's 2 s.
  s.frames(60);
  s.ctx.setTimeScale(1);
  s.frames(120);
  EXPECT_FALSE(s.moved(0));
  s.frames();
  EXPECT_TRUE(s.moved(0));
}

TEST(BottleSlide, ReachesTheTargetAndStaysWhileShatteredBottlesAreLeftOut) {
  SlideScene s;
  // The second bottle goes before any start time, and the mover must carry on with the other
  // three.
  s.ctx.destroy(&s.bottles[1]->gameObject());
  s.frames(60 * 30);
  // After 30 s the first bottle arrived at about 12 s and the third at about 26 s. Both must rest
  // exactly on the target, with no loop back.
  EXPECT_EQ(s.bottles[0]->localPosition(), Vec3(6, 0, 0));
  EXPECT_EQ(s.bottles[2]->localPosition(), Vec3(6, 0, 0));
  // bottle4 set off at 24 s, 7 units away at 1 unit a second.
  EXPECT_NEAR(s.bottles[3]->localPosition().x, 5, 0.05f);
  // The last bottle has 1 unit left at this point, so two more seconds bring it in.
  s.frames(60 * 2);
  EXPECT_EQ(s.bottles[3]->localPosition(), Vec3(6, 0, 0));
  EXPECT_EQ(s.bottles[0]->localPosition(), Vec3(6, 0, 0));
}

// ---------------------------------------------------------------- carrying

TEST(MovingPlatform, CarriesTheBottleStandingOnIt) {
  engine::Context ctx;
  ctx.log().setEcho(false);
  ctx.service<engine::PhysicsWorld>().setGravity({0, -9.81f});
  GameObject *plank = nullptr, *bottle = nullptr;
  {
    engine::Context::Batch batch(ctx);
    GameObject* layout = ctx.createObject("layout");
    plank = ctx.createObject("plank", &layout->transform());
    plank->addComponent<engine::Rigidbody>(engine::BodyType::Kinematic);
    // The plank's top is at y = 0.25, and a bottle of height 1 centred at 0.75 has its foot just
    // there, so it starts out standing instead of dropping.
    plank->addComponent<engine::BoxCollider>(engine::Vec2{4, 0.5f});
    GameObject* end = ctx.createObject("B", &layout->transform());
    end->transform().setLocalPosition({3, 0, 0});
    auto* mover = layout->addComponent<MoveLeftandRight>();
    // Half a second of settling and two of measuring make 2.5 units, short of the end at 3, so no
    // turn falls into the measurement.
    mover->speed = 1;
    mover->childTransf = &plank->transform();
    mover->transfB = &end->transform();

    // The bottle has no parent, so moving the layout or the plank's transform cannot take it
    // along; only contact with the plank can.
    bottle = ctx.createObject("bottle");
    bottle->transform().setPosition({0, 0.75f, 0});
    bottle->addComponent<engine::Rigidbody>();
    auto* shape = bottle->addComponent<engine::BoxCollider>(engine::Vec2{0.4f, 1});
    shape->setFriction(0.8f);
  }
  for (int i = 0; i < 30; ++i) ctx.runFrame(1.0f / 60);  // settle
  // The plank has been moving since the first frame. Measuring from here leaves out the moment in
  // which the bottle picks up speed from rest.
  float plankBefore = plank->transform().position().x, bottleBefore = bottle->transform().position().x;
  for (int i = 0; i < 120; ++i) ctx.runFrame(1.0f / 60);
  float plankTravel = plank->transform().position().x - plankBefore;
  float bottleTravel = bottle->transform().position().x - bottleBefore;
  EXPECT_NEAR(plankTravel, 2, 0.02f);
  EXPECT_NEAR(bottleTravel, plankTravel, 0.1f) << "the bottle rides along";
  EXPECT_NEAR(bottle->transform().position().y, 0.75f, 0.05f) << "still standing on the plank";
}

}  // namespace
