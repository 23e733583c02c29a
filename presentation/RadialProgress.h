#pragma once
// The countdown ring of the continue offer: it fills at `speed` per second of game time (the
// value runs to 100) and, once past full, withdraws the offer. The lost panel stays. A value that
// lands exactly on 100 fills the ring and withdraws nothing. The ring lives inside the offer, so
// once the offer is hidden the ring stops too.
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"

class RadialProgress : public engine::Component {
 public:
  engine::Ref<engine::Image> LoadingBar;
  float currentValue = 0;
  float speed = 10;

  void update() override;
};
