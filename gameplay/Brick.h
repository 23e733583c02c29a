#pragma once
// A wooden plank that wears down under hits and breaks apart once its health is used up.
//
// Damage comes from how fast the other body moves, not from how hard the two meet: a ball
// dropping onto a plank and a plank sliding into a resting ball are told apart. Only a contact
// that begins counts, so a ball lying on the plank costs it one hit, not a steady drain.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioSource;
struct Collision;
}  // namespace engine

class Brick : public engine::Component {
 public:
  float health = 70;
  engine::Ref<engine::AudioSource> audioSource;  // the plank's own source, taken at creation

  // Damage per unit of the other body's speed; a body faster than 1 unit/s is heard.
  static constexpr float kDamagePerSpeed = 10.0f;
  static constexpr float kSoundAbove = 10.0f;

  void awake() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  bool wantsUpdate() const override { return false; }
};
