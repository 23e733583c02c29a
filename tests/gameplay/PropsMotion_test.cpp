// Hanging boxes, the removal zone, the carrier platform, the pendulum and the spinners.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <ostream>

#include "PropsScene.h"
#include "gameplay/Destroyer.h"
#include "gameplay/OnCollision.h"
#include "gameplay/Rotate.h"
#include "gameplay/Rotate2.h"
#include "gameplay/boxFall.h"
#include "gameplay/swingscript.h"
#include "platform/engine/Joint.h"

namespace props_test {
namespace {

// ---- boxFall: seven boxes let go one by one ----

class BoxFallFixture : public PropsScene {
 protected:
  // Index k holds the object named "box" plus k + 1, so boxes[2] is box3. Pointers are plain, so a
  // test that destroys a box must not look at its entry afterwards.
  std::array<GameObject*, 7> boxes{};
  boxFall* row = nullptr;

  // The row is created at game time `createdAt` (frames run until then first).
  void build(double createdAt = 0) {
    // Running the clock forward before anything exists gives the row a non-zero creation time,
    // which its release moments are counted from.
    seconds(createdAt);
    for (int k = 0; k < 7; ++k)
      boxes[static_cast<size_t>(k)] =
          box("box" + std::to_string(k + 1), {static_cast<float>(2 * k), 5}, {0.8f, 0.8f}, BodyType::Dynamic,
              "Untagged", [](GameObject& g) { g.getComponent<Rigidbody>()->setGravityScale(0); });
    // The batch stays open until build returns, so all seven references are filled in before it
    // closes.
    Context::Batch batch(ctx);
    row = ctx.createObject("boxFall")->addComponent<boxFall>();
    // Pointers to the seven separate fields let one loop fill them by index. Their order has to
    // match boxes and kReleaseAfter, or a box would be checked against another one's moment.
    std::array<Ref<Transform>*, 7> fields = {&row->box1, &row->box2, &row->box3, &row->box4,
                                             &row->box5, &row->box6, &row->box7};
    for (size_t k = 0; k < 7; ++k) *fields[k] = &boxes[k]->transform();
  }
  // build sets the gravity scale to 0 and a release makes it 1, so an exact float comparison is
  // enough. boxes[k] must still exist.
  bool released(size_t k) const { return boxes[k]->getComponent<Rigidbody>()->gravityScale() == 1.0f; }
  // Game time of the first frame after which each box was let go.
  std::array<double, 7> releaseTimes(int limitFrames) {
    // -1 marks a box that was not let go within the limit; game time starts at 0, so it can't be
    // mistaken for a real release.
    std::array<double, 7> at{};
    at.fill(-1);
    for (int i = 0; i < limitFrames; ++i) {
      frames(1);
      // The test for a negative entry keeps the first release time, since a released box goes on
      // reporting true in later frames.
      for (size_t k = 0; k < 7; ++k)
        if (at[k] < 0 && released(k)) at[k] = ctx.time().time;
    }
    return at;
  }
};

TEST_F(BoxFallFixture, ReleasesStrictlyAfterEachMoment) {
  build();
  EXPECT_DOUBLE_EQ(row->time, 0);
  // 29 s at 60 frames per second, enough to pass the last moment; a box still waiting would leave
  // -1 and fail the check below.
  const std::array<double, 7> at = releaseTimes(60 * 29);
  for (size_t k = 0; k < 7; ++k) {
    // The first moment is 3.5 s, so box1 is expected at about 3.5167 s. The tolerance of 1e-4 is
    // far below a frame's 0.0167 s, so a release one frame early or late fails.
    const double due = boxFall::kReleaseAfter[k];
    // The frame landing on the moment itself lets nothing go; the next one does.
    EXPECT_NEAR(at[k], due + 1.0 / 60, 1e-4) << "box" << k + 1;
  }
  // box1 starts at y = 5 and has some 25 s to fall, so this loose bound shows that the new gravity
  // scale really moves the body.
  EXPECT_LT(boxes[0]->transform().position().y, -100.0f) << "box1 really fell";
}

TEST_F(BoxFallFixture, ExactlyAtTheMomentNothingYet) {
  build();
  frames(210);  // 3.5 s
  // A fatal check, because the two results that follow mean something only if the clock stands on
  // the moment itself.
  ASSERT_NEAR(ctx.time().time, 3.5, 1e-5);
  EXPECT_FALSE(released(0));
  frames(1);
  EXPECT_TRUE(released(0));
  EXPECT_FALSE(released(1));
  // The scene's gravity scale of a waiting box is left alone: it hangs.
  EXPECT_FLOAT_EQ(boxes[1]->transform().position().y, 5.0f);
}

TEST_F(BoxFallFixture, CountsFromItsOwnCreation) {
  build(2.0);
  EXPECT_NEAR(row->time, 2.0, 1e-5);
  // Seven more seconds take the clock from 2 s to 9 s: past box1 at 2 + 3.5 = 5.5 s, short of
  // box2, whose entry therefore stays at -1.
  const std::array<double, 7> at = releaseTimes(60 * 7);
  EXPECT_NEAR(at[0], 5.5 + 1.0 / 60, 1e-4);
  EXPECT_LT(at[1], 0) << "box2 waits until 10 s";
}

TEST_F(BoxFallFixture, PauseDelaysTheReleases) {
  build();
  frames(60);
  ctx.setTimeScale(0);
  frames(180);  // three seconds of a paused game
  EXPECT_FALSE(released(0));
  ctx.setTimeScale(1);
  // 60 + 149 = 209 unpaused frames give 3.4833 s; the two after that give 211, or 3.5167 s, just
  // past the moment. Had paused frames counted, box1 would have gone long before.
  frames(149);  // 3.4833 s of game time
  EXPECT_FALSE(released(0));
  frames(2);
  EXPECT_TRUE(released(0));
  // The frame counter, unlike game time, goes on during the pause: 391 frames in all.
  EXPECT_EQ(ctx.time().frameCount, 60 + 180 + 151);
}

TEST_F(BoxFallFixture, MissingAndDestroyedBoxesAreSkipped) {
  build();
  // Two ways for a reference to lead nowhere: box3 still exists but is cleared from the row, while
  // box5 stays in the row and is itself destroyed.
  row->box3.reset();
  ctx.destroy(boxes[4]);
  frames(1);
  frames(60 * 29);
  // Index 4 is left out because released would follow a pointer to the destroyed box; index 2 is
  // checked separately below.
  for (size_t k : {0u, 1u, 3u, 5u, 6u}) EXPECT_TRUE(released(k)) << "box" << k + 1;
  EXPECT_FALSE(released(2)) << "not in the row";
}

// ---- Destroyer: the removal zone ----

struct ZoneCase {
  // Also used as the test's name suffix, so it must be unique in the list and made of characters
  // that a test name allows.
  const char* tag;
  bool removed;
};
// GoogleTest finds this overload by argument type and prints the tag in place of the struct's raw
// bytes.
void PrintTo(const ZoneCase& c, std::ostream* os) { *os << c.tag; }

class DestroyerFixture : public PropsScene {
 protected:
  // A wide trigger zone from y = -3 to y = -1.
  void zone() {
    Context::Batch batch(ctx);
    GameObject* z = ctx.createObject("Destroyer");
    z->transform().setPosition({0, -2});
    // A trigger reports overlaps without holding bodies up, so a box that isn't removed sinks on
    // through the zone.
    z->addComponent<BoxCollider>(Vec2{20, 2})->setIsTrigger(true);
    z->addComponent<Destroyer>();
  }
};

class DestroyerTags : public DestroyerFixture, public ::testing::WithParamInterface<ZoneCase> {};

TEST_P(DestroyerTags, RemovesBallsBottlesAndPlanksOnly) {
  zone();
  box("faller", {0, 0}, {0.5f, 0.5f}, BodyType::Dynamic, GetParam().tag);
  // Ends in either of two ways: the box is gone, or its centre has passed the middle of the zone
  // and it was spared. It is looked up by name on every check, as a kept pointer would be stale
  // after removal.
  ASSERT_TRUE(runUntil([&] { return !object("faller") || object("faller")->transform().position().y < -2; }, 60));
  EXPECT_EQ(object("faller") == nullptr, GetParam().removed);
  if (GetParam().removed) {
    // The box's lower edge starts at y = -0.25 and has 0.75 to fall before it meets the zone, so a
    // removal right at the start would be caught here.
    EXPECT_GT(ctx.time().time, 0.2) << "only once it fell in";
  }
}

// "Pig" and "pig" differ only in case and expect opposite results, which pins the tag comparison
// as case-sensitive.
INSTANTIATE_TEST_SUITE_P(Destroyer, DestroyerTags,
                         ::testing::Values(ZoneCase{"Bird", true}, ZoneCase{"Pig", true}, ZoneCase{"Brick", true},
                                           ZoneCase{"pig", false}, ZoneCase{"ground", false},
                                           ZoneCase{"Untagged", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

// A bottle falling through the zone onto the ground below: with the zone it is gone and never
// counted; without it, the same fall counts (so the scene really would have counted it).
TEST_F(DestroyerFixture, BottleTakenOutIsNeverCounted) {
  for (bool withZone : {true, false}) {
    SCOPED_TRACE(withZone ? "with the zone" : "without the zone");
    // Each pass gets its own context, so the second fall starts from a new scene and clock.
    Context c;
    c.log().setEcho(false);
    // The counters are static and outlive a context. Without this reset, and the one at the end of
    // the pass, a count from one run would show up in the next.
    resetProcessState();
    GameManager::TimerNum = 60;
    Global::target = 5;
    {
      Context::Batch batch(c);
      GameObject* g = c.createObject("ground");
      g->setTag("ground");
      // The ground lies at y = -4, below the zone's lower edge at -3, so a falling bottle meets
      // the zone first.
      g->transform().setPosition({0, -4});
      g->addComponent<EdgeCollider>()->setPoints({{-50, 0}, {50, 0}});
      if (withZone) {
        GameObject* z = c.createObject("Destroyer");
        z->transform().setPosition({0, -2});
        z->addComponent<BoxCollider>(Vec2{20, 2})->setIsTrigger(true);
        z->addComponent<Destroyer>();
      }
      GameObject* bottle = c.createObject("bottle1");
      bottle->setTag("Pig");
      bottle->addComponent<Rigidbody>(BodyType::Dynamic);
      bottle->addComponent<BoxCollider>(Vec2{0.4f, 1.0f});
      bottle->addComponent<Pig>();
    }
    for (int i = 0; i < 120; ++i) c.runFrame(1.0f / 60);
    // The lookup covers inactive objects too, so null means that the bottle was destroyed and not
    // merely switched off.
    EXPECT_EQ(c.findIncludingInactive("bottle1") == nullptr, withZone);
    EXPECT_EQ(Global::count, withZone ? 0 : 1);
    resetProcessState();
  }
}

// ---- OnCollision: the carrier platform ----

class CarrierFixture : public PropsScene {
 protected:
  GameObject* carrier = nullptr;
  OnCollision* oc = nullptr;
  void build() {
    // Kinematic, so neither gravity nor a landing bottle moves the platform.
    carrier = box("carrier", {0, 0}, {4, 0.3f}, BodyType::Kinematic, "Untagged",
                  [](GameObject& g) { g.addComponent<OnCollision>(); });
    oc = carrier->getComponent<OnCollision>();
  }
};

TEST_F(CarrierFixture, PicksUpOnlyTheFirstBottle) {
  build();
  // The flag reads the opposite way to what one might expect: true while the platform is still
  // free, false once it has taken a bottle.
  EXPECT_TRUE(oc->collisionOver);
  GameObject* crate = box("box", {-1, 2}, {0.5f, 0.5f}, BodyType::Dynamic);
  GameObject* capital = box("Bottle", {-0.5f, 2}, {0.3f, 0.8f}, BodyType::Dynamic);
  GameObject* first = box("bottle", {0.5f, 2}, {0.3f, 0.8f}, BodyType::Dynamic);
  // Same name as the first bottle, so what keeps it from being picked up is that the platform is
  // already taken.
  GameObject* second = box("bottle", {1, 2}, {0.3f, 0.8f}, BodyType::Dynamic);

  // Contacts are handed over directly and no frame runs, which fixes their order. The log count is
  // cumulative: 2 after two refusals, 4 after contact plus pick-up, 5 after the late bottle.
  oc->onCollisionEnter(contact(crate));
  oc->onCollisionEnter(contact(capital));
  EXPECT_TRUE(oc->collisionOver) << "names are compared exactly";
  EXPECT_EQ(logLines("COLLISION CO"), 2) << "one line per contact";

  oc->onCollisionEnter(contact(first));
  EXPECT_FALSE(oc->collisionOver);
  EXPECT_EQ(first->transform().parent(), &carrier->transform());
  EXPECT_EQ(logLines("COLLISION CO"), 4) << "and one more for the pick-up";

  oc->onCollisionEnter(contact(second));
  EXPECT_EQ(second->transform().parent(), nullptr);
  EXPECT_EQ(crate->transform().parent(), nullptr);
  EXPECT_EQ(capital->transform().parent(), nullptr);
  EXPECT_EQ(logLines("COLLISION CO"), 5);
}

TEST_F(CarrierFixture, BottleLandingOnItRidesAlong) {
  build();
  GameObject* bottle = box("bottle", {0, 1}, {0.3f, 0.8f}, BodyType::Dynamic);
  // Without friction the platform could only carry the bottle by holding it.
  carrier->getComponent<Collider>()->setFriction(0);
  bottle->getComponent<Collider>()->setFriction(0);
  // Here the contact comes from the physics: the bottle's lower edge starts at y = 0.6 and drops
  // to the platform's top at 0.15.
  ASSERT_TRUE(runUntil([&] { return !oc->collisionOver; }, 120));
  EXPECT_EQ(bottle->transform().parent(), &carrier->transform());
  // Taken after the pick-up, so any sideways shift during the landing stays out of the measured
  // ride.
  const float startX = bottle->transform().position().x;

  // Level movers set positions directly, a step each frame.
  for (int i = 0; i < 60; ++i) {
    // Sixty steps of 2/60 add up to 2 units.
    carrier->transform().translate({2.0f / 60, 0, 0});
    frames(1);
  }
  EXPECT_NEAR(carrier->transform().position().x, 2.0f, 1e-3f);
  // A looser tolerance than the platform's, because the bottle is still a dynamic body and may
  // shift a little as it rides.
  EXPECT_NEAR(bottle->transform().position().x - startX, 2.0f, 0.1f);
}

// ---- swingscript: the pendulum's push rule ----

struct SwingCase {
  const char* name;
  float angle;  // degrees, counter-clockwise from hanging straight down
  float omega;  // degrees per second
  // Either the threshold with the sign of omega, when Push acts, or omega unchanged.
  float omegaAfter;
};
void PrintTo(const SwingCase& c, std::ostream* os) { *os << c.name; }

class SwingFixture : public PropsScene {
 protected:
  GameObject* pendulum = nullptr;
  swingscript* swing = nullptr;
  // z of the quaternion: sin(angle / 2), so ±0.2 is about ±23 degrees.
  void build(float left = -0.2f, float right = 0.2f, float threshold = 100) {
    // The fields are set while the object is being made, since the pendulum already turns at
    // velocityThreshold when build returns. Zero gravity scale leaves no weight to disturb the
    // speed.
    pendulum = box("pendulum", {0, 0}, {0.3f, 3}, BodyType::Dynamic, "Untagged", [=](GameObject& g) {
      g.getComponent<Rigidbody>()->setGravityScale(0);
      auto* s = g.addComponent<swingscript>();
      s->leftPushRange = left;
      s->rightPushRange = right;
      s->velocityThreshold = threshold;
    });
    swing = pendulum->getComponent<swingscript>();
  }
};

class SwingPush : public SwingFixture, public ::testing::WithParamInterface<SwingCase> {};

TEST_P(SwingPush, Rule) {
  const SwingCase& c = GetParam();
  build();
  pendulum->transform().setRotation(c.angle);
  swing->body2d->setAngularVelocity(c.omega);
  // Called directly with no frame in between, so the speed read next is the work of Push alone. At
  // 10 degrees z is sin 5° = 0.087, inside 0.2, and 50 becomes 100; at 30 degrees z is 0.259,
  // outside, and 50 stays.
  swing->Push();
  EXPECT_FLOAT_EQ(swing->body2d->angularVelocity(), c.omegaAfter);
}

INSTANTIATE_TEST_SUITE_P(
    swingscript, SwingPush,
    ::testing::Values(
        SwingCase{"RightSideSlowAwayIsPushed", 10, 50, 100}, SwingCase{"RightSideFastIsLeft", 10, 150, 150},
        SwingCase{"RightSideAtThresholdIsLeft", 10, 100, 100}, SwingCase{"RightSideComingBackIsLeft", 10, -50, -50},
        SwingCase{"RightBeyondRangeIsLeft", 30, 50, 50}, SwingCase{"LeftSideSlowAwayIsPushed", -10, -50, -100},
        SwingCase{"LeftSideFastIsLeft", -10, -150, -150}, SwingCase{"LeftSideComingBackIsLeft", -10, 50, 50},
        SwingCase{"LeftBeyondRangeIsLeft", -30, -50, -50}, SwingCase{"RightAtTheBottomIsLeft", 0, 50, 50},
        SwingCase{"Resting", 0, 0, 0}, SwingCase{"AfterAFullTurnRightIsStillRight", 370, 50, 100},
        SwingCase{"AfterAFullTurnBackLeftIsStillLeft", 350, -50, -100}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SwingFixture, StartsAtTheThresholdSpeed) {
  // 75 differs from build's default of 100, so the starting speed is shown to follow the field.
  build(-0.2f, 0.2f, 75);
  EXPECT_FLOAT_EQ(swing->body2d->angularVelocity(), 75);
  EXPECT_EQ(swing->body2d.get(), pendulum->getComponent<Rigidbody>());
}

// A damped pendulum on a hinge: left alone it dies down, with the script it keeps swinging.
TEST_F(SwingFixture, KeepsSwingingOnItsHinge) {
  for (bool scripted : {false, true}) {
    SCOPED_TRACE(scripted ? "with the script" : "without it");
    Context c;
    c.log().setEcho(false);
    GameObject* p = nullptr;
    {
      Context::Batch batch(c);
      p = c.createObject("pendulum");
      auto* rb = p->addComponent<Rigidbody>(BodyType::Dynamic);
      rb->setAngularDrag(2);
      // The unscripted pendulum gets the same 60 degrees per second that the script starts with,
      // so the two runs differ in the later pushes.
      if (!scripted) rb->setAngularVelocity(60);
      p->addComponent<BoxCollider>(Vec2{0.3f, 3});
      // The bar is 3 long and centred on its origin, so this anchor hangs it by its upper end.
      p->addComponent<HingeJoint>()->setAnchor({0, 1.5f});
      if (scripted) {
        auto* s = p->addComponent<swingscript>();
        // sin(angle / 2) = 0.1 gives about 11.5 degrees, so pushes come close to the bottom of the
        // swing.
        s->leftPushRange = -0.1f;
        s->rightPushRange = 0.1f;
        s->velocityThreshold = 60;
      }
    }
    float peak = 0;
    for (int i = 0; i < 60 * 20; ++i) {
      c.runFrame(1.0f / 60);
      // Sampling covers the last 5 of 20 seconds, when drag has used up the starting speed. The
      // peak of the absolute value is kept because the speed changes sign and passes through zero
      // at both ends of a swing.
      if (i >= 60 * 15) peak = std::max(peak, std::abs(p->getComponent<Rigidbody>()->angularVelocity()));
    }
    if (scripted)
      EXPECT_GE(peak, 59.0f);
    else
      EXPECT_LT(peak, 5.0f);
  }
}

// ---- Rotate and Rotate2: spinners ----

struct SpinCase {
  const char* name;
  bool fixedSpeed;  // Rotate rather than Rotate2
  // Signed speed in degrees per second, negative for clockwise. Read for Rotate2 alone; the Rotate
  // rows carry 0 here.
  int32_t degrees;
  float timeScale;
  // Expected speed with the time scale already worked in: -180 at scale 0.5 is -90.
  float turnedPerSecond;
  bool kinematicBody;  // a spinner that hits things turns through its body
};
void PrintTo(const SpinCase& c, std::ostream* os) { *os << c.name; }

class Spinners : public PropsScene, public ::testing::WithParamInterface<SpinCase> {};

TEST_P(Spinners, TurnAboutTheirOwnAxis) {
  const SpinCase& c = GetParam();
  GameObject* spinner = nullptr;
  {
    Context::Batch batch(ctx);
    // Under a turned parent: the spin is the object's own, about its local axis.
    GameObject* holder = ctx.createObject("holder");
    // With the parent at 30 and the spinner at a local 10, its world angle is 40, so a mix-up of
    // local and world rotation shows in the result.
    holder->transform().setRotation(30);
    spinner = ctx.createObject("spinner", &holder->transform());
    spinner->transform().setLocalRotation(10);
    if (c.kinematicBody) {
      spinner->addComponent<Rigidbody>(BodyType::Kinematic);
      spinner->addComponent<BoxCollider>(Vec2{2, 0.3f});
    }
    if (c.fixedSpeed)
      spinner->addComponent<Rotate>();
    else
      spinner->addComponent<Rotate2>()->degrees = c.degrees;
  }
  ctx.setTimeScale(c.timeScale);
  frames(30);
  // Thirty frames are half a second: -180 per second leads from 10 to -80, and the fastest row,
  // -270, to -125. Every expected angle stays within ±180, so wrap-around doesn't enter the
  // comparison.
  EXPECT_NEAR(spinner->transform().localRotation(), 10 + c.turnedPerSecond * 0.5f, 1e-3f);
}

// The rows with a body repeat the full, half and zero time scales, since turning through a body
// must follow the scaled clock just as turning the transform does.
INSTANTIATE_TEST_SUITE_P(Rotate, Spinners,
                         ::testing::Values(SpinCase{"RotateHalfATurnClockwise", true, 0, 1, -180, false},
                                           SpinCase{"RotatePaused", true, 0, 0, 0, false},
                                           SpinCase{"RotateAtHalfSpeed", true, 0, 0.5f, -90, false},
                                           SpinCase{"Rotate2Counterclockwise", false, 45, 1, 45, false},
                                           SpinCase{"Rotate2Clockwise", false, -270, 1, -270, false},
                                           SpinCase{"Rotate2Still", false, 0, 1, 0, false},
                                           SpinCase{"Rotate2Paused", false, 90, 0, 0, false},
                                           SpinCase{"RotateThroughItsBody", true, 0, 1, -180, true},
                                           SpinCase{"RotateThroughItsBodyAtHalfSpeed", true, 0, 0.5f, -90, true},
                                           SpinCase{"Rotate2ThroughItsBody", false, 120, 1, 120, true},
                                           SpinCase{"Rotate2ThroughItsBodyPaused", false, 120, 0, 0, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace props_test
