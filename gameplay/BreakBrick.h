#pragma once
// A plank that shatters half a second after the ball hits it. Its shards stay in the scene:
// unlike a bottle's they are never cleared away by the ball.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
struct Collision;
}
namespace fragments {
class Explodable;
}

class BreakBrick : public engine::Component {
 public:
  engine::Ref<fragments::Explodable> fragmenter;  // the plank's own, taken at creation; none: never shatters

  static constexpr float kShatterDelay = 0.5f;

  void awake() override;
  void onEnable() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  std::span<const engine::NamedMethod> methods() const override;
  bool wantsUpdate() const override { return false; }

  // Called by name after a ball hit: shards, and a blast where the plank stood.
  void explodebottle();

 private:
  // The plank shatters once: a ball that bounces on it again before then adds no second blast.
  bool shatterScheduled_ = false;
  bool shattered_ = false;
  double shatterAt_ = 0;  // so that hiding and showing the plank again keeps the appointment
};
