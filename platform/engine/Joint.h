#pragma once
// Joints between this object's Rigidbody and a connected one (or the world).
//
// A joint exists in Box2D only while its component is enabled and active: setEnabled(false)
// destroys the b2Joint so the bodies move freely, setEnabled(true) makes it again at the
// bodies' current poses. When either body is destroyed the joint simply goes away; it is not
// made again unless both bodies are there when it is next enabled.
#include <box2d/box2d.h>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Joint : public Component {
 public:
  ~Joint() override;

  // Null joins the body to the world at its current place.
  Rigidbody* connectedBody() const { return connected_.get(); }
  void setConnectedBody(Rigidbody* rb);
  // Whether the two joined bodies still collide with each other.
  bool enableCollision() const { return collideConnected_; }
  void setEnableCollision(bool on);

  bool isInWorld() const { return joint_ != nullptr; }
  b2Joint* box2dJoint() const { return joint_; }
  // Force and torque the joint applied in the last step (zero when not in the world).
  Vec2 reactionForce() const;
  float reactionTorque() const;

  bool wantsUpdate() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Makes the b2Joint between the two bodies (`connected` is the world's ground body when no
  // body was given). The poses are the transforms' (the bodies may still be on their way there).
  struct Bodies {
    b2Body* connected;
    b2Transform connectedPose;
    float connectedAngle;  // radians, not wrapped, as the body's own angle
    b2Body* own;
    b2Transform ownPose;
    float ownAngle;
  };
  virtual b2Joint* create(b2World& world, const Bodies& b) = 0;
  // A setting changed: make the joint again if it is in the world.
  void rebuild();

  bool collideConnected_ = false;

 private:
  friend class PhysicsWorld;
  bool tryCreate();  // false when a body is not there yet
  void destroyJoint();
  void lost();  // Box2D destroyed it along with a body

  PhysicsWorld* world_ = nullptr;
  b2Joint* joint_ = nullptr;
  int slot_ = -1;
  Ref<Rigidbody> connected_;
  bool hadConnected_ = false;  // a connected body was given; when it dies the joint stays gone
};

// Welds the two bodies in their relative pose at the moment the joint is made.
class FixedJoint : public Joint {
 protected:
  b2Joint* create(b2World& world, const Bodies& b) override;
};

// A pin the body turns about. The angle is the body's rotation relative to the connected body
// (or the world) since the joint was made, in degrees, counter-clockwise positive.
class HingeJoint : public Joint {
 public:
  // Where the pin is, in the object's own space.
  Vec2 anchor() const { return anchor_; }
  void setAnchor(Vec2 local);

  bool useMotor() const { return useMotor_; }
  void setUseMotor(bool on);
  float motorSpeed() const { return motorSpeed_; }  // degrees per second
  void setMotorSpeed(float degreesPerSecond);
  float maxMotorTorque() const { return maxMotorTorque_; }
  void setMaxMotorTorque(float t);

  bool useLimits() const { return useLimits_; }
  void setUseLimits(bool on);
  float lowerAngle() const { return lower_; }
  float upperAngle() const { return upper_; }
  void setLimits(float lowerDegrees, float upperDegrees);

  float jointAngle() const;  // degrees
  float jointSpeed() const;  // degrees per second

 protected:
  b2Joint* create(b2World& world, const Bodies& b) override;

 private:
  b2RevoluteJoint* revolute() const { return static_cast<b2RevoluteJoint*>(box2dJoint()); }
  Vec2 anchor_;
  bool useMotor_ = false;
  float motorSpeed_ = 0;
  float maxMotorTorque_ = 10000;
  bool useLimits_ = false;
  float lower_ = 0, upper_ = 0;
};

}  // namespace engine
