#include "gameplay/moveClouds1.h"

#include "platform/engine/Context.h"

namespace {

// One cloud's frame: a step toward the target, or back to its start once it is there.
void drift(engine::Transform* cloud, engine::Vec3 target, engine::Vec3 start, float step) {
  if (!cloud) return;
  engine::Vec3 next = movers::stepToward(cloud->localPosition(), target, step);
  cloud->setLocalPosition(movers::hasArrived(next, target) ? start : next);
}

}  // namespace

void moveClouds1::awake() {
  posA = movers::localPositionOf(childTransf);
  posB = movers::localPositionOf(transfB, posA);
  posCloudSmall = movers::localPositionOf(cloudSmall);
  nextPosition = posB;
}

void moveClouds1::update() { Move(); }

void moveClouds1::Move() {
  float step = speed * context().time().deltaTime;
  drift(childTransf.get(), nextPosition, posA, step);
  drift(cloudSmall.get(), nextPosition, posCloudSmall, step);
}
