/*
 * Keeps a component's physics settings and a Box2D body in step, whether or not the body exists
 * yet. Setters store their value and pass it on to a live body; ensureBody() builds the body from
 * the stored values, and releaseBody() saves the velocities before giving it up. The body sits in
 * a slot of the PhysicsWorld, and body_ and slot_ are set and cleared together. Colliders change
 * owner through detach() and attach(), and massChanged() puts the chosen mass back whenever Box2D
 * has recomputed it.
 */
#include "platform/engine/Rigidbody.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

b2BodyType toB2(BodyType t) {
  switch (t) {
    case BodyType::Static: return b2_staticBody;
    case BodyType::Kinematic: return b2_kinematicBody;
    case BodyType::Dynamic: return b2_dynamicBody;
  }
  return b2_dynamicBody;
}

// Colliders on the object and below it, up to objects that have a Rigidbody of their own.
void collectColliders(GameObject& go, bool root, std::vector<Collider*>& out) {
  // The root flag lets the starting object through although it has a Rigidbody itself. In a chain
  // Body, Arm, Hand, Finger where Body and Hand have one, a walk from Body collects the colliders
  // of Body and Arm only.
  if (!root && go.getComponent<Rigidbody>()) return;
  for (auto& c : go.components())
    if (auto* col = dynamic_cast<Collider*>(c.get())) out.push_back(col);
  for (Transform* ch : go.transform().children()) collectColliders(ch->gameObject(), false, out);
}

}  // namespace

Rigidbody::~Rigidbody() {
  // Normally gone in onDestroy; a body made for a collider before this component was ever
  // awoken is freed here, without re-homing colliders that are going away with us.
  if (body_ && world_) {
    // A copy, so the loop does not depend on what detach() does to the slot's own list.
    std::vector<Collider*> cs = world_->bodySlot(slot_).colliders;
    for (Collider* c : cs) c->detach(true);
    int s = slot_;
    body_ = nullptr;
    slot_ = -1;
    world_->destroyBody(s);
  }
}

bool Rigidbody::canChangeNow() const {
  // Box2D locks its world during a step, contact callbacks included, and does not allow SetType()
  // or SetEnabled() then.
  if (world_ && world_->box2d().IsLocked()) {
    context().log().error("Rigidbody on " + name() + ": changed during the physics step");
    return false;
  }
  return true;
}

bool Rigidbody::ensureBody() {
  if (body_) return true;
  // A disabled component on an active object still gets a body, created switched off, so its
  // colliders have something to attach to.
  if (destroyRequested() || !gameObject().activeInHierarchy()) return false;
  world_ = &context().service<PhysicsWorld>();
  b2BodyDef def;
  def.type = toB2(type_);
  Vec3 p = transform().position();
  def.position.Set(p.x, p.y);
  // Transforms use degrees and Box2D radians: 90 becomes about 1.571.
  def.angle = transform().rotation() * kDeg2Rad;
  def.linearVelocity.Set(velocity_.x, velocity_.y);
  def.angularVelocity = angularVelocity_ * kDeg2Rad;
  def.linearDamping = linearDrag_;
  def.angularDamping = angularDrag_;
  def.fixedRotation = freezeRotation_;
  def.bullet = bullet_;
  def.gravityScale = gravityScale_;
  def.enabled = simulated_ && isActiveAndEnabled();
  slot_ = world_->createBody(def, transform(), this);
  body_ = world_->bodySlot(slot_).body;

  // Colliders that were already in the world (on a static body of their own, or on an
  // ancestor's body) now belong to this body.
  std::vector<Collider*> mine;
  collectColliders(gameObject(), true, mine);
  // Colliders with no slot are not in the world yet and are left alone, as are those already on
  // this body.
  for (Collider* c : mine)
    if (c->bodySlot_ >= 0 && c->rigidbody_ != this) {
      c->detach();
      c->attach();
    }
  // Applies a mass that was set before the body existed.
  massChanged();
  return true;
}

