/*
 * Ties the life of a Box2D joint to its component. onEnable calls tryCreate, which gathers both
 * bodies and their poses and lets the subclass's create fill in the joint definition; if that has
 * to wait, the physics world is asked to retry. The joint leaves either through destroyJoint, when
 * this side ends it, or through lost, when Box2D has already destroyed it. The world keeps a slot
 * for each live joint, which both ways out give back.
 */
#include "platform/engine/Joint.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

b2Transform poseOf(const Transform& t) {
  Vec3 p = t.position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.rotation() * kDeg2Rad));
}

}  // namespace

Joint::~Joint() { destroyJoint(); }

void Joint::setConnectedBody(Rigidbody* rb) {
  connected_ = rb;
  hadConnected_ = rb != nullptr;
  rebuild();
}

void Joint::setEnableCollision(bool on) {
  collideConnected_ = on;
  rebuild();
}

Vec2 Joint::reactionForce() const {
  if (!joint_) return {};
  // Box2D stores the impulse of a step, so it is scaled by the inverse step length: 0.2 over a
  // 0.02 second step is a force of 10.
  b2Vec2 f = joint_->GetReactionForce(1.0f / Time::fixedDeltaTime);
  return {f.x, f.y};
}

float Joint::reactionTorque() const { return joint_ ? joint_->GetReactionTorque(1.0f / Time::fixedDeltaTime) : 0.0f; }

void Joint::onEnable() {
  if (!tryCreate() && world_) world_->retryJointLater(this);
}

void Joint::onDisable() { destroyJoint(); }
void Joint::onDestroy() { destroyJoint(); }

// True means there is nothing to wait for, which includes the cases where no joint can be made;
// check joint_ to learn whether one exists. False asks for another try.
bool Joint::tryCreate() {
  if (joint_) return true;
  if (!isActiveAndEnabled() || destroyRequested()) return true;  // nothing to wait for
  world_ = &context().service<PhysicsWorld>();
  // Box2D does not allow joints to be created while it is stepping.
  if (world_->box2d().IsLocked()) return false;
  Rigidbody* own = gameObject().getComponent<Rigidbody>();
  if (!own) {
    context().log().error("joint on " + name() + ": the object has no Rigidbody");
    return true;
  }
  b2Body* connected = nullptr;
  // hadConnected_ tells a body that has gone from one that was never given. Without it, a joint
  // whose partner died would pin its object to the world instead.
  if (hadConnected_) {
    Rigidbody* other = connected_.get();
    if (!other || other->destroyRequested()) return true;  // its body is gone for good
    if (!other->ensureBody()) return false;               // inactive for now: try again later
    connected = other->body_;
  } else {
    connected = world_->groundBody();
  }
  if (!own->ensureBody()) return false;
  // Box2D requires two different bodies.
  if (connected == own->body_) {
    context().log().error("joint on " + name() + ": connected to its own body");
    return true;
  }
  Bodies b;
  b.connected = connected;
  b.connectedPose.SetIdentity();
  b.connectedAngle = 0;
  if (hadConnected_) {
    b.connectedPose = poseOf(connected_->transform());
    b.connectedAngle = connected_->transform().rotation() * kDeg2Rad;
  }
  b.own = own->body_;
  b.ownPose = poseOf(transform());
  b.ownAngle = transform().rotation() * kDeg2Rad;
  joint_ = create(world_->box2d(), b);
  if (joint_) {
    slot_ = world_->addJoint(this);
    // Stored as slot plus one, so that slot 0 differs from the zero Box2D uses for unset user
    // data.
    joint_->GetUserData().pointer = static_cast<uintptr_t>(slot_) + 1;
  }
  return true;
}

void Joint::destroyJoint() {
  if (!joint_ || !world_) return;
  b2Joint* j = joint_;
  // Cleared first, so that disable, destroy and the destructor can each come here and the later
  // calls do nothing.
  joint_ = nullptr;
  world_->removeJoint(slot_);
  slot_ = -1;
  world_->box2d().DestroyJoint(j);
}

