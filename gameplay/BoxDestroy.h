#pragma once
// A box that vanishes two seconds after it first lands on the ground.
#include "platform/engine/Component.h"

namespace engine {
struct Collision;
}

class BoxDestroy : public engine::Component {
 public:
  static constexpr float kRemoveDelay = 2.0f;

  void onCollisionEnter(const engine::Collision& collision) override;
  std::span<const engine::NamedMethod> methods() const override;
  bool wantsUpdate() const override { return false; }

  // Called by name after a ground contact: the box goes.
  void destritBox();
};