void Rigidbody::updateEnabled() {
  if (!body_) return;
  bool on = simulated_ && isActiveAndEnabled() && !destroyRequested();
  // The state is compared first because canChangeNow() logs an error, which should appear only
  // when there is a real change to refuse.
  if (body_->IsEnabled() != on && canChangeNow()) body_->SetEnabled(on);
}

void Rigidbody::onEnable() {
  // The body may already exist, made early and switched off, in which case ensureBody() returns at
  // once and updateEnabled() does the work.
  ensureBody();
  updateEnabled();
}

void Rigidbody::onDisable() {
  // The body is only switched off, not released, so it keeps its pose and velocity for the next
  // onEnable().
  if (body_ && body_->IsEnabled() && canChangeNow()) body_->SetEnabled(false);
}

void Rigidbody::onDestroy() { releaseBody(); }

void Rigidbody::releaseBody() {
  if (!body_) return;
  std::vector<Collider*> cs = world_->bodySlot(slot_).colliders;
  for (Collider* c : cs) c->detach(true);
  int s = slot_;
  // Must come before body_ is cleared, since both getters fall back to the stored fields without a
  // body. A body made later starts with these speeds.
  velocity_ = velocity();
  angularVelocity_ = angularVelocity();
  body_ = nullptr;
  slot_ = -1;
  world_->destroyBody(s);
  // Colliders that stay (on objects that live on) move to the next body up, or their own.
  for (Collider* c : cs)
    if (c->wantsWorld()) c->attach();
}

void Rigidbody::massChanged() {
  if (!body_ || type_ != BodyType::Dynamic) return;
  // Starting again from the fixtures' own mass keeps repeated calls from scaling the inertia
  // twice.
  body_->ResetMassData();
  b2MassData md;
  body_->GetMassData(&md);
  if (mass_) {
    // Inertia grows in proportion to mass: fixtures giving 2 kg and an inertia of 0.5, with the
    // mass set to 6, end at 1.5. The test avoids a division by zero when no fixture has mass.
    if (md.mass > 0) md.I *= *mass_ / md.mass;
    md.mass = *mass_;
  } else if (md.mass > 0) {
    return;
  } else {
    // Box2D 2.4 leaves a body without dense fixtures massless, and a massless body ignores
    // gravity; a ball whose collider is switched off should still fall.
    md.mass = 1;
  }
  body_->SetMassData(&md);
}

// ---------------------------------------------------------------- settings

void Rigidbody::setBodyType(BodyType t) {
  if (t == type_) return;
  type_ = t;
  if (body_ && canChangeNow()) {
    body_->SetType(toB2(t));
    // SetType() recomputes the mass from the fixtures, so a set mass has to be restored.
    massChanged();
    if (t != BodyType::Static) body_->SetAwake(true);
  }
}

void Rigidbody::setGravityScale(float s) {
  gravityScale_ = s;
  if (body_) {
    body_->SetGravityScale(s);
    // Gravity does not act on a sleeping body, so without this a new scale would go unnoticed
    // until something else woke it.
    body_->SetAwake(true);
  }
}

