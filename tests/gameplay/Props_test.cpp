// Planks that wear down or shatter, and boxes that vanish after landing.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "PropsScene.h"
#include "gameplay/BoxDestroy.h"
#include "gameplay/BreakBrick.h"
#include "gameplay/Brick.h"
#include "gameplay/BrickBreak.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"

namespace props_test {
namespace {

// ---- Brick: damage by the other body's speed ----

struct HitCase {
  const char* name;
  Vec2 otherVelocity;
  Vec2 ownVelocity;
  bool otherHasBody;
  int sound;  // the saved "SOUND" switch; -1 leaves it unsaved
  float health;
  // Compared only while the plank survives; a row that destroys it is judged by the object being
  // gone and the component reference turning null.
  float healthAfter;
  bool heard;
  bool destroyed;
};
// Lets a failing row be reported by its name rather than as a dump of the struct.
void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }

class BrickHits : public PropsScene, public ::testing::WithParamInterface<HitCase> {};

// Hands one made-up contact straight to the component, so the speeds are exact and no solver step
// can alter them.
TEST_P(BrickHits, OneContact) {
  const HitCase& c = GetParam();
  if (c.sound < 0)
    ctx.prefs().deleteKey("SOUND");
  else
    ctx.prefs().setInt("SOUND", c.sound);
  GameObject* p = plank("plank", {0, 0}, {3, 0.3f}, [](GameObject& g) {
    quietSource(g);
    g.addComponent<Brick>();
  });
  // A Ref rather than a raw pointer, because the last check compares it with null after the plank
  // may have been destroyed.
  Ref<Brick> brick = p->getComponent<Brick>();
  brick->health = c.health;
  // The hitter stands at (5, 5), clear of the plank, so the handed-over contact is the only one.
  // Built with box() it has a kinematic body that gravity leaves alone; built with plank() it has
  // no Rigidbody, so the contact's rigidbody is null.
  GameObject* other =
      c.otherHasBody ? box("hitter", {5, 5}, {1, 1}, BodyType::Kinematic) : plank("hitter", {5, 5}, {1, 1});

  brick->onCollisionEnter(contact(other, c.otherVelocity, c.ownVelocity));
  // Runs a frame before the lookup, so that a removal asked for during the contact has taken
  // effect.
  frames(1);

  EXPECT_EQ(soundsOf("plank"), c.heard ? 1 : 0);
  EXPECT_EQ(object("plank") == nullptr, c.destroyed);
  if (!c.destroyed)
    EXPECT_NEAR(brick->health, c.healthAfter, 1e-4f);
  else
    EXPECT_EQ(brick, nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Brick, BrickHits,
    ::testing::Values(HitCase{"ExactlyOneUnitPerSecondDamagesTenSilently", {0, -1}, {}, true, 1, 70, 60, false, false},
                      HitCase{"JustFasterIsHeard", {0, -1.01f}, {}, true, 1, 70, 59.9f, true, false},
                      HitCase{"SpeedSevenEndsSeventyHealth", {7, 0}, {}, true, 1, 70, 0, true, true},
                      HitCase{"JustSlowerLeavesAHair", {0, -6.99f}, {}, true, 1, 70, 0.1f, true, false},
                      HitCase{"SpeedIsTheLengthOfTheVelocity", {3, 4}, {}, true, 1, 70, 20, true, false},
                      HitCase{"OwnSpeedDoesNotCount", {}, {9, 0}, true, 1, 70, 70, false, false},
                      HitCase{"NoBodyNoDamage", {20, 0}, {}, false, 1, 70, 70, false, false},
                      HitCase{"SoundSwitchedOffStillDamages", {0, -5}, {}, true, 0, 70, 20, false, false},
                      HitCase{"UnsavedSoundSwitchIsOff", {0, -5}, {}, true, -1, 70, 20, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each contact is worth 30 against a health of 5, so the first already spends the plank. The
// second comes before any frame has run, and must neither sound again nor upset the removal.
TEST_F(PropsScene, BrickSpentTwiceInOneStepSoundsOnce) {
  GameObject* p = plank("plank", {0, 0}, {3, 0.3f}, [](GameObject& g) {
    quietSource(g);
    g.addComponent<Brick>()->health = 5;
  });
  GameObject* a = box("a", {5, 5}, {1, 1}, BodyType::Kinematic);
  GameObject* b = box("b", {8, 5}, {1, 1}, BodyType::Kinematic);
  Brick* brick = p->getComponent<Brick>();
  brick->onCollisionEnter(contact(a, {3, 0}));
  brick->onCollisionEnter(contact(b, {3, 0}));
  frames(1);
  EXPECT_EQ(object("plank"), nullptr);
  EXPECT_EQ(soundsOf("plank"), 1);
}

// A ball dropped onto a plank: it hits once, comes to rest, and lying there costs nothing more.
TEST_F(PropsScene, BallRestingOnBrickIsOneHit) {
  ground(-5);
  GameObject* p = plank("plank", {0, 0}, {4, 0.3f}, [](GameObject& g) {
    quietSource(g);
    // Far more health than one short drop can take (it would need a speed of 100), so the plank
    // survives and every further loss would show.
    g.addComponent<Brick>()->health = 1000;
  });
  Brick* brick = p->getComponent<Brick>();
  // The ball's lower edge is at 1.05 and the plank's top at 0.15, which leaves a fall of 0.9
  // before the hit.
  ball("ball", {0, 1.5f});
  ASSERT_TRUE(runUntil([&] { return brick->health < 1000; }, 120)) << "the ball must reach the plank";
  const float afterHit = brick->health;
  EXPECT_LT(afterHit, 1000 - 10) << "a ball falling about a unit lands faster than 1 unit/s";

  seconds(3);
  // Half the plank's thickness plus the ball's radius gives a resting centre at 0.6.
  EXPECT_NEAR(object("ball")->transform().position().y, 0.15f + 0.45f, 0.05f) << "the ball lies on the plank";
  EXPECT_FLOAT_EQ(brick->health, afterHit);
  EXPECT_EQ(soundsOf("plank"), 1);
}

TEST_F(PropsScene, FastBallBreaksBrickAndFallsThrough) {
  ground(-5);
  plank("plank", {0, 0}, {4, 0.3f}, [](GameObject& g) {
    quietSource(g);
    g.addComponent<Brick>();
  });
  // At 12 units/s the hit is worth at least 120 damage. The gap of 1.4 takes about 0.12 s, well
  // inside the 0.3 s waited before the plank is looked up.
  GameObject* b = ball("ball", {0, 2}, {0, -12});
  seconds(0.3);
  EXPECT_EQ(object("plank"), nullptr);
  seconds(0.7);
  // On an unbroken plank the ball would lie at about 0.6, while the ground at -5 lets it sink to
  // about -4.55, so -2 tells the two apart.
  EXPECT_LT(b->transform().position().y, -2.0f) << "nothing is left to stop the ball";
}

// ---- BreakBrick: shatters half a second after a ball hit ----

class BreakBrickFixture : public PropsScene {
 protected:
  GameObject* plankObj = nullptr;
  fragments::ExplosionForce* boom = nullptr;

  // Leaving out the Explodable gives a plank whose BreakBrick finds no fragmenter on its own
  // object.
  void build(bool withFragments) {
    {
      // The inner scope ends this batch before the plank is made, so the ExplosionForce is already
      // awake when the plank's creation hooks run.
      Context::Batch batch(ctx);
      boom = ctx.createObject("explosion")->addComponent<fragments::ExplosionForce>();
    }
    plankObj = plank("plank", {0, 0}, {3, 0.3f}, [withFragments](GameObject& g) {
      sprite(g, {3, 0.3f});
      if (withFragments) g.addComponent<fragments::Explodable>()->fragmentCount = 4;
      g.addComponent<BreakBrick>();
    });
  }
  // Looks the component up through plankObj each time, so it may be called only while the plank
  // still exists.
  BreakBrick* breaker() { return plankObj->getComponent<BreakBrick>(); }
  fragments::Explodable* fragmenter() { return plankObj->getComponent<fragments::Explodable>(); }
};

struct TagCase {
  const char* tag;
  bool shatters;
};
void PrintTo(const TagCase& c, std::ostream* os) { *os << c.tag; }

class BreakBrickTags : public BreakBrickFixture, public ::testing::WithParamInterface<TagCase> {};

// The other object has the same shape and speed in each row and differs only by its tag. One
// second is twice the delay, so a plank still standing was never due to shatter.
TEST_P(BreakBrickTags, OnlyTheBallShattersIt) {
  build(true);
  GameObject* other = ball("other", {5, 5}, {}, GetParam().tag);
  breaker()->onCollisionEnter(contact(other, {5, 0}));
  seconds(1);
  EXPECT_EQ(object("plank") == nullptr, GetParam().shatters);
}

// The lower-case "bird" row shows that the tag comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(BreakBrick, BreakBrickTags,
                         ::testing::Values(TagCase{"Bird", true}, TagCase{"bird", false}, TagCase{"Pig", false},
                                           TagCase{"Brick", false}, TagCase{"ground", false}),
                         [](const auto& info) { return std::string(info.param.tag); });

TEST_F(BreakBrickFixture, BallHitShattersHalfASecondLaterAndShardsStay) {
  build(true);
  ASSERT_EQ(breaker()->fragmenter.get(), fragmenter()) << "taken from its own object at creation";
  ground(-5);
  GameObject* b = ball("ball", {0, 2}, {0, -4});
  // Waits for the booked call instead of the visible contact, so the measured delay starts at the
  // frame in which the hit was taken.
  ASSERT_TRUE(runUntil([&] { return breaker()->isInvoking("explodebottle"); }, 60));
  const double hitAt = ctx.time().time;

  // 27 frames, just short of the 30 that make up half a second, so the plank must still be whole.
  seconds(0.45);
  ASSERT_NE(object("plank"), nullptr);
  EXPECT_FALSE(fragmenter()->exploded());
  // A second ball contact before the shatter books nothing new.
  breaker()->onCollisionEnter(contact(b, {1, 0}));
  ASSERT_TRUE(runUntil([&] { return object("plank") == nullptr; }, 30));
  EXPECT_NEAR(ctx.time().time - hitAt, 0.5, 2.5 / 60);

  int shards = 0;
  // Shards are recognised as objects with a rigid body other than the ball. The ground has only an
  // edge collider and the explosion object has no body, so neither is counted.
  for (const auto& go : ctx.objects()) shards += go->getComponent<Rigidbody>() && go->name() != "ball";
  EXPECT_EQ(shards, 4);
  EXPECT_TRUE(Global::brokenBotList.empty()) << "plank shards are never handed to the ball's clean-up";
  seconds(5);
  int left = 0;
  for (const auto& go : ctx.objects()) left += go->getComponent<Rigidbody>() && go->name() != "ball";
  EXPECT_EQ(left, 4) << "nothing deletes them";
}

TEST_F(BreakBrickFixture, WithoutFragmentsABallHitDoesNothing) {
  build(false);
  EXPECT_EQ(breaker()->fragmenter.get(), nullptr);
  GameObject* b = ball("ball", {5, 5});
  breaker()->onCollisionEnter(contact(b, {5, 0}));
  EXPECT_FALSE(breaker()->isInvoking("explodebottle"));
  seconds(1);
  EXPECT_NE(object("plank"), nullptr);
  breaker()->explodebottle();  // called by name anyway: harmless
  frames(2);
  EXPECT_NE(object("plank"), nullptr);
}

// The level build-up hides and shows pieces; hiding drops pending calls, which must not leave a
// hit plank whole for good.
TEST_F(BreakBrickFixture, HiddenWhileDueStillShattersWhenShown) {
  build(true);
  GameObject* b = ball("ball", {5, 5});
  breaker()->onCollisionEnter(contact(b, {5, 0}));
  seconds(0.2);
  plankObj->setActive(false);
  // The half second runs out while the plank is hidden, and it must not shatter in that state.
  seconds(1);
  ASSERT_NE(object("plank"), nullptr);
  plankObj->setActive(true);
  // 0.1 s is less than the 0.3 s that were left when the plank was hidden, so the overdue shatter
  // has to follow the showing promptly instead of waiting out a new delay.
  seconds(0.1);
  EXPECT_EQ(object("plank"), nullptr);
}

// ---- BrickBreak: shatters after a plank hit, only where the level gives it its fragments ----

class BrickBreakFixture : public PropsScene {
 protected:
  GameObject* plankObj = nullptr;
  BrickBreak* breaker = nullptr;

  // Unlike BreakBrick, this component does not pick up the Explodable beside it, so a test that
  // wants a shatter must assign fragmenter after this returns.
  void build() {
    {
      Context::Batch batch(ctx);
      ctx.createObject("explosion")->addComponent<fragments::ExplosionForce>();
    }
    plankObj = plank("plank", {0, 0}, {3, 0.3f}, [](GameObject& g) {
      sprite(g, {3, 0.3f});
      g.addComponent<fragments::Explodable>()->fragmentCount = 3;
      g.addComponent<BrickBreak>();
    });
    breaker = plankObj->getComponent<BrickBreak>();
  }
};

TEST_F(BrickBreakFixture, LeftWithoutItsFragmentsItNeverShatters) {
  build();
  EXPECT_EQ(breaker->fragmenter.get(), nullptr) << "the component on its object is not picked up";
  GameObject* other = box("other", {0, 3}, {2, 0.3f}, BodyType::Dynamic, "Brick");
  breaker->onCollisionEnter(contact(other, {0, -3}));
  seconds(1);
  EXPECT_NE(object("plank"), nullptr);
  EXPECT_TRUE(Global::brokenBotList.empty());
}

TEST_F(BrickBreakFixture, GivenItsFragmentsAPlankHitShattersItForTheCleanUp) {
  build();
  // Stands in for the link that a level would set in its data.
  breaker->fragmenter = plankObj->getComponent<fragments::Explodable>();
  GameObject* ballObj = ball("ball", {5, 5});
  breaker->onCollisionEnter(contact(ballObj, {5, 0}));
  EXPECT_FALSE(breaker->isInvoking("explodebottle")) << "a ball is not a plank";

  GameObject* other = box("other", {0, 3}, {2, 0.3f}, BodyType::Dynamic, "Brick");
  breaker->onCollisionEnter(contact(other, {0, -3}));
  seconds(0.4);
  EXPECT_NE(object("plank"), nullptr);
  breaker->onCollisionEnter(contact(other, {0, -3}));  // a second knock before the shatter
  // Now 0.7 s after the first knock but only 0.3 s after the second. The plank outlasted 0.4 s, so
  // it would still be here if the second knock had restarted the wait.
  seconds(0.3);
  EXPECT_EQ(object("plank"), nullptr);
  EXPECT_EQ(Global::brokenBotList.size(), 1u) << "one entry, however often it was knocked";
}

// ---- BoxDestroy: gone two seconds after landing ----

class BoxDestroyFixture : public PropsScene {
 protected:
  // A dynamic body with half a height of 0.4; dropped from y = 1 onto ground at 0 it falls 0.6
  // before landing.
  GameObject* crate(Vec2 at) {
    return box("crate", at, {0.8f, 0.8f}, BodyType::Dynamic, "Untagged",
               [](GameObject& g) { g.addComponent<BoxDestroy>(); });
  }
};

TEST_F(BoxDestroyFixture, RemovedTwoSecondsAfterItLands) {
  ground(0);
  GameObject* c = crate({0, 1});
  BoxDestroy* bd = c->getComponent<BoxDestroy>();
  ASSERT_TRUE(runUntil([&] { return bd->isInvoking("destritBox"); }, 120));
  const double landedAt = ctx.time().time;
  ASSERT_TRUE(runUntil([&] { return object("crate") == nullptr; }, 200));
  // Measured from the frame that booked the removal, with one and a half frames allowed because
  // both moments are only seen at frame ends.
  EXPECT_NEAR(ctx.time().time - landedAt, BoxDestroy::kRemoveDelay, 1.5 / 60);
}

TEST_F(BoxDestroyFixture, BouncesDoNotPutItOff) {
  ground(-10);
  GameObject* g = object("ground");
  GameObject* c = crate({0, 1});
  // Without gravity the crate floats in place, far above the ground at -10, so only the two
  // handed-over contacts count as landings.
  c->getComponent<Rigidbody>()->setGravityScale(0);
  BoxDestroy* bd = c->getComponent<BoxDestroy>();
  bd->onCollisionEnter(contact(g));
  seconds(1);
  bd->onCollisionEnter(contact(g));
  // 60 and 59 frames make about 1.98 s since the first contact; the three frames that follow pass
  // the two seconds. A wait restarted by the second contact would last until about 3 s.
  seconds(0.98);
  EXPECT_NE(object("crate"), nullptr);
  seconds(0.05);
  EXPECT_EQ(object("crate"), nullptr) << "the first landing decides";
}

TEST_F(BoxDestroyFixture, OnlyTheGroundCounts) {
  plank("plank", {0, 0}, {4, 0.3f});
  GameObject* c = crate({0, 1});
  GameObject* b = ball("ball", {5, 5});
  // Long enough for the crate to drop the 0.45 to the plank and come to rest there.
  seconds(1);
  c->getComponent<BoxDestroy>()->onCollisionEnter(contact(b));
  seconds(3);
  EXPECT_NE(object("crate"), nullptr) << "resting on a plank and hit by a ball";
}

}  // namespace
}  // namespace props_test
