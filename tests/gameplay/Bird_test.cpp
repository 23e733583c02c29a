/*
 * Follows a ball through its life: waiting, thrown, hitting things and being removed. BallFixture
 * puts one ball at the origin without gravity, and throwAt releases it at a known speed, so the
 * removal tests can rely on time and distance alone. Contacts builds on that and mostly feeds
 * hand-made collisions straight to the ball's handler, which isolates the sound and joint rules
 * from the physics. The parameterised suites combine these fixtures with case tables that sit on
 * both sides of each limit.
 */
#include <gtest/gtest.h>

#include <ostream>

#include "gameplay/Bird.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Joint.h"
#include "platform/engine/TrailRenderer.h"
#include "tests/gameplay/LevelFixture.h"

namespace level_test {
namespace {

// A ball alone in a world without gravity, so a thrown ball keeps exactly the speed it is given.
class BallFixture : public LevelFixture {
 protected:
  GameObject* lone = nullptr;

  void SetUp() override {
    buildStage();
    world().setGravity({0, 0});
    lone = makeBall("Bird1", {0, 0});
    frames(1);
  }
  // OnThrow comes first because a waiting ball is kinematic; the speed is then given to the body
  // that has been released to fly.
  void throwAt(Vec2 velocity) {
    bird(lone).OnThrow();
    lone->getComponent<Rigidbody>()->setVelocity(velocity);
  }
  bool gone() { return ctx.find("Bird1") == nullptr; }
};

TEST_F(BallFixture, WaitsKinematicWithABigColliderAndNoTrail) {
  Bird& b = bird(lone);
  EXPECT_EQ(b.birdState, BirdState::BeforeThrown);
  EXPECT_TRUE(b.myBody->isKinematic());
  EXPECT_EQ(b.myCollider->radius(), GameVariables::BirdColliderRadiusBig);
  // Stops the test here if there is no trail, since the lines below dereference it.
  ASSERT_TRUE(b.lineRenderer);
  EXPECT_FALSE(b.lineRenderer->enabled());
  EXPECT_FLOAT_EQ(b.lineRenderer->startWidth, 0.45f);
  EXPECT_FLOAT_EQ(b.lineRenderer->time, 0.3f);
  EXPECT_EQ(b.lineRenderer->sortingLayer, SortingLayers::Foreground);

  b.OnThrow();
  EXPECT_EQ(b.birdState, BirdState::Thrown);
  EXPECT_FALSE(b.myBody->isKinematic());
  EXPECT_EQ(b.myCollider->radius(), GameVariables::BirdColliderRadiusNormal);
  EXPECT_TRUE(b.lineRenderer->enabled());
}

TEST_F(BallFixture, NeverThrownBallStays) {
  // Longer than both flight deadlines, 7 s and 9.5 s, so it shows that neither runs before a
  // throw.
  seconds(12);
  EXPECT_FALSE(gone());
}

// ---- removal: at rest, at the flight deadline, beyond x = 30 ----

struct RemovalCase {
  const char* name;
  int level;
  float speed;
  // aliveAt and goneBy enclose the expected moment by 0.1 s on each side: 1.9 and 2.1 for a
  // removal at 2 s.
  float aliveAt;  // seconds after the throw
  float goneBy;
};
void PrintTo(const RemovalCase& c, std::ostream* os) { *os << c.name; }

class Removal : public BallFixture, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(Removal, AtTheEarliestDeadline) {
  const RemovalCase& c = GetParam();
  Global::currentLevel = c.level;
  throwAt({c.speed, 0});
  seconds(c.aliveAt);
  EXPECT_FALSE(gone()) << "removed before " << c.aliveAt << " s";
  // Time runs on from the first check, so only the difference is added: 2.1 - 1.9 = 0.2 s more.
  seconds(c.goneBy - c.aliveAt);
  EXPECT_TRUE(gone()) << "still there at " << c.goneBy << " s";
}

// The first two cases enclose the speed that counts as rest: 0.29 is removed after 2 s, 0.31 flies
// on to the 7 s deadline. The speeds are low enough that x = 30 can't end the flight first: 2
// units per second for 9.6 s is only 19.2 units.
INSTANTIATE_TEST_SUITE_P(Deadlines, Removal,
                         ::testing::Values(RemovalCase{"resting_0_29_after_2s", 1, 0.29f, 1.9f, 2.1f},
                                           RemovalCase{"rolling_0_31_until_7s", 1, 0.31f, 6.9f, 7.1f},
                                           RemovalCase{"flying_until_7s", 5, 2, 6.9f, 7.1f},
                                           RemovalCase{"level_118_until_9_5s", 118, 2, 9.4f, 9.6f},
                                           RemovalCase{"level_223_until_9_5s", 223, 2, 9.4f, 9.6f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallFixture, BeyondX30RemovedThatFrameWhateverItsState) {
  // Set just past the limit on a ball that was never thrown, so neither rest nor a flight deadline
  // can explain the removal.
  lone->transform().setPosition({30.01f, 0});
  frames(1);
  EXPECT_TRUE(gone());
}

TEST_F(BallFixture, AtRestClearsShatteredFragmentsWhenRemoved) {
  // A stand-in shattered bottle is enough: the ball must only not trip over other kinds.
  Global::brokenBotList.push_back(lone->getComponent<Rigidbody>());
  throwAt({0, 0});
  seconds(2.1f);
  EXPECT_TRUE(gone());
}

// A waiting ball rests on the ground: a zoom that kept it on its screen place would lift it off
// the ground or sink it into the dirt, and widen it off the screen.
TEST_F(BallFixture, ZoomLeavesWaitingAndThrownBallsWhereTheyAreInTheWorld) {
  GameObject* waiting = makeBall("Bird2", {6, 3});
  frames(1);
  throwAt({0.5f, 0});
  Vec2 thrownBefore = pos(lone);
  camera->orthographicSize = 6;
  frames(1);
  EXPECT_EQ(pos(waiting), (Vec2{6, 3}));
  // One frame of flight is 0.5 / 60 = 0.0083 units, well above the 0.001 tolerance, so a ball that
  // stood still would fail as well as one shifted by the zoom.
  EXPECT_NEAR(pos(lone).x, thrownBefore.x + 0.5f / 60, 1e-3f) << "a thrown ball only moves by its flight";
}

struct StackCase {
  const char* name;
  MyGameManager::Modetype mode;
  bool stacked;
};
void PrintTo(const StackCase& c, std::ostream* os) { *os << c.name; }

class TimedStack : public LevelFixture, public ::testing::WithParamInterface<StackCase> {};

TEST_P(TimedStack, TimedLayoutsStackTheBallsOnTheSecondOneAfterATenthOfASecond) {
  const StackCase& c = GetParam();
  buildStage();
  MyGameManager::create(ctx)->PlayMode = c.mode;
  GameObject* first = makeBall("Bird1", {-4, -2});
  GameObject* second = makeBall("Bird2", {-6, -2});
  {
    // The batch lets the manager be disabled and given its balls before it is awoken.
    Context::Batch batch(ctx);
    auto* gm = ctx.createObject("GameManager")->addComponent<GameManager>();
    gm->setEnabled(false);  // only its fields matter here; its phases stay out of the way
    gm->birds = {first, second};
  }
  // Three frames of 1/60 s are 0.05 s, half the delay; the 0.1 s that follows brings the total to
  // 0.15 s.
  frames(3);
  EXPECT_EQ(pos(first), (Vec2{-4, -2})) << "not before 0.1 s";
  seconds(0.1f);
  EXPECT_EQ(pos(first), (c.stacked ? Vec2{-6, -2} : Vec2{-4, -2}));
}

INSTANTIATE_TEST_SUITE_P(Modes, TimedStack,
                         ::testing::Values(StackCase{"timed", MyGameManager::Modetype::Timer, true},
                                           StackCase{"nature", MyGameManager::Modetype::Nature, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BallFixture, DestroyballOnAnInactiveBallDoesNothing) {
  lone->setActive(false);
  bird(lone).destroyball();
  frames(1);
  // Looked up with inactive objects included, because the ball was switched off above and must
  // still exist.
  EXPECT_NE(ctx.findIncludingInactive("Bird1"), nullptr);
}

// ---- contacts ----

class Contacts : public BallFixture {
 protected:
  // Placed at (5, 5), away from the ball's path along y = 0, so the contacts counted are those
  // that hit() makes.
  GameObject* other(const char* name, const char* tag) {
    Context::Batch batch(ctx);
    GameObject* go = ctx.createObject(name);
    go->setTag(tag);
    go->transform().setPosition({5, 5});
    return go;
  }
  // Calls the ball's handler directly with an exact speed, without a physics step. Only the other
  // object and the ball's own velocity are filled in, so a rule that reads more of the Collision
  // needs more set here.
  void hit(GameObject* with, float speed) {
    Collision c;
    c.gameObject = with;
    c.ownVelocity = {speed, 0};
    bird(lone).onCollisionEnter(c);
  }
};

TEST_F(Contacts, HardHitOnAPlankSetsPitchAndVolumeAndPlays) {
  withSound();
  {
    Context::Batch batch(ctx);
    GameObject* plank = ctx.createObject("plank");
    plank->setTag("Brick");
    plank->transform().setPosition({2, 0});
    // This is the contact test that goes through real physics. The plank is 0.5 wide around x = 2,
    // so its near face is at 1.75 and a ball at 3 units per second meets it within the one second
    // run below.
    plank->addComponent<BoxCollider>(Vec2{0.5f, 4});
  }
  frames(1);
  throwAt({3, 0});
  seconds(1);
  AudioSource& tap = *AudioManager::Instance(ctx)->GroundTap;
  // By the same sum as in the HitSound table, 0.8 + 0.04 × 3 = 0.92, which in steps of 0.05 gives
  // 0.9.
  EXPECT_NEAR(tap.pitch, 0.9f, 1e-4f);
  EXPECT_NEAR(tap.volume, 0.3824f, 1e-4f);  // a quarter, plus three quarters of 1.5 / 8.5
  EXPECT_EQ(soundsOf("GroundTap"), 1);
  EXPECT_EQ(bird(lone).ballCollsionCount, 1);
}

TEST_F(Contacts, SoftHitSetsPitchButIsSilent) {
  withSound();
  GameObject* plank = other("plank", "Brick");
  hit(plank, 0.5f);
  EXPECT_NEAR(AudioManager::Instance(ctx)->GroundTap->pitch, 0.8f, 1e-4f);
  EXPECT_EQ(soundsOf("GroundTap"), 0);
  // The limit itself belongs to the silent side, so a hit has to be faster than 1.5 to be heard.
  hit(plank, 1.5f);
  EXPECT_EQ(soundsOf("GroundTap"), 0) << "1.5 units per second is still soft";
}

// Louder when faster, and a pitch a real knock could have: worked out by hand.
TEST(HitSound, LouderAndABitBrighterWhenFasterWithinWhatASourcePlays) {
  struct Case {
    float speed, volume, pitch;
  };
  const Case cases[] = {
      {0.5f, 0.25f, 0.8f},     // too soft to sound; the pitch is set anyway
      {1.5f, 0.25f, 0.85f},    // the softest hit that sounds: 0.86 in steps of 0.05
      {5.5f, 0.6029f, 1.0f},   // 0.25 + 0.75 × 4 / 8.5; 0.8 + 0.22 = 1.02
      {10, 1, 1.2f},           // full volume from here
      {30, 1, 1.3f},           // the fastest ball is no squeak
  };
  // Carries the previous volume along to check that it doesn't fall, which requires the cases to
  // stay sorted by rising speed.
  float lastVolume = 0;
  for (const Case& c : cases) {
    EXPECT_NEAR(Bird::hitVolume(c.speed), c.volume, 1e-4f) << c.speed;
    EXPECT_NEAR(Bird::hitPitch(c.speed), c.pitch, 1e-4f) << c.speed;
    EXPECT_GE(Bird::hitVolume(c.speed), lastVolume);
    lastVolume = Bird::hitVolume(c.speed);
  }
}

struct LimitCase {
  const char* name;
  const char* tag;
  const char* source;
  int hits;
  int sounded;
};
void PrintTo(const LimitCase& c, std::ostream* os) { *os << c.name; }

class ContactLimits : public Contacts, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(ContactLimits, EachBallSoundsOnlyItsFirstHits) {
  const LimitCase& c = GetParam();
  withSound();
  GameObject* with = other("thing", c.tag);
  // Speed 4 is well above the silent range, so only the ball's count or the other object's tag can
  // keep a hit quiet.
  for (int i = 0; i < c.hits; ++i) hit(with, 4);
  EXPECT_EQ(soundsOf(c.source), c.sounded);
}

INSTANTIATE_TEST_SUITE_P(Counts, ContactLimits,
                         ::testing::Values(LimitCase{"ordinary_four_of_five", "Brick", "GroundTap", 5, 4},
                                           LimitCase{"ground_six_of_seven", "ground", "WoodTap", 7, 6},
                                           LimitCase{"borderwall_none", "borderwall", "GroundTap", 3, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Contacts, SoundOffOrNoHolderIsSilent) {
  GameObject* plank = other("plank", "Brick");
  hit(plank, 4);  // no holder yet
  // Now there is a holder but sound is off, the second way to be silent. Both hits must still
  // raise the count to 2.
  withSound(false);
  hit(plank, 4);
  EXPECT_EQ(soundsOf("GroundTap"), 0);
  EXPECT_EQ(bird(lone).ballCollsionCount, 2) << "silent hits still count";
}

struct PigCase {
  const char* name;
  float ballX;
  bool loosens;
};
void PrintTo(const PigCase& c, std::ostream* os) { *os << c.name; }

class PigContact : public Contacts, public ::testing::WithParamInterface<PigCase> {};

// The play area excludes its limits: x = -14 and x = 25 are already outside, while 24.9 is inside.
// Outside it, neither the joint nor the sound may react.
TEST_P(PigContact, LoosensAFixedBottleOnlyInsideThePlayArea) {
  const PigCase& c = GetParam();
  withSound();
  GameObject* pig = other("bottle", "pig");
  FixedJoint* joint = nullptr;
  {
    Context::Batch batch(ctx);
    pig->addComponent<Rigidbody>();
    pig->addComponent<CircleCollider>(0.3f);
    joint = pig->addComponent<FixedJoint>();
  }
  GameObject* plank = other("plank", "Brick");
  lone->transform().setPosition({c.ballX, 0});
  hit(pig, 4);
  // A second hit on an ordinary object shows that the area rule covers sounds too: inside, the two
  // hits give one GroundTap, and at the limits none.
  hit(plank, 4);
  EXPECT_EQ(!joint->enabled(), c.loosens);
  EXPECT_EQ(soundsOf("GroundTap"), c.loosens ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(Area, PigContact,
                         ::testing::Values(PigCase{"inside", 0, true}, PigCase{"at_left_limit", -14, false},
                                           PigCase{"at_right_limit", 25, false}, PigCase{"near_right_limit", 24.9f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace level_test
