/*
 * Swings an object between its starting place and its marker, turning whenever a computed step
 * comes within arrival distance of the current target.
 */
#include "gameplay/MoveUpandDown.h"

#include "platform/engine/Context.h"

void MoveUpandDown::awake() {
  moved_.bind(childTransf);
  posA = moved_.localPosition();
  // A missing marker makes both ends equal, so the object stays put.
  posB = movers::localPositionOf(transfB, posA);
  nextPosition = posB;
}

void MoveUpandDown::fixedUpdate() {
  if (moved_.carries()) Move();
}

void MoveUpandDown::update() {
  if (!moved_.carries()) Move();
}

void MoveUpandDown::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  moved_.travelTo(next);
  if (movers::hasArrived(next, nextPosition)) changeDestination();
}

void MoveUpandDown::changeDestination() { nextPosition = movers::samePoint(nextPosition, posA) ? posB : posA; }
