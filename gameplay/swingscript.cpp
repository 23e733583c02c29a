#include "gameplay/swingscript.h"

#include <cmath>

#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

void swingscript::awake() {
  body2d = gameObject().getComponent<engine::Rigidbody>();
  // Given before the body exists, the speed is applied when it is made.
  if (engine::Rigidbody* body = body2d.get()) body->setAngularVelocity(velocityThreshold);
}

void swingscript::update() { Push(); }

void swingscript::Push() {
  engine::Rigidbody* body = body2d.get();
  if (!body) return;
  // The body's angle is not wrapped; the quaternion of the shortest turn to it is, so a pendulum
  // that has been round once still reads its side of the bottom correctly.
  float angle = std::remainder(transform().rotation(), 360.0f);
  const float z = std::sin(angle * 0.5f * engine::kDeg2Rad);
  const float w = body->angularVelocity();

  if (z > 0 && z < rightPushRange && w > 0 && w < velocityThreshold) {
    body->setAngularVelocity(velocityThreshold);
    return;
  }
  if (z < 0 && z > leftPushRange && w < 0 && w > -velocityThreshold) body->setAngularVelocity(-velocityThreshold);
}