// The b2Joint is already being freed here, so it must not be passed to DestroyJoint; just the
// pointer and the slot are dropped.
void Joint::lost() {
  joint_ = nullptr;
  if (world_ && slot_ >= 0) world_->removeJoint(slot_);
  slot_ = -1;
}

void Joint::rebuild() {
  // A joint outside the world needs no work, since create reads the current settings when it is
  // next made.
  if (!joint_) return;
  destroyJoint();
  tryCreate();
}

// ---------------------------------------------------------------- fixed

b2Joint* FixedJoint::create(b2World& world, const Bodies& b) {
  b2WeldJointDef def;
  def.bodyA = b.connected;
  def.bodyB = b.own;
  def.localAnchorA = b2MulT(b.connectedPose, b.ownPose.p);
  def.localAnchorB.SetZero();
  // The present angle difference becomes the rest angle: a body at 90 degrees welded to one at 30
  // is held 60 degrees apart.
  def.referenceAngle = b.ownAngle - b.connectedAngle;
  def.collideConnected = collideConnected_;
  return world.CreateJoint(&def);
}

// ---------------------------------------------------------------- hinge

b2Joint* HingeJoint::create(b2World& world, const Bodies& b) {
  // One world point is expressed in both bodies' frames, so the pin starts without any pull. With
  // unrotated bodies at (2, 0) and (5, 1) and the pin at (6, 1), the local anchors are (4, 1) and
  // (1, 0).
  Vec3 a = transform().transformPoint(Vec3(anchor_));
  b2Vec2 worldAnchor(a.x, a.y);
  b2RevoluteJointDef def;
  def.bodyA = b.connected;
  def.bodyB = b.own;
  def.localAnchorA = b2MulT(b.connectedPose, worldAnchor);
  def.localAnchorB = b2MulT(b.ownPose, worldAnchor);
  def.referenceAngle = b.ownAngle - b.connectedAngle;
  def.enableMotor = useMotor_;
  def.motorSpeed = motorSpeed_ * kDeg2Rad;
  def.maxMotorTorque = maxMotorTorque_;
  def.enableLimit = useLimits_;
  def.lowerAngle = lower_ * kDeg2Rad;
  def.upperAngle = upper_ * kDeg2Rad;
  def.collideConnected = collideConnected_;
  return world.CreateJoint(&def);
}

void HingeJoint::setAnchor(Vec2 local) {
  anchor_ = local;
  // Making the joint again also takes a new reference angle, so jointAngle restarts at zero. The
  // motor and limit setters change the live joint and keep the angle.
  rebuild();
}

void HingeJoint::setUseMotor(bool on) {
  useMotor_ = on;
  if (revolute()) revolute()->EnableMotor(on);
}

void HingeJoint::setMotorSpeed(float degreesPerSecond) {
  motorSpeed_ = degreesPerSecond;
  if (revolute()) revolute()->SetMotorSpeed(degreesPerSecond * kDeg2Rad);
}

void HingeJoint::setMaxMotorTorque(float t) {
  maxMotorTorque_ = t;
  if (revolute()) revolute()->SetMaxMotorTorque(t);
}

void HingeJoint::setUseLimits(bool on) {
  useLimits_ = on;
  if (revolute()) revolute()->EnableLimit(on);
}

void HingeJoint::setLimits(float lowerDegrees, float upperDegrees) {
  // Box2D requires lower <= upper, so reversed arguments are swapped.
  if (lowerDegrees > upperDegrees) std::swap(lowerDegrees, upperDegrees);
  lower_ = lowerDegrees;
  upper_ = upperDegrees;
  if (revolute()) revolute()->SetLimits(lower_ * kDeg2Rad, upper_ * kDeg2Rad);
}

float HingeJoint::jointAngle() const { return revolute() ? revolute()->GetJointAngle() * kRad2Deg : 0.0f; }
float HingeJoint::jointSpeed() const { return revolute() ? revolute()->GetJointSpeed() * kRad2Deg : 0.0f; }

}  // namespace engine
