// Contact and trigger events: gathered during the step, delivered after it, safe to act on.
#include <cmath>
#include <ostream>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

class Events : public PhysicsScene {
 protected:
  // A ball dropped from `height` (its lowest point) above a ground line at 0.
  GameObject* dropBall(float height) {
    GameObject* b = ball("ball", {0, height + 0.5f});
    b->addComponent<Recorder>();
    return b;
  }
  // getComponent gives one Recorder; where an object carries two, the tests rely on it being the
  // first added.
  static Recorder& rec(GameObject* g) { return *g->getComponent<Recorder>(); }
};

TEST_F(Events, LandingGivesBothSidesOneCollisionWithThePreImpactVelocity) {
  GameObject* g = ground(0);
  g->addComponent<Recorder>();
  GameObject* b = dropBall(5);
  b->getComponent<Collider>()->setBounciness(0.5f);
  // The fall of 5 takes about one second. Half the impact speed, 4.95, then keeps the ball in the
  // air for another 1.01, so a second landing would come just after these two seconds.
  frames(120);

  ASSERT_EQ(rec(b).hits.size(), 1u) << "a bouncing ball lands once per touch; it should touch once here";
  ASSERT_EQ(rec(g).hits.size(), 1u);
  const Heard& ballSide = rec(b).hits[0];
  const Heard& groundSide = rec(g).hits[0];
  EXPECT_EQ(ballSide.other, "ground");
  EXPECT_EQ(groundSide.other, "ball");
  EXPECT_FALSE(ballSide.otherHasBody) << "the ground has no Rigidbody";
  EXPECT_TRUE(groundSide.otherHasBody);

  // Falling 5 m gives about sqrt(2 g h) = 9.9 m/s downwards; after the bounce it would point up.
  float impact = std::sqrt(2 * 9.81f * 5);
  EXPECT_NEAR(ballSide.relativeVelocity.y, -impact, 0.4f);
  EXPECT_NEAR(groundSide.relativeVelocity.y, impact, 0.4f) << "seen from the ground it is the other way";
  EXPECT_NEAR(ballSide.ownVelocity.y, -impact, 0.4f);
  ASSERT_GE(ballSide.contactCount, 1);
  EXPECT_NEAR(ballSide.firstPoint.y, 0.0f, 0.1f);
  EXPECT_NEAR(ballSide.firstPoint.x, 0.0f, 0.1f);
}

TEST_F(Events, EventsWaitUntilAfterTheStep) {
  ground(0);
  // From 0.02 the ball lands on about the fourth step, within the five frames below.
  GameObject* b = dropBall(0.02f);
  bool sawLockedWorld = true;
  // The flag starts true, so the check below also fails if the handler stores nothing. Box2D
  // reports the world locked while a step runs, when bodies may not be made or destroyed.
  rec(b).onHit = [&](const Collision&) { sawLockedWorld = world().box2d().IsLocked(); };
  frames(5);
  ASSERT_EQ(rec(b).hits.size(), 1u);
  EXPECT_FALSE(sawLockedWorld);
}

TEST_F(Events, TriggerEnterReachesBothObjectsAndDoesNotStopTheBall) {
  GameObject* zone;
  {
    Context::Batch batch(ctx);
    zone = ctx.createObject("water");
    zone->transform().setPosition({0, 0});
    // The zone spans -0.5 to 0.5 in height; the ball falls right through it and either side hears
    // one enter.
    zone->addComponent<BoxCollider>(Vec2{4, 1})->setIsTrigger(true);
    zone->addComponent<Recorder>();
  }
  GameObject* b = dropBall(3);
  frames(90);
  EXPECT_EQ(rec(zone).triggers, std::vector<std::string>{"ball"});
  EXPECT_EQ(rec(b).triggers, std::vector<std::string>{"water"});
  EXPECT_TRUE(rec(b).hits.empty());
  EXPECT_LT(pos(b).y, -2.0f) << "a trigger does not hold anything up";
}

