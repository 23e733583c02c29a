#pragma once
// A pendulum that never runs down: whenever it is near the bottom and swinging away from it more
// slowly than `velocityThreshold`, it gets pushed back up to that speed. The hinge it hangs on is
// part of the level.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Rigidbody;
}

class swingscript : public engine::Component {
 public:
  engine::Ref<engine::Rigidbody> body2d;  // the pendulum's own body, taken at creation
  // The band around the bottom in which pushes happen, as the z part of the rotation quaternion
  // (the sine of half the swing angle): leftPushRange < 0 < rightPushRange.
  float leftPushRange = 0;
  float rightPushRange = 0;
  float velocityThreshold = 0;  // degrees per second

  void awake() override;
  void update() override;

  // One frame's push rule.
  void Push();
};
