// Bodies under gravity, body types, and the transform kept in step with the body.
#include <cstring>
#include <ostream>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

using Bodies = PhysicsScene;

TEST_F(Bodies, BoxFallsAndRestsOnTheGroundWithItsTransformFollowing) {
  ground(0);
  GameObject* b = box("crate", {0, 5});
  frames(20);
  // Twenty frames, a third of a second, drop the box about 0.57, to 4.43.
  float early = pos(b).y;
  EXPECT_LT(early, 4.5f) << "the transform should follow the falling body";
  EXPECT_GT(early, 2.0f);
  // The fall of 4.5 to the resting height takes about 0.96 seconds; at three seconds the box has
  // had two to settle.
  frames(160);
  EXPECT_NEAR(pos(b).y, 0.5f, 0.03f);  // half its height above the ground line
  EXPECT_NEAR(b->transform().rotation(), 0.0f, 0.5f);
  EXPECT_NEAR(body(b).velocity().y, 0.0f, 0.05f);
  EXPECT_EQ(body(b).position(), pos(b)) << "body and transform agree after the step";
}

struct FallCase {
  const char* name;
  BodyType type;
  float gravityScale;
  bool falls;
};
void PrintTo(const FallCase& c, std::ostream* os) { *os << c.name; }

class BodyTypes : public PhysicsScene, public ::testing::WithParamInterface<FallCase> {};

TEST_P(BodyTypes, FallsOnlyWhenDynamicWithGravity) {
  const FallCase& c = GetParam();
  GameObject* b = ball("ball", {0, 10}, 0.5f, c.type);
  body(b).setGravityScale(c.gravityScale);
  // One second of free fall is about 4.9, so a falling ball ends near 5, well below the limit of
  // 7.
  frames(60);
  if (c.falls)
    EXPECT_LT(pos(b).y, 7.0f);
  else
    EXPECT_FLOAT_EQ(pos(b).y, 10.0f);
}

