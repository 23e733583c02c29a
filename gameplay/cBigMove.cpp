/*
 * Moves one object toward B by speed times deltaTime per call, from fixedUpdate while moved_
 * carries and from update otherwise; the step that would arrive is replaced by a placement at A.
 */
#include "gameplay/cBigMove.h"

#include "platform/engine/Context.h"

void cBigMove::awake() {
  moved_.bind(childTransf);
  posA = moved_.localPosition();
  posB = movers::localPositionOf(transfB, posA);
  nextPosition = posB;
}

void cBigMove::fixedUpdate() {
  if (moved_.carries()) Move();
}

void cBigMove::update() {
  if (!moved_.carries()) Move();
}

void cBigMove::Move() {
  if (!moved_.exists()) return;
  engine::Vec3 next = movers::stepToward(moved_.localPosition(), nextPosition, speed * context().time().deltaTime);
  if (movers::hasArrived(next, nextPosition))
    moved_.placeAt(posA);
  else
    moved_.travelTo(next);
}