TEST_F(Events, HandlerMayDestroyTheOtherAndMakeNewBodies) {
  GameObject* g = ground(0);
  g->addComponent<Recorder>();
  GameObject* b = dropBall(1);
  // Whichever side hears first destroys the other and makes a new body.
  int heard = 0;
  // A Ref tests false once its object is gone, so the shard can be checked after later frames,
  // where a plain pointer could be dead.
  std::vector<Ref<GameObject>> spawned;
  // Both sides get the same handler, so the test holds whichever is told first.
  auto handler = [&](const Collision& c) {
    if (heard++ > 0) return;  // the shard lands later; leave it be
    ctx.destroy(c.gameObject);
    spawned.emplace_back(ball("shard", {5, 5}));
  };
  rec(g).onHit = handler;
  rec(b).onHit = handler;
  frames(40);
  EXPECT_EQ(heard, 1) << "an object destroyed by an earlier handler hears no more";
  // Reads the survivor's recorder, found by name, because the other object is already destroyed.
  EXPECT_EQ(rec(ctx.find("ground") ? g : b).hits.size(), 1u);
  EXPECT_NE(ctx.find("ground") == nullptr, ctx.find("ball") == nullptr) << "exactly one of them is gone";
  ASSERT_EQ(spawned.size(), 1u);
  ASSERT_TRUE(spawned[0]);
  frames(30);
  ASSERT_TRUE(spawned[0]);
  EXPECT_LT(pos(spawned[0].get()).y, 4.0f) << "the body made in the handler is simulated";
  if (GameObject* survivor = ctx.find("ball")) {
    EXPECT_LT(pos(survivor).y, -1.0f) << "with the ground gone it falls on";
  }
}

TEST_F(Events, HandlerMayDeactivateTheOtherSideMidDelivery) {
  GameObject* g = ground(0);
  g->addComponent<Recorder>();
  GameObject* b = dropBall(1);
  // Deactivating keeps the object, so unlike after a destroy both recorders can still be read
  // below.
  auto handler = [&](const Collision& c) { c.gameObject->setActive(false); };
  rec(g).onHit = handler;
  rec(b).onHit = handler;
  frames(40);
  EXPECT_EQ(rec(g).hits.size() + rec(b).hits.size(), 1u);
  EXPECT_NE(g->activeSelf(), b->activeSelf());
  if (!b->activeSelf()) {
    EXPECT_FALSE(body(b).body()->IsEnabled());
  }
}

TEST_F(Events, ObjectsFreedOutrightByAHandlerHearNoMore) {
  // The harshest case: a handler unloads the whole scene at once, freeing both objects while
  // their contact is still being handed out.
  ctx.registerScene("empty", [](Context&) {});
  // Kept on the stack, outside the recorders, because the unload frees them; for the same reason
  // the checks below do not touch g or b.
  int heard = 0;
  auto unload = [&](const Collision&) {
    ++heard;
    ctx.loadSceneNow("empty");
  };
  GameObject* g = ground(0);
  // Two recorders on one object: the unload may come while a sibling on the same freed object is
  // still to be told.
  g->addComponent<Recorder>()->onHit = unload;
  g->addComponent<Recorder>()->onHit = unload;
  GameObject* b = dropBall(0.1f);
  rec(b).onHit = unload;
  frames(20);
  EXPECT_EQ(heard, 1);
  EXPECT_TRUE(ctx.objects().empty());
  EXPECT_EQ(world().bodyCount(), 0);
}

TEST_F(Events, ComponentDisabledByAnEarlierHandlerHearsNothing) {
  ground(0);
  GameObject* b = dropBall(1);
  auto* second = b->addComponent<Recorder>();
  // rec(b) is the recorder that hears first, and it switches the second off before its turn.
  rec(b).onHit = [&](const Collision&) { second->setEnabled(false); };
  frames(40);
  EXPECT_EQ(rec(b).hits.size(), 1u);
  EXPECT_TRUE(second->hits.empty());
}

