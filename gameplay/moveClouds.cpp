/*
 * Drifts a cloud toward a target fixed in awake; arrival is tested on the computed next position,
 * before it is applied, so the cloud goes to A instead of first being set on B.
 */
#include "gameplay/moveClouds.h"

#include "platform/engine/Context.h"

void moveClouds::awake() {
  moved_.bind(childTransf);
  posA = moved_.localPosition();
  posB = movers::localPositionOf(transfB, posA);
  nextPosition = posB;
}

void moveClouds::fixedUpdate() {
  if (moved_.carries()) Move();
}

void moveClouds::update() {
  if (!moved_.carries()) Move();
}

void moveClouds::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  if (movers::hasArrived(next, nextPosition))
    moved_.placeAt(posA);
  else
    moved_.travelTo(next);
}