Vec2 Rigidbody::velocity() const {
  // With a live body the stored field holds just the last value set, not the current speed.
  if (!body_) return velocity_;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Rigidbody::setVelocity(Vec2 v) {
  velocity_ = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Rigidbody::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : angularVelocity_;
}

void Rigidbody::setAngularVelocity(float degreesPerSecond) {
  angularVelocity_ = degreesPerSecond;
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

void Rigidbody::setLinearDrag(float d) {
  linearDrag_ = d;
  if (body_) body_->SetLinearDamping(d);
}

void Rigidbody::setAngularDrag(float d) {
  angularDrag_ = d;
  if (body_) body_->SetAngularDamping(d);
}

float Rigidbody::mass() const {
  // Box2D reports zero for static and kinematic bodies, so for them the answer is the set mass, or
  // 0 if none was set.
  if (body_ && type_ == BodyType::Dynamic) return body_->GetMass();
  return mass_.value_or(0.0f);
}

void Rigidbody::setMass(float kg) {
  // Written as a negation so that NaN is refused along with zero and negative values; the earlier
  // mass stays.
  if (!(kg > 0)) {
    context().log().error("Rigidbody on " + name() + ": mass must be above zero");
    return;
  }
  mass_ = kg;
  massChanged();
}

void Rigidbody::useAutoMass() {
  mass_.reset();
  massChanged();
}

void Rigidbody::setFreezeRotation(bool on) {
  freezeRotation_ = on;
  if (body_) {
    // When the flag changes, Box2D also stops the spin and recomputes the mass, hence the
    // massChanged() that follows.
    body_->SetFixedRotation(on);
    massChanged();
  }
}

void Rigidbody::setContinuousCollision(bool on) {
  bullet_ = on;
  if (body_) body_->SetBullet(on);
}

void Rigidbody::setSimulated(bool on) {
  simulated_ = on;
  // The flag is one condition among several: turning it on does not switch on the body of a
  // disabled component.
  updateEnabled();
}

// ---------------------------------------------------------------- forces and motion

void Rigidbody::addForce(Vec2 force, ForceMode mode) {
  // Unlike the settings, a push without a body is dropped, not kept for later.
  if (!body_ || type_ != BodyType::Dynamic) return;
  // The last argument wakes a sleeping body, which would otherwise ignore the push. An impulse
  // changes the velocity by itself divided by the mass: 2 on a 0.5 kg body adds 4 m/s.
  if (mode == ForceMode::Force)
    body_->ApplyForceToCenter({force.x, force.y}, true);
  else
    body_->ApplyLinearImpulseToCenter({force.x, force.y}, true);
}

void Rigidbody::addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode) {
  if (!body_ || type_ != BodyType::Dynamic) return;
  // Away from the centre of mass this also turns the body: 3 N upward, 1 m to its right, gives a
  // torque of 3 counter-clockwise.
  if (mode == ForceMode::Force)
    body_->ApplyForce({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
  else
    body_->ApplyLinearImpulse({force.x, force.y}, {worldPoint.x, worldPoint.y}, true);
}

void Rigidbody::addTorque(float torque, ForceMode mode) {
  if (!body_ || type_ != BodyType::Dynamic) return;
  if (mode == ForceMode::Force)
    body_->ApplyTorque(torque, true);
  else
    body_->ApplyAngularImpulse(torque, true);
}

// False without a body, so false does not prove that one is awake.
bool Rigidbody::isSleeping() const { return body_ && !body_->IsAwake(); }
void Rigidbody::wakeUp() {
  if (body_) body_->SetAwake(true);
}
void Rigidbody::sleep() {
  if (body_) body_->SetAwake(false);
}

void Rigidbody::movePosition(Vec2 world) {
  if (!body_ || type_ == BodyType::Static) {
    // Physics is flat, so the object keeps its own z.
    transform().setPosition({world.x, world.y, transform().position().z});
    return;
  }
  b2Vec2 p(world.x, world.y);
  world_->requestMove(slot_, &p, nullptr);
}

void Rigidbody::moveRotation(float worldDegrees) {
  if (!body_ || type_ == BodyType::Static) {
    transform().setRotation(worldDegrees);
    return;
  }
  float a = worldDegrees * kDeg2Rad;
  world_->requestMove(slot_, nullptr, &a);
}

Vec2 Rigidbody::position() const {
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetPosition();
  return {p.x, p.y};
}

float Rigidbody::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

Vec2 Rigidbody::worldCenterOfMass() const {
  // Without a body there are no fixtures to weigh, so the pivot stands in for the centre.
  if (!body_) return transform().position().xy();
  b2Vec2 p = body_->GetWorldCenter();
  return {p.x, p.y};
}

}  // namespace engine
