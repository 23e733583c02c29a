#pragma once
// What the two shattering planks share: half a second after the right kind of hit the plank
// breaks into shards (once, however often it is hit), with a blast where it stood. Hiding the
// plank drops its pending call, so showing it again keeps the appointment.
#include <span>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
struct Collision;
}
namespace fragments {
class Explodable;
}

class PlankShatter : public engine::Component {
 public:
  engine::Ref<fragments::Explodable> fragmenter;  // none: the plank never shatters

  static constexpr float kShatterDelay = 0.5f;

  void onEnable() override;
  std::span<const engine::NamedMethod> methods() const override;
  bool wantsUpdate() const override { return false; }

  // Called by name after the hit: shards and a blast where the plank stood.
  void explodebottle();

 protected:
  // Schedules the shatter when `collision` comes from an object tagged `tag`.
  void shatterOnHitBy(const engine::Collision& collision, std::string_view tag);
  // After the shards are out.
  virtual void shattered(fragments::Explodable&) {}

 private:
  bool shatterScheduled_ = false;
  bool shattered_ = false;
  double shatterAt_ = 0;
};
