/*
 * Moves a transform through a chain of random offsets around its start position. The offsets are
 * worked out once, when the tween starts, from settings clamped at construction; each frame then
 * finds the segment for the current progress and blends its two ends. Looped passes replay the
 * same offsets.
 */
#include "platform/tween/ShakeTween.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Context.h"
#include "platform/engine/Transform.h"

namespace tween {

namespace {
// A shake longer than a few minutes is a mistake; this keeps its table small.
constexpr int kMostPoints = 4096;
}  // namespace

ShakeTween::ShakeTween(engine::Context& ctx, engine::Transform& target, float duration, ShakeSettings settings)
    : TweenCore(ctx, target, duration), transform_(target), settings_(settings) {
  settings_.randomness = std::clamp(settings_.randomness, 0.0f, 180.0f);
  settings_.vibrato = std::max(1, settings_.vibrato);
  setEase(Ease::Linear);  // the shape is in the path; an ease would only bunch the shakes up
}

void ShakeTween::begin() {
  start_ = transform_.localPosition();
  long count = std::lround(static_cast<double>(settings_.vibrato) * duration());
  int n = static_cast<int>(std::clamp(count, 1L, static_cast<long>(kMostPoints)));
  points_.resize(static_cast<size_t>(n));
  engine::Random& random = context().random();
  float angle = random.range(0.0f, 360.0f);
  for (int i = 0; i < n; ++i) {
    if (i > 0) angle += 180.0f + random.range(-settings_.randomness, settings_.randomness);
    // The height falls by 1/n per point: with n = 5 it runs 1, 0.8, 0.6, 0.4, 0.2.
    float amplitude = settings_.fadeOut ? static_cast<float>(n - i) / static_cast<float>(n) : 1.0f;
    float r = angle * engine::kDeg2Rad;
    points_[static_cast<size_t>(i)] = {std::cos(r) * settings_.strength.x * amplitude,
                                       std::sin(r) * settings_.strength.y * amplitude};
  }
}

void ShakeTween::apply(float eased, int) {
  const int segments = static_cast<int>(points_.size()) + 1;
  float at = engine::clamp01(eased) * static_cast<float>(segments);
  // Five points make six segments: progress 0.5 gives at = 3, so i = 3 and f = 0, exactly on
  // points_[2]. At progress 1 the min holds i at 5 with f = 1, which lands on the start instead of
  // indexing past the table.
  int i = std::min(static_cast<int>(at), segments - 1);
  float f = at - static_cast<float>(i);
  engine::Vec2 a = i == 0 ? engine::Vec2{} : points_[static_cast<size_t>(i - 1)];
  engine::Vec2 b = i == segments - 1 ? engine::Vec2{} : points_[static_cast<size_t>(i)];
  engine::Vec2 offset = engine::Vec2::lerp(a, b, f);
  engine::Vec3 p{start_.x + offset.x, start_.y + offset.y, start_.z};
  if (settings_.snapping) {
    p.x = std::round(p.x);
    p.y = std::round(p.y);
  }
  transform_.setLocalPosition(p);
}

// Forward and backward passes both end here, and the start is written unrounded even with
// snapping.
void ShakeTween::applyEnd(int, bool) { transform_.setLocalPosition(start_); }

}  // namespace tween
