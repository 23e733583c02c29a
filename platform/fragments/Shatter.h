#pragma once
// How a picture breaks: a rectangle is cut into convex pieces by straight cuts, each cut going
// roughly across the widest span of the piece it splits, so shards come out chunky rather than
// as slivers. Every piece is a polygon Box2D accepts (3 to 8 points, convex, a real area) and the
// pieces tile the rectangle exactly. All randomness comes from the generator passed in, so the
// same seed breaks the same picture the same way.
#include <span>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Random.h"

namespace fragments {

class Shatter {
 public:
  using Polygon = std::vector<engine::Vec2>;

  // Cuts the rectangle [0, size.x] x [0, size.y] into up to `count` counter-clockwise pieces
  // (fewer only when the rectangle is too small to cut further). `count` below 1 counts as 1.
  static std::vector<Polygon> cutRectangle(engine::Vec2 size, int count, engine::Random& rng);

  // Signed area: positive for counter-clockwise points.
  static float area(std::span<const engine::Vec2> points);
  static engine::Vec2 centroid(std::span<const engine::Vec2> points);
};

}  // namespace fragments
