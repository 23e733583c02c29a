/*
 * Turns the pointer's movement since the previous frame into a unit direction and moves the
 * smoothed direction towards it by a limited step, while letting go clears it at once.
 */
#include "gameplay/SimpleTouchPad.h"

#include "platform/engine/Context.h"

namespace {

engine::Vec2 moveTowards(engine::Vec2 from, engine::Vec2 to, float maxStep) {
  engine::Vec2 d = to - from;
  float len = d.length();
  return len <= maxStep || len == 0 ? to : from + d * (maxStep / len);
}

}  // namespace

void SimpleTouchPad::update() {
  const engine::Input& in = context().input();
  engine::Vec2 at = in.pointerPosition();
  if (in.pointerDown() && touchZone.contains(at)) {
    touched_ = true;
    origin_ = at;
  }
  if (!touched_ || !in.pointerHeld()) {
    touched_ = false;
    smoothDirection_ = {};
    return;
  }
  engine::Vec2 direction = (at - origin_).normalized();
  // The origin follows the finger, so the direction is that of the latest movement, not the offset
  // from where the drag began.
  origin_ = at;
  smoothDirection_ = moveTowards(smoothDirection_, direction, smoothing);
}
