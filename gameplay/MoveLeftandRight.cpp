/*
 * Steps an object toward a target in its parent's space and, on arrival, picks the next target or
 * jumps back. awake() copies both end points once, then Move() runs from fixedUpdate() or
 * update(), whichever carries() selects at that moment, so a step is never taken twice.
 */
#include "gameplay/MoveLeftandRight.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

namespace movers {

using engine::Vec3;

Vec3 stepToward(Vec3 from, Vec3 to, float maxDistance) {
  Vec3 d = to - from;
  float dist = d.length();
  // Landing exactly on the target avoids overshoot: with 0.3 left and a limit of 0.5 the result is
  // `to`. The zero test keeps the division below from dividing by zero when the limit is negative.
  if (dist <= maxDistance || dist == 0) return to;
  return from + d / dist * maxDistance;
}

bool hasArrived(Vec3 at, Vec3 target) { return Vec3::distance(at, target) <= kArrivalDistance; }

bool samePoint(Vec3 a, Vec3 b) {
  Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z < 1e-10f;
}

Vec3 localPositionOf(const engine::Ref<engine::Transform>& t, Vec3 fallback) {
  const engine::Transform* tr = t.get();
  return tr ? tr->localPosition() : fallback;
}

void MovedObject::bind(const engine::Ref<engine::Transform>& t) {
  transform = t;
  carrier.reset();
  if (engine::Transform* tr = t.get())
    if (auto* rb = tr->gameObject().getComponent<engine::Rigidbody>(); rb && rb->isKinematic()) carrier = rb;
}

bool MovedObject::carries() const {
  const engine::Rigidbody* rb = carrier.get();
  return rb && rb->isKinematic();
}

Vec3 MovedObject::localPosition() const {
  const engine::Transform* t = transform.get();
  return t ? t->localPosition() : Vec3{};
}

void MovedObject::travelTo(Vec3 local) {
  engine::Transform* t = transform.get();
  if (!t) return;
  engine::Rigidbody* rb = carrier.get();
  if (rb && rb->isKinematic() && rb->isActiveAndEnabled()) {
    // movePosition() takes world coordinates while steps are computed in the parent's space, so
    // the point is converted first.
    Vec3 world = t->parent() ? t->parent()->transformPoint(local) : local;
    rb->movePosition(world.xy());
    return;
  }
  t->setLocalPosition(local);
}

void MovedObject::placeAt(Vec3 local) {
  if (engine::Transform* t = transform.get()) t->setLocalPosition(local);
}

}  // namespace movers

void movers::TwoPointMover::awake() {
  moved_.bind(childTransf);
  posA = moved_.localPosition();
  // Without a marker B equals A, so the object stays where it started.
  posB = movers::localPositionOf(transfB, posA);
  nextPosition = posB;
}

void movers::TwoPointMover::fixedUpdate() {
  if (moved_.carries()) Move();
}

void movers::TwoPointMover::update() {
  if (!moved_.carries()) Move();
}

void movers::PingPong::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  moved_.travelTo(next);
  // Arrival is judged on the computed step, because a body sent through movePosition() has not
  // reached it yet.
  if (movers::hasArrived(next, nextPosition)) changeDestination();
}

void movers::PingPong::changeDestination() { nextPosition = movers::samePoint(nextPosition, posA) ? posB : posA; }

void movers::Loop::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  // The step that would come within kArrivalDistance of B is replaced by the jump to A;
  // nextPosition stays B throughout.
  if (movers::hasArrived(next, nextPosition))
    moved_.placeAt(posA);
  else
    moved_.travelTo(next);
}
