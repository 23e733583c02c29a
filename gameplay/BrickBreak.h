#pragma once
// A plank that shatters half a second after another plank knocks into it, its shards then being
// cleared away with the bottles' by the ball.
//
// The plank does not pick up a fragmentation component of its own: `fragmenter` is filled only
// where a level sets it. Taking the object's own at creation would make every such plank in a
// stacked layout burst as soon as its neighbours touched it when the level was built, so a plank
// left without one simply stays whole.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
struct Collision;
}
namespace fragments {
class Explodable;
}

class BrickBreak : public engine::Component {
 public:
  engine::Ref<fragments::Explodable> fragmenter;  // scene data only; none: never shatters

  static constexpr float kShatterDelay = 0.5f;

  void onEnable() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  std::span<const engine::NamedMethod> methods() const override;
  bool wantsUpdate() const override { return false; }

  // Called by name after a plank hit: shards, a blast where the plank stood, and the shards
  // handed to the ball's clean-up.
  void explodebottle();

 private:
  // Once only: a second blast and a second clean-up entry for the same shards help nobody.
  bool shatterScheduled_ = false;
  bool shattered_ = false;
  double shatterAt_ = 0;
};
