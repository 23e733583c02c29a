#pragma once
// Shakes a transform's local position around where it stood when the shake began, and puts it
// back there exactly at the end.
//
// The path is a chain of straight moves through shake points. There are vibrato × duration
// points (at least one), so vibrato is shakes per second: 10 over 0.5 s is 5 shakes. Each point
// lies at `strength` from the start (per axis), in a direction that turns back by 180° plus up
// to ±randomness degrees from the previous one (0: a straight back-and-forth line, 180: any
// direction). With fadeOut the points shrink linearly towards nothing. The directions come from
// ctx.random() when the shake begins, so a seed gives the same shake every run. The shake stays
// in the x/y plane: z keeps its value.
#include <vector>

#include "platform/tween/TweenCore.h"

namespace engine {
class Transform;
}

namespace tween {

struct ShakeSettings {
  engine::Vec3 strength{1, 1, 1};
  int vibrato = 10;
  float randomness = 90;  // degrees, 0..180
  bool snapping = false;  // positions rounded to whole units while shaking
  bool fadeOut = true;
};

class ShakeTween final : public TweenCore {
 public:
  ShakeTween(engine::Context& ctx, engine::Transform& target, float duration, ShakeSettings settings);

 protected:
  void begin() override;
  void apply(float eased, int pass) override;
  void applyEnd(int pass, bool forward) override;

 private:
  engine::Transform& transform_;
  ShakeSettings settings_;
  engine::Vec3 start_{};
  std::vector<engine::Vec2> points_;  // offsets from the start; the path runs 0, points..., 0
};

}  // namespace tween
