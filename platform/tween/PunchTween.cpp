/*
 * Swings a transform's local scale around its start in a decaying sine. begin() records the scale
 * that apply() offsets and applyEnd() restores, so it must run first.
 */
#include "platform/tween/PunchTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Transform.h"

namespace tween {

PunchTween::PunchTween(engine::Context& ctx, engine::Transform& target, engine::Vec3 punch, float duration, int vibrato,
                       float elasticity)
    : TweenCore(ctx, target, duration), transform_(target), punch_(punch), elasticity_(engine::clamp01(elasticity)) {
  // Vibrato 10 over 0.5 s gives 5 swings, so 10 half waves.
  long swings = std::lround(static_cast<double>(std::max(1, vibrato)) * this->duration());
  halfWaves_ = 2 * static_cast<int>(std::clamp(swings, 1L, 2048L));
  setEase(Ease::Linear);  // the spring is in the waves; an ease would only squeeze them
}

void PunchTween::begin() { start_ = transform_.localScale(); }

void PunchTween::apply(float eased, int) {
  float at = engine::clamp01(eased) * static_cast<float>(halfWaves_);
  // At eased 1 the index would be one past the last half wave.
  int k = std::min(static_cast<int>(at), halfWaves_ - 1);
  float f = at - static_cast<float>(k);
  // With 10 half waves, k = 3 peaks at 0.7 of the punch, reversed and scaled by elasticity_.
  float height = static_cast<float>(halfWaves_ - k) / static_cast<float>(halfWaves_);
  float side = k % 2 == 0 ? 1.0f : -elasticity_;
  transform_.setLocalScale(start_ + punch_ * (std::sin(f * engine::kPi) * height * side));
}

void PunchTween::applyEnd(int, bool) { transform_.setLocalScale(start_); }

}  // namespace tween
