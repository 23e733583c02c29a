#pragma once
// An invisible zone that takes whatever falls into it out of play: balls, bottles and planks.
// A bottle that ends here has not landed, so it never counts as knocked down.
#include "platform/engine/Component.h"

namespace engine {
class Collider;
}

class Destroyer : public engine::Component {
 public:
  void onTriggerEnter(engine::Collider& other) override;
  bool wantsUpdate() const override { return false; }
};
