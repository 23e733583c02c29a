// Fixed and hinge joints, switched off and on, and outliving their bodies.
#include "PhysicsScene.h"

namespace physics_test {
namespace {

// These tests build a joint, step the world a few frames at a time and then compare positions or
// ask isInWorld(). pendulum() hands back the bob and, through its out parameter, the hinge, so a
// test can switch the joint while watching the body.
class Joints : public PhysicsScene {
 protected:
  // A bob 2 m to the right of a pin at the origin, hinged to the world.
  GameObject* pendulum(HingeJoint** hinge) {
    Context::Batch batch(ctx);
    GameObject* bob = ctx.createObject("bob");
    bob->transform().setPosition({2, 0});
    bob->addComponent<Rigidbody>();
    bob->addComponent<CircleCollider>(0.25f);
    *hinge = bob->addComponent<HingeJoint>();
    (*hinge)->setAnchor({-2, 0});
    return bob;
  }
};

TEST_F(Joints, HingeHoldsThePendulumUntilSwitchedOff) {
  HingeJoint* hinge = nullptr;
  GameObject* bob = pendulum(&hinge);
  float lowest = 0;
  for (int i = 0; i < 120; ++i) {
    frames(1);
    // The distance is checked after each frame, so a hinge that stretches briefly and recovers
    // still fails.
    EXPECT_NEAR(Vec2::distance(pos(bob), {0, 0}), 2.0f, 0.02f) << "frame " << i;
    lowest = std::min(lowest, pos(bob).y);
  }
  EXPECT_LT(lowest, -1.9f) << "it swung through the bottom";
  EXPECT_TRUE(hinge->isInWorld());

  hinge->setEnabled(false);
  EXPECT_FALSE(hinge->isInWorld());
  frames(60);
  EXPECT_GT(Vec2::distance(pos(bob), {0, 0}), 4.0f) << "free, it falls away from the pin";

  // Switched on again, it pins the bob where the anchor is now.
  hinge->setEnabled(true);
  // The pin has to be computed before the frames run. Taken afterwards, the anchor would have
  // moved with the bob and the distance would be 2 whatever the joint did.
  Vec3 pin = bob->transform().transformPoint({-2, 0});
  frames(60);
  EXPECT_NEAR(Vec2::distance(pos(bob), pin.xy()), 2.0f, 0.05f);
}

TEST_F(Joints, HingeMotorAndLimits) {
  GameObject* wheel;
  HingeJoint* hinge;
  {
    Context::Batch batch(ctx);
    wheel = ctx.createObject("wheel");
    wheel->addComponent<Rigidbody>()->setGravityScale(0);
    wheel->addComponent<BoxCollider>(Vec2{2, 0.2f});
    hinge = wheel->addComponent<HingeJoint>();
    hinge->setUseMotor(true);
    hinge->setMotorSpeed(90);
    // The limits are stored here but only enforced from setUseLimits(true) below, so the first 45
    // degrees come from the motor alone.
    hinge->setLimits(-30, 45);
  }
  frames(30);
  EXPECT_NEAR(hinge->jointAngle(), 45.0f, 1.0f) << "half a second at 90 deg/s";
  hinge->setUseLimits(true);
  // The motor keeps running: without the limit, another second at 90 deg/s would take the wheel to
  // about 135 degrees.
  frames(60);
  EXPECT_NEAR(hinge->jointAngle(), 45.0f, 1.0f) << "held at the upper limit";
  EXPECT_NEAR(wheel->transform().rotation(), 45.0f, 1.0f);
}

TEST_F(Joints, FixedJointCarriesTheConnectedBody) {
  GameObject* a = box("a", {0, 5});
  GameObject* b = box("b", {1.5f, 5});
  body(b).setGravityScale(0);
  body(a).setGravityScale(0);
  auto* weld = b->addComponent<FixedJoint>();
  weld->setConnectedBody(&body(a));
  body(a).setVelocity({3, 0});
  frames(30);
  EXPECT_NEAR(pos(b).x - pos(a).x, 1.5f, 0.02f);
  // Only a was pushed. Boxes of equal mass share its 3 m/s as 1.5 each, so b should travel from
  // 1.5 to about 2.25.
  EXPECT_GT(pos(b).x, 2.0f);

  weld->setEnabled(false);
  body(a).setVelocity({-3, 0});
  frames(30);
  EXPECT_GT(pos(b).x - pos(a).x, 2.5f) << "off, they part";
}

TEST_F(Joints, JointGoesAwayWithItsConnectedBody) {
  GameObject* a = box("a", {0, 5});
  GameObject* b = box("b", {1.5f, 5});
  auto* weld = b->addComponent<FixedJoint>();
  weld->setConnectedBody(&body(a));
  frames(5);
  ctx.destroy(a);
  frames(5);
  EXPECT_FALSE(weld->isInWorld());
  // Switching off and on is the way a joint re-enters the world, so it must not revive this one
  // without its partner.
  weld->setEnabled(false);
  weld->setEnabled(true);
  EXPECT_FALSE(weld->isInWorld()) << "its connected body is gone for good";
  frames(5);
  ctx.destroy(b);
  frames(1);
}

TEST_F(Joints, JointGoesAwayWithItsOwnBody) {
  HingeJoint* hinge = nullptr;
  GameObject* bob = pendulum(&hinge);
  frames(5);
  // Only the body component goes. The object and its hinge remain, so the pointer can still be
  // queried below.
  ctx.destroy(bob->getComponent<Rigidbody>());
  frames(5);
  EXPECT_FALSE(hinge->isInWorld());
}

TEST_F(Joints, ConnectedBodyBuiltLaterInTheSameBatch) {
  GameObject* pinned;
  {
    Context::Batch batch(ctx);
    pinned = ctx.createObject("pinned");
    pinned->transform().setPosition({1, 5});
    pinned->addComponent<Rigidbody>();
    pinned->addComponent<CircleCollider>(0.2f);
    auto* hinge = pinned->addComponent<HingeJoint>();
    GameObject* post = ctx.createObject("post");
    post->transform().setPosition({0, 5});
    hinge->setConnectedBody(post->addComponent<Rigidbody>(BodyType::Static));
    // From (1, 5) this anchor lands on the post at (0, 5), although the post's body was added
    // after the hinge.
    hinge->setAnchor({-1, 0});
  }
  frames(60);
  EXPECT_NEAR(Vec2::distance(pos(pinned), {0, 5}), 1.0f, 0.02f);
}

}  // namespace
}  // namespace physics_test
