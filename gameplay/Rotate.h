#pragma once
// A spinner turning clockwise at half a turn per second of game time.
#include "platform/engine/Component.h"

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = -180.0f;

  void update() override;
};
