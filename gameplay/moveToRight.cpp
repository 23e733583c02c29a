#include "gameplay/moveToRight.h"

#include "gameplay/MoveLeftandRight.h"
#include "platform/engine/Context.h"

namespace {

// Strictly later than the start time: a sum of 1/60 s frames drifts a little past round numbers
// (over a microsecond by 24 s), and the frame that reaches the start time itself must not move
// the bottle yet. A tenth of a millisecond is far below a frame.
constexpr double kClockSlack = 1e-4;

}  // namespace

void moveToRight::awake() {
  posB = movers::localPositionOf(targetPosObj);
  time = context().time().time;
  nextPosition = posB;
}

void moveToRight::update() { Move(); }

void moveToRight::Move() {
  const engine::Time& clock = context().time();
  float step = speed * clock.deltaTime;
  const engine::Ref<engine::Transform>* bottles[4] = {&bottle1, &bottle2, &bottle3, &bottle4};
  for (int i = 0; i < 4; ++i) {
    engine::Transform* b = bottles[i]->get();
    if (!b) continue;
    if (clock.time - (time + kStartDelays[i]) <= kClockSlack) continue;
    engine::Vec3 at = b->localPosition();
    // A bottle already on the target is left untouched, so its body may come to rest there.
    if (at == nextPosition) continue;
    b->setLocalPosition(movers::stepToward(at, nextPosition, step));
  }
}
