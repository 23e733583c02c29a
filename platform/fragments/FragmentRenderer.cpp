/*
 * Keeps a textured polygon in local space and projects it to the screen on each draw. setPiece()
 * fixes the points, texture coordinates and triangles; draw() fills in only positions and color,
 * so a change of color, such as the one fade() makes, shows without rebuilding the piece.
 */
#include "platform/fragments/FragmentRenderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace fragments {

using namespace engine;

void FragmentRenderer::setPiece(std::span<const Vec2> points, std::span<const Vec2> uvs) {
  const size_t n = std::min(points.size(), uvs.size());
  points_.assign(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
  uvs_.assign(uvs.begin(), uvs.begin() + static_cast<std::ptrdiff_t>(n));
  vertices_.assign(n, Vertex{});
  for (size_t i = 0; i < n; ++i) vertices_[i].uv = uvs_[i];
  // A fan from the first point covers a convex polygon.
  indices_.clear();
  // Five points give (0,1,2), (0,2,3), (0,3,4). Writing i + 1 < n rather than i < n - 1 keeps an
  // empty piece from wrapping the unsigned count.
  for (size_t i = 1; i + 1 < n; ++i) indices_.insert(indices_.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
}

void FragmentRenderer::fadeOut(float lifetime, float fadeDuration) {
  // Without a positive lifetime nothing is scheduled, so this call never removes the shard.
  if (lifetime <= 0) return;
  fadeDuration = std::clamp(fadeDuration, 0.0f, lifetime);
  startCoroutine(fade(lifetime - fadeDuration, fadeDuration));
}

Sequence FragmentRenderer::fade(float hold, float fadeDuration) {
  if (hold > 0) co_await WaitForSeconds{hold};
  // Read after the hold, so an alpha changed meanwhile is where the fade starts.
  const float startAlpha = color.a;
  const double begin = context().time().time;
  while (fadeDuration > 0) {
    const float t = static_cast<float>(context().time().time - begin) / fadeDuration;
    if (t >= 1) break;
    color.a = startAlpha * (1 - t);
    co_await NextFrame{};
  }
  // Zero alpha makes draw() skip the shard if it is asked to draw again before it is gone.
  color.a = 0;
  context().destroy(&gameObject());
}

void FragmentRenderer::draw(Painter& painter, const Camera& camera) {
  if (vertices_.size() < 3 || color.a <= 0) return;
  // One pose for all points: shards are root objects, but a parent would be honoured too.
  const Transform& t = transform();
  const Vec2 origin = t.position().xy();
  const Vec3 scale = t.lossyScale();
  const float angle = t.rotation();
  for (size_t i = 0; i < vertices_.size(); ++i) {
    const Vec2 w = origin + rotate({points_[i].x * scale.x, points_[i].y * scale.y}, angle);
    vertices_[i].pos = camera.worldToScreenPoint(w).xy();
    vertices_[i].color = color;
  }
  painter.triangles(texture.get(), vertices_, indices_);
}

}  // namespace fragments