TEST_F(Events, GrowingBallTouchesWhatItDidNotReachBefore) {
  GameObject* a = ball("left", {0, 0});
  GameObject* c = ball("right", {1.6f, 0});
  for (GameObject* g : {a, c}) body(g).setGravityScale(0);
  a->addComponent<Recorder>();
  frames(10);
  EXPECT_TRUE(rec(a).hits.empty());
  // The radii sum to 1 at first, less than the 1.6 between the centres, and to 1.7 after the
  // growth, so the balls overlap by 0.1 without having moved.
  a->getComponent<CircleCollider>()->setRadius(1.2f);
  frames(1);
  ASSERT_EQ(rec(a).hits.size(), 1u);
  EXPECT_EQ(rec(a).hits[0].other, "right");
  frames(30);
  // The limit of 1.65 stays a little under the full 1.7, since Box2D lets touching shapes overlap
  // slightly.
  EXPECT_GT(Vec2::distance(pos(a), pos(c)), 1.65f) << "the overlap pushes the balls apart";
}

struct PassCase {
  const char* name;
  bool groundEnabled;
  bool ballColliderEnabled;
  bool stopped;
};
void PrintTo(const PassCase& c, std::ostream* os) { *os << c.name; }

class DisabledColliders : public Events, public ::testing::WithParamInterface<PassCase> {};

TEST_P(DisabledColliders, DisabledColliderPassesThrough) {
  const PassCase& p = GetParam();
  GameObject* g = ground(0);
  GameObject* b = dropBall(2);
  g->getComponent<Collider>()->setEnabled(p.groundEnabled);
  b->getComponent<Collider>()->setEnabled(p.ballColliderEnabled);
  // A drop of 2 takes about 0.64 seconds; in 1.5 seconds a ball that is not stopped falls about
  // 11.
  frames(90);
  if (p.stopped) {
    EXPECT_NEAR(pos(b).y, 0.5f, 0.05f);
    EXPECT_EQ(rec(b).hits.size(), 1u);
  } else {
    EXPECT_LT(pos(b).y, -3.0f);
    EXPECT_TRUE(rec(b).hits.empty());
  }
}

INSTANTIATE_TEST_SUITE_P(Table, DisabledColliders,
                         ::testing::Values(PassCase{"both_enabled", true, true, true},
                                           PassCase{"ground_disabled", false, true, false},
                                           PassCase{"ball_collider_disabled", true, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Events, ReenabledColliderCollidesAgain) {
  GameObject* g = ground(0);
  GameObject* b = dropBall(2);
  g->getComponent<Collider>()->setEnabled(false);
  // Ten frames drop the ball about 0.15, so the ground is back long before it arrives.
  frames(10);
  g->getComponent<Collider>()->setEnabled(true);
  frames(80);
  EXPECT_NEAR(pos(b).y, 0.5f, 0.05f);
}

TEST_F(Events, CollisionReachesTheBodysObjectFromAChildCollider) {
  ground(0);
  GameObject* parent;
  {
    Context::Batch batch(ctx);
    parent = ctx.createObject("bottle");
    parent->transform().setPosition({0, 2});
    parent->addComponent<Rigidbody>();
    parent->addComponent<Recorder>();
    GameObject* neck = ctx.createObject("neck", &parent->transform());
    // The neck carries the bottle's one collider, whose lowest point is 0.8 below the bottle's
    // centre, so it drops 1.2, which takes about half a second.
    neck->transform().setLocalPosition({0, -0.5f});
    neck->addComponent<CircleCollider>(0.3f);
    neck->addComponent<Recorder>();
  }
  frames(60);
  EXPECT_EQ(rec(parent).hits.size(), 1u);
  EXPECT_EQ(parent->transform().child(0)->gameObject().getComponent<Recorder>()->hits.size(), 1u);
}

}  // namespace
}  // namespace physics_test
