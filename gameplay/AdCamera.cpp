#include "gameplay/AdCamera.h"

#include <cmath>

#include "platform/engine/Context.h"

void AdCamera::update() {
  engine::Transform* t = target.get();
  if (!t) return;
  if (SimpleTouchPad* pad = touchPad.get()) angle += pad->GetDirection().x * turnSpeed * context().time().deltaTime;
  float r = angle * engine::kDeg2Rad;
  engine::Vec3 c = t->position();
  // The camera keeps its own depth so that it stays in front of the scene.
  transform().setPosition({c.x + std::cos(r) * distance, c.y + std::sin(r) * distance, transform().position().z});
}
