#pragma once
// Punches a transform's local scale towards start + punch and lets it spring back, ending exactly
// on the start scale.
//
// The motion is a row of half-waves of shrinking height: the first reaches start + punch, every
// second one swings past the start the other way, scaled by elasticity (0: never below the start,
// 1: as far as the swing before it, less the decay). There are vibrato × duration full swings
// (at least one), so vibrato is swings per second, as for shakes.
#include "platform/tween/TweenCore.h"

namespace engine {
class Transform;
}

namespace tween {

class PunchTween final : public TweenCore {
 public:
  PunchTween(engine::Context& ctx, engine::Transform& target, engine::Vec3 punch, float duration, int vibrato,
             float elasticity);

 protected:
  void begin() override;
  void apply(float eased, int pass) override;
  void applyEnd(int pass, bool forward) override;

 private:
  engine::Transform& transform_;
  engine::Vec3 punch_;
  float elasticity_;
  int halfWaves_ = 2;
  engine::Vec3 start_{1, 1, 1};
};

}  // namespace tween
