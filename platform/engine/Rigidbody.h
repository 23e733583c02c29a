#pragma once
// A body the physics world moves: static, kinematic or dynamic.
//
// Colliders on the same object and on descendants (up to the next Rigidbody) become fixtures of
// this body. Settings may be made before the body exists (a scene builder sets them before the
// batch awakes the component); they are applied when it is created.
//
// Lifetime: the b2Body is made when the component is first enabled (or earlier, when a collider
// or joint needs it), switched off while the object is outside the active hierarchy, the
// component is disabled or `simulated` is false, and destroyed with the component.
//
// Units: metres, seconds, degrees (angles and angular velocities), kilograms.
#include <box2d/box2d.h>

#include <optional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Collider;
class PhysicsWorld;

enum class BodyType { Static, Kinematic, Dynamic };
enum class ForceMode { Force, Impulse };

class Rigidbody : public Component {
 public:
  Rigidbody() = default;
  explicit Rigidbody(BodyType type) : type_(type) {}
  ~Rigidbody() override;

  BodyType bodyType() const { return type_; }
  // Kinematic <-> dynamic is the common switch: a ball waits kinematic, then is thrown dynamic.
  void setBodyType(BodyType t);
  bool isKinematic() const { return type_ == BodyType::Kinematic; }

  float gravityScale() const { return gravityScale_; }
  void setGravityScale(float s);

  Vec2 velocity() const;
  void setVelocity(Vec2 v);
  float angularVelocity() const;  // degrees per second, counter-clockwise positive
  void setAngularVelocity(float degreesPerSecond);

  float linearDrag() const { return linearDrag_; }
  void setLinearDrag(float d);
  float angularDrag() const { return angularDrag_; }
  void setAngularDrag(float d);

  // The mass follows the colliders' densities and areas until set here; a set mass stays when
  // colliders change, and the rotational inertia is scaled along with it.
  float mass() const;
  void setMass(float kg);
  void useAutoMass();

  bool freezeRotation() const { return freezeRotation_; }
  void setFreezeRotation(bool on);
  // Continuous collision against other dynamic bodies (Box2D "bullet"), for fast balls.
  bool continuousCollision() const { return bullet_; }
  void setContinuousCollision(bool on);

  // False takes the body out of the simulation without disabling the component.
  bool simulated() const { return simulated_; }
  void setSimulated(bool on);

  // Force: newtons, applied over the next step. Impulse: newton-seconds, at once.
  void addForce(Vec2 force, ForceMode mode = ForceMode::Force);
  void addForceAtPosition(Vec2 force, Vec2 worldPoint, ForceMode mode = ForceMode::Force);
  // Newton-metres (Force) or newton-metre-seconds (Impulse), counter-clockwise positive.
  void addTorque(float torque, ForceMode mode = ForceMode::Force);

  bool isSleeping() const;
  void wakeUp();
  void sleep();

  // Moves the body to the given world pose during the next step, as one step of velocity, so
  // that what it pushes is pushed with that speed (meant for kinematic bodies). A static body
  // is simply placed there.
  void movePosition(Vec2 world);
  void moveRotation(float worldDegrees);

  // The body's own pose (equals the transform's after each step).
  Vec2 position() const;
  float rotation() const;
  Vec2 worldCenterOfMass() const;

  b2Body* body() const { return body_; }
  bool wantsUpdate() const override { return false; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Collider;
  friend class Joint;
  friend class PhysicsWorld;

  // Creates the body if the object is in the active hierarchy; true when there is one.
  bool ensureBody();
  void updateEnabled();
  void massChanged();  // a collider came or went: keep a set mass
  void releaseBody();
  bool canChangeNow() const;

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  int slot_ = -1;

  BodyType type_ = BodyType::Dynamic;
  float gravityScale_ = 1;
  Vec2 velocity_;
  float angularVelocity_ = 0;  // degrees per second
  float linearDrag_ = 0;
  float angularDrag_ = 0.05f;
  std::optional<float> mass_;
  bool freezeRotation_ = false;
  bool bullet_ = false;
  bool simulated_ = true;
};

}  // namespace engine
