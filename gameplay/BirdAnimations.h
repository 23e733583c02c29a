#pragma once
// The little burst shown at each throw. One per level scene; the slingshot moves it by ball
// index and then plays it.
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class GameManager;
class SlingShot;

class BirdAnimations : public engine::Component {
 public:
  static inline engine::Ref<BirdAnimations> Instance;

  std::vector<engine::Ref<engine::ParticleSystem>> anims;
  std::vector<engine::Ref<engine::Transform>> objs;
  engine::Ref<GameManager> gm;
  engine::Ref<SlingShot> bs;

  void start() override;
  // One particle from every system of the effect.
  void PlayAnimations();

  bool wantsUpdate() const override { return false; }
};

inline const ProcessState::Registration birdAnimationsState{"BirdAnimations", [] { BirdAnimations::Instance.reset(); }};