// The kinematic and static rows keep gravity at 1, so the body type alone holds them up; the
// second row is dynamic and held by a scale of 0.
INSTANTIATE_TEST_SUITE_P(Table, BodyTypes,
                         ::testing::Values(FallCase{"dynamic", BodyType::Dynamic, 1, true},
                                           FallCase{"dynamic_gravity0_floats", BodyType::Dynamic, 0, false},
                                           FallCase{"kinematic", BodyType::Kinematic, 1, false},
                                           FallCase{"static", BodyType::Static, 1, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Bodies, WaitingKinematicBallIsThrownDynamicAndFalls) {
  GameObject* b = ball("ball", {0, 5}, 0.5f, BodyType::Kinematic);
  frames(30);
  EXPECT_FLOAT_EQ(pos(b).y, 5.0f);
  body(b).setBodyType(BodyType::Dynamic);
  body(b).setVelocity({6, 3});
  // Half a second at 6 sideways is 3, and the upward 3 less 9.81 * 0.5 is about -1.9.
  frames(30);
  EXPECT_GT(pos(b).x, 2.5f) << "keeps the throw velocity";
  EXPECT_LT(body(b).velocity().y, -1.0f) << "gravity acts once dynamic";
  // Box2D gives a kinematic body no mass, so the switch to dynamic must work it out again from the
  // collider.
  EXPECT_GT(body(b).mass(), 0.0f);
}

TEST_F(Bodies, TimeScaleZeroStopsEverything) {
  GameObject* b = ball("ball", {0, 5});
  body(b).setVelocity({2, 0});
  frames(5);
  Vec2 before = pos(b);
  ctx.setTimeScale(0);
  frames(30);
  EXPECT_EQ(pos(b), before);
  ctx.setTimeScale(1);
  frames(5);
  EXPECT_NE(pos(b), before);
}

TEST_F(Bodies, MovingTheTransformTeleportsTheBody) {
  GameObject* b = ball("ball", {0, 5});
  frames(3);
  b->transform().setPosition({7, 8});
  // Needed for the tolerance on y. After three frames the ball falls at about 0.49 a second; kept,
  // that would make the next step 0.011 long, over the 0.01 allowed, while from rest it is under
  // 0.003.
  body(b).setVelocity({0, 0});
  frames(1);
  EXPECT_NEAR(body(b).position().x, 7.0f, 1e-4f);
  EXPECT_NEAR(body(b).position().y, 8.0f, 0.01f);
}

TEST_F(Bodies, KinematicMovePositionArrivesInOneStepAndPushes) {
  ground(0);
  GameObject* pusher = box("pusher", {-2, 0.5f}, {1, 1}, BodyType::Kinematic);
  GameObject* crate = box("crate", {0, 0.5f});
  frames(30);
  // The pusher ends at -0.5, so its right side is at 0. The crate's left side started at -0.5 and
  // is driven to 0, which puts its centre near 0.5.
  for (int i = 1; i <= 30; ++i) {
    body(pusher).movePosition({-2 + i * 0.05f, 0.5f});
    frames(1);
    EXPECT_NEAR(pos(pusher).x, -2 + i * 0.05f, 1e-4f);
  }
  EXPECT_FLOAT_EQ(body(pusher).velocity().x, 0.0f) << "the move's velocity lasts one step";
  EXPECT_GT(pos(crate).x, 0.4f) << "the crate was pushed";
}

TEST_F(Bodies, ChildCollidersMoveWithTheirParentsBody) {
  ground(0);
  GameObject* parent;
  GameObject* foot;
  {
    Context::Batch batch(ctx);
    parent = ctx.createObject("cart");
    parent->transform().setPosition({0, 4});
    parent->addComponent<Rigidbody>();
    parent->addComponent<BoxCollider>(Vec2{2, 0.5f});
    foot = ctx.createObject("foot", &parent->transform());
    // The foot reaches 1 + 0.75 below the cart's centre, the cart's own box just 0.25. So the foot
    // lands first and the cart rests at 1.75.
    foot->transform().setLocalPosition({0, -1});
    foot->addComponent<BoxCollider>(Vec2{0.5f, 1.5f});
  }
  frames(150);
  EXPECT_EQ(foot->getComponent<Collider>()->attachedRigidbody(), parent->getComponent<Rigidbody>());
  EXPECT_NEAR(pos(foot).y, 0.75f, 0.05f) << "the child's collider is what touches the ground";
  EXPECT_NEAR(pos(parent).y, 1.75f, 0.05f);
  EXPECT_EQ(world().bodyCount(), 2) << "cart and ground, no body of the child's own";
}

TEST_F(Bodies, InactiveObjectLeavesTheSimulationAndComesBack) {
  GameObject* b = ball("ball", {0, 5});
  frames(1);
  b->setActive(false);
  // Checked before a frame is run: the body is switched off at once.
  EXPECT_FALSE(body(b).body()->IsEnabled());
  frames(30);
  EXPECT_NEAR(pos(b).y, 5.0f, 0.01f);
  b->setActive(true);
  frames(30);
  EXPECT_LT(pos(b).y, 4.0f);
}

TEST_F(Bodies, SetMassKeepsWhenCollidersChange) {
  GameObject* b = ball("ball", {0, 5});
  body(b).setMass(3);
  // From radius 0.5 to 2 the area grows 16 times, but a mass set by hand is kept until
  // useAutoMass() returns to area times density, here pi * 2 * 2.
  b->getComponent<CircleCollider>()->setRadius(2);
  EXPECT_FLOAT_EQ(body(b).mass(), 3.0f);
  body(b).useAutoMass();
  EXPECT_NEAR(body(b).mass(), kPi * 4, 1e-3f);  // density 1
}

TEST_F(Bodies, AngularVelocityIsInDegreesPerSecond) {
  GameObject* b = ball("wheel", {0, 5});
  body(b).setGravityScale(0);
  // With no drag the spin stays constant, so 60 frames at 90 degrees a second make a quarter turn.
  body(b).setAngularDrag(0);
  body(b).setAngularVelocity(90);
  frames(60);
  EXPECT_NEAR(b->transform().rotation(), 90.0f, 0.5f);
  EXPECT_NEAR(body(b).angularVelocity(), 90.0f, 1e-3f);
}

TEST_F(Bodies, DestroyingTheRigidbodyLeavesTheColliderOnAStaticBody) {
  GameObject* b = ball("ball", {0, 5});
  frames(2);
  ctx.destroy(b->getComponent<Rigidbody>());
  frames(1);
  auto* c = b->getComponent<CircleCollider>();
  ASSERT_TRUE(c->isInWorld());
  EXPECT_EQ(c->attachedRigidbody(), nullptr);
  Vec2 at = pos(b);
  frames(30);
  EXPECT_EQ(pos(b), at);
  EXPECT_EQ(world().overlapPoint(at), c);
}

TEST_F(Bodies, RigidbodyAddedLaterTakesOverTheObjectsCollider) {
  GameObject* g = ctx.createObject("crate");
  g->transform().setPosition({0, 5});
  // With no Rigidbody yet the collider gets a static body of its own; adding one below must remove
  // that body, or the count would be 2.
  auto* col = g->addComponent<BoxCollider>(Vec2{1, 1});
  EXPECT_EQ(col->attachedRigidbody(), nullptr);
  EXPECT_EQ(world().bodyCount(), 1);
  auto* rb = g->addComponent<Rigidbody>();
  EXPECT_EQ(col->attachedRigidbody(), rb);
  EXPECT_EQ(world().bodyCount(), 1) << "the collider's own static body is gone";
  EXPECT_NEAR(rb->mass(), 1.0f, 1e-4f);
  frames(30);
  EXPECT_LT(pos(g).y, 4.0f);
}

TEST_F(Bodies, StaticColliderFollowsAParentMovedByGameCode) {
  GameObject* platform = ctx.createObject("platform");
  GameObject* plank = ctx.createObject("plank", &platform->transform());
  plank->transform().setLocalPosition({1, 0});
  auto* col = plank->addComponent<BoxCollider>(Vec2{2, 0.2f});
  platform->transform().setPosition({10, 3});
  // The plank's centre becomes 10 + 2 * 1 = 12 and its width 2 * 2 = 4, so it spans 10 to 14. With
  // its own width of 2 it would end at 13, short of the point at 13.8.
  platform->transform().setLocalScale({2, 1, 1});
  frames(1);
  EXPECT_EQ(world().overlapPoint({12, 3}), col);
  EXPECT_EQ(world().overlapPoint({13.8f, 3}), col) << "the parent's scale widens the plank";
  EXPECT_EQ(world().overlapPoint({1, 0}), nullptr);
}

// ---------------------------------------------------------------- determinism

struct Snapshot {
  // Three floats per object, x, y and rotation, in the order of the context's object list.
  std::vector<float> values;
};

Snapshot runBusyLevel() {
  Context ctx;
  ctx.log().setEcho(false);
  {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject("ground");
    g->addComponent<EdgeCollider>()->setPoints({{-30, 0}, {0, -0.5f}, {30, 0}});
    for (int i = 0; i < 12; ++i) {
      GameObject* b = ctx.createObject("box" + std::to_string(i));
      // Three columns and four rows: box 7 has column 1 and row 2, so it starts at (4.05, 2.7),
      // turned by 21 degrees.
      b->transform().setPosition({3.0f + (i % 3) * 1.05f, 0.6f + (i / 3) * 1.05f});
      b->transform().setLocalRotation(i * 3.0f);
      b->addComponent<Rigidbody>();
      b->addComponent<BoxCollider>(Vec2{1, 1});
    }
    for (int i = 0; i < 3; ++i) {
      GameObject* b = ctx.createObject("ball" + std::to_string(i));
      b->transform().setPosition({-8.0f, 2.0f + i * 1.5f});
      b->addComponent<Rigidbody>()->setVelocity({14.0f + i, 2.0f});
      b->addComponent<CircleCollider>(0.4f)->setBounciness(0.3f);
    }
  }
  for (int f = 0; f < 300; ++f) ctx.runFrame(1.0f / 60);
  Snapshot s;
  for (auto& go : ctx.objects()) {
    Vec3 p = go->transform().position();
    s.values.push_back(p.x);
    s.values.push_back(p.y);
    s.values.push_back(go->transform().rotation());
  }
  return s;
}

TEST(Determinism, TwoIdenticalContextsGiveBitIdenticalPoses) {
  Snapshot a = runBusyLevel();
  Snapshot b = runBusyLevel();
  ASSERT_EQ(a.values.size(), b.values.size());
  // Compares the bytes, not the values, so even 0 against -0 would fail.
  EXPECT_EQ(std::memcmp(a.values.data(), b.values.data(), a.values.size() * sizeof(float)), 0);
  // The scene did something worth comparing: the first ball (object 13) flew into the pile.
  EXPECT_GT(a.values[13 * 3], -4.0f);
}

}  // namespace
}  // namespace physics_test
