#include "platform/engine/TrailRenderer.h"

#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Transform.h"

namespace engine {

void TrailRenderer::onEnable() {
  // A trail that was switched off must not draw a streak from where it was left.
  points_.clear();
}

void TrailRenderer::dropOld(double now) {
  size_t keep = 0;
  while (keep < points_.size() && now - points_[keep].time > static_cast<double>(time)) ++keep;
  points_.erase(points_.begin(), points_.begin() + static_cast<std::ptrdiff_t>(keep));
}

void TrailRenderer::lateUpdate() {
  const double now = context().time().time;
  dropOld(now);
  if (!emitting) return;
  Vec2 here = transform().position().xy();
  if (points_.empty() || Vec2::distance(points_.back().position, here) >= minVertexDistance)
    points_.push_back({here, now});
}

void TrailRenderer::draw(Painter& painter, const Camera& camera) {
  const double now = context().time().time;
  std::vector<Vec2> world;
  std::vector<double> stamps;
  for (const Point& p : points_) {
    world.push_back(p.position);
    stamps.push_back(p.time);
  }
  if (emitting) {
    world.push_back(transform().position().xy());
    stamps.push_back(now);
  }
  if (world.size() < 2 || time <= 0) return;

  // Distance of each point from the head along the ribbon; within the head fade, extra points
  // at fixed marks keep the growth smooth however far apart the recorded points are.
  std::vector<float> fromHead(world.size(), 0.0f);
  if (headFade > 0) {
    constexpr int kMarks = 4;
    std::vector<Vec2> w{world.back()};
    std::vector<double> t{stamps.back()};
    std::vector<float> s{0.0f};
    float along = 0;
    int mark = 1;
    for (size_t i = world.size() - 1; i-- > 0;) {
      const Vec2 a = world[i + 1], b = world[i];
      const float seg = Vec2::distance(a, b);
      while (mark <= kMarks && seg > 0 && along + seg > headFade * static_cast<float>(mark) / kMarks) {
        const float target = headFade * static_cast<float>(mark) / kMarks, u = (target - along) / seg;
        w.push_back(a + (b - a) * u);
        t.push_back(stamps[i + 1] + (stamps[i] - stamps[i + 1]) * static_cast<double>(u));
        s.push_back(target);
        ++mark;
      }
      along += seg;
      w.push_back(b);
      t.push_back(stamps[i]);
      s.push_back(along);
    }
    world.assign(w.rbegin(), w.rend());
    stamps.assign(t.rbegin(), t.rend());
    fromHead.assign(s.rbegin(), s.rend());
  }

  const float upp = camera.unitsPerPixel();
  std::vector<Vec2> screen(world.size());
  std::vector<float> widths(world.size());
  std::vector<Color> colors(world.size());
  for (size_t i = 0; i < world.size(); ++i) {
    // 0 at the object, 1 where points are about to expire.
    float age = clamp01(static_cast<float>((now - stamps[i]) / static_cast<double>(time)));
    screen[i] = camera.worldToScreenPoint(world[i]).xy();
    widths[i] = (startWidth + (endWidth - startWidth) * age) / upp;
    colors[i] = Color::lerp(startColor, endColor, age);
    if (headFade > 0 && fromHead[i] < headFade) {
      // Width grows steadily; the colour comes in later, so what lies over the object is faint.
      const float grow = fromHead[i] / headFade;
      widths[i] *= grow;
      colors[i].a *= grow * grow * grow;
    }
  }
  LineRenderer::drawStrip(painter, screen, widths, colors, false, roundCaps);
}

}  // namespace engine
