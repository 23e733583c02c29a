#pragma once
// A spinner whose speed the level sets, counter-clockwise for positive degrees. Like Rotate, it
// turns through its kinematic Rigidbody in the physics steps when it has one.
#include <cstdint>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody.h"

class Rotate2 : public engine::Component {
 public:
  int32_t degrees = 0;  // per second of game time

  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};
