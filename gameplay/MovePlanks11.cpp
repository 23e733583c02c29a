/*
 * Runs a plank from its starting place to B and then between B and C, one step per physics step or
 * frame depending on its body.
 */
#include "gameplay/MovePlanks11.h"

#include "platform/engine/Context.h"

void MovePlanks11::awake() {
  moved_.bind(positionA);
  posA = moved_.localPosition();
  posB = movers::localPositionOf(positionB, posA);
  // A missing C falls back to B, which leaves the plank resting there.
  posC = movers::localPositionOf(positionC, posB);
  nextPosition = posB;
}

void MovePlanks11::fixedUpdate() {
  if (moved_.carries()) Move();
}

void MovePlanks11::update() {
  if (!moved_.carries()) Move();
}

void MovePlanks11::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  moved_.travelTo(next);
  if (movers::hasArrived(next, nextPosition)) changeDestination();
}

void MovePlanks11::changeDestination() { nextPosition = movers::samePoint(nextPosition, posB) ? posC : posB; }
