#pragma once
// A spinner whose speed the level sets, counter-clockwise for positive degrees.
#include <cstdint>

#include "platform/engine/Component.h"

class Rotate2 : public engine::Component {
 public:
  int32_t degrees = 0;  // per second of game time

  void update() override;
};
