#pragma once
// A plank or platform that swings between its start A and the marker B forever.
//
// Every mover of a level (this one, MoveUpandDown, MovePlanks11, the loop movers cBigMove,
// cSmall1Move, cSmallMove, moveClouds, moveClouds1, and moveToRight) walks its objects toward a
// target at a constant speed in the moved object's parent space; the shared steps live in
// `movers` below. Markers are plain objects that share the moved object's parent; their local
// positions are copied once, when the mover is created.
//
// Carrying: a moved object with a kinematic Rigidbody is moved in physics steps through
// Rigidbody::movePosition, so whatever stands on it (bottles on a moving plank) rides along
// with the platform's speed. Anything else has its transform set every frame; a static or
// dynamic body there is simply teleported with it, which is right for scenery and wrong for a
// platform that carries bottles, so scenes give carrying platforms kinematic bodies.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace movers {

// An object is "there" once it is this close to its target; the turn may thus come a little
// before the end point when the last step falls short of it.
inline constexpr float kArrivalDistance = 0.1f;

// `from` moved toward `to` by at most `maxDistance`; `to` itself when that is nearer.
engine::Vec3 stepToward(engine::Vec3 from, engine::Vec3 to, float maxDistance);
bool hasArrived(engine::Vec3 at, engine::Vec3 target);
// Two targets count as the same point when they agree to float precision.
bool samePoint(engine::Vec3 a, engine::Vec3 b);
// The marker's local position, or `fallback` when the scene left the marker out.
engine::Vec3 localPositionOf(const engine::Ref<engine::Transform>& t, engine::Vec3 fallback = {});

// One moved object: its transform and, when it has one, the kinematic body that carries things.
struct MovedObject {
  engine::Ref<engine::Transform> transform;
  engine::Ref<engine::Rigidbody> carrier;

  void bind(const engine::Ref<engine::Transform>& t);
  bool exists() const { return transform != nullptr; }
  // True when the steps must run in fixedUpdate so that the body moves inside the Box2D step.
  bool carries() const;
  engine::Vec3 localPosition() const;
  // A step of travel: through the body when it carries things, else straight on the transform.
  void travelTo(engine::Vec3 local);
  // A jump (loop restart): never dragged along as a velocity, so nothing on it is flung.
  void placeAt(engine::Vec3 local);
};

}  // namespace movers

namespace movers {

// A mover between its start A and the marker B: the fields and the stepping the two kinds share.
class TwoPointMover : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Transform> childTransf;
  engine::Ref<engine::Transform> transfB;
  engine::Vec3 posA;  // set at creation
  engine::Vec3 posB;  // set at creation
  engine::Vec3 nextPosition;

  void awake() override;
  void fixedUpdate() override;
  void update() override;

  virtual void Move() = 0;

 protected:
  MovedObject moved_;
};

// Swings between its start A and the marker B forever, turning at each end.
class PingPong : public TwoPointMover {
 public:
  void Move() override;
  void changeDestination();
};

// Travels from its start A to the marker B, jumps back to A and travels again.
class Loop : public TwoPointMover {
 public:
  void Move() override;
};

}  // namespace movers

// A plank or platform that swings between its start and its marker.
class MoveLeftandRight : public movers::PingPong {};
