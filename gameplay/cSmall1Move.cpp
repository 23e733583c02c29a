/*
 * Runs the loop from the creation position to the marker: carries() picks which of the two update
 * hooks calls Move, so a single hook advances the object as long as that answer holds.
 */
#include "gameplay/cSmall1Move.h"

#include "platform/engine/Context.h"

void cSmall1Move::awake() {
  moved_.bind(childTransf);
  posA = moved_.localPosition();
  posB = movers::localPositionOf(transfB, posA);
  nextPosition = posB;
}

void cSmall1Move::fixedUpdate() {
  if (moved_.carries()) Move();
}

void cSmall1Move::update() {
  if (!moved_.carries()) Move();
}

void cSmall1Move::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  if (movers::hasArrived(next, nextPosition))
    moved_.placeAt(posA);
  else
    moved_.travelTo(next);
}
