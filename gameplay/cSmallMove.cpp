/*
 * Carries scenery to B and restarts it at nextLoopStart, which awake reads once, so moving either
 * marker later changes nothing here; posA serves only as an argument to the marker lookups.
 */
#include "gameplay/cSmallMove.h"

#include "platform/engine/Context.h"

void cSmallMove::awake() {
  moved_.bind(childTransf);
  posA = moved_.localPosition();
  posB = movers::localPositionOf(transfB, posA);
  nextLoopStart = movers::localPositionOf(nextLoopObj, posA);
  nextPosition = posB;
}

void cSmallMove::fixedUpdate() {
  if (moved_.carries()) Move();
}

void cSmallMove::update() {
  if (!moved_.carries()) Move();
}

void cSmallMove::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  if (movers::hasArrived(next, nextPosition))
    moved_.placeAt(nextLoopStart);
  else
    moved_.travelTo(next);
}
