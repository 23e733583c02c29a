#pragma once
// A carrier platform: the first bottle that touches it rides along with it from then on.
#include "platform/engine/Component.h"

namespace engine {
struct Collision;
}

class OnCollision : public engine::Component {
 public:
  bool collisionOver = true;  // still waiting for a bottle

  void onCollisionEnter(const engine::Collision& collision) override;
  bool wantsUpdate() const override { return false; }
};
