/*
 * Collects the particle systems under its object at start, so PlayAnimations emits nothing before
 * then and misses later additions.
 */
#include "gameplay/BirdAnimations.h"

#include "platform/engine/GameObject.h"

void BirdAnimations::start() {
  Instance = this;
  anims.clear();
  for (engine::ParticleSystem* ps : gameObject().getComponentsInChildren<engine::ParticleSystem>()) anims.push_back(ps);
}

void BirdAnimations::PlayAnimations() {
  for (auto& ref : anims)
    if (engine::ParticleSystem* ps = ref.get()) ps->emit(1);
}
