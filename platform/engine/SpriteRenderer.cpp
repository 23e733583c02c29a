/*
 * Turns a sprite, or a plain rectangle, into one quad on screen. The size is settled first, then
 * the corners are laid out around the pivot and carried through the object's scale, rotation and
 * position. Bounds and drawing both start from those same corners, so they agree on where the quad
 * is.
 */
#include "platform/engine/SpriteRenderer.h"

#include <algorithm>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace engine {

Vec2 SpriteRenderer::drawnSize() const {
  if (size) return *size;
  if (sprite) return sprite->size();
  return {};
}

void SpriteRenderer::worldCorners(Vec2 out[4]) const {
  const Vec2 s = drawnSize();
  const Vec2 pivot = sprite ? sprite->pivot : Vec2{0.5f, 0.5f};
  const Transform& t = transform();
  const Vec3 scale = t.lossyScale();
  const Vec2 origin = t.position().xy();
  const float angle = t.rotation();
  // Pivot (0.5, 0) with size 2 x 4 gives x from -1 to 1 and y from 0 to 4.
  const float x0 = -pivot.x * s.x, x1 = (1 - pivot.x) * s.x;
  const float y0 = -pivot.y * s.y, y1 = (1 - pivot.y) * s.y;
  const Vec2 local[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  // Scaling before rotating stretches the quad along its own axes instead of the world's.
  for (int i = 0; i < 4; ++i) out[i] = origin + rotate({local[i].x * scale.x, local[i].y * scale.y}, angle);
}

Rect SpriteRenderer::bounds() const {
  Vec2 c[4];
  worldCorners(c);
  float minX = c[0].x, maxX = c[0].x, minY = c[0].y, maxY = c[0].y;
  for (const Vec2& p : c) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

void SpriteRenderer::draw(Painter& painter, const Camera& camera) {
  const Vec2 s = drawnSize();
  if (s.x == 0 || s.y == 0 || color.a <= 0) return;
  Vec2 w[4];
  worldCorners(w);
  Vec2 screen[4];
  for (int i = 0; i < 4; ++i) screen[i] = camera.worldToScreenPoint(w[i]).xy();

  const Texture* tex = sprite ? sprite->texture.get() : nullptr;
  // This also guards the divisions below against a zero-sized texture.
  if (!tex || tex->width <= 0 || tex->height <= 0) {
    if (!sprite) painter.fillQuad(screen, color);
    return;
  }
  const float tw = static_cast<float>(tex->width), th = static_cast<float>(tex->height);
  Rect uv{sprite->region.x / tw, sprite->region.y / th, sprite->region.w / tw, sprite->region.h / th};
  // Flipping mirrors the picture within its quad (the pivot stays where it is).
  if (flipX) {
    // A region at 0.25 with width 0.5 becomes 0.75 with width -0.5.
    uv.x += uv.w;
    uv.w = -uv.w;
  }
  if (flipY) {
    uv.y += uv.h;
    uv.h = -uv.h;
  }
  painter.texturedQuad(*tex, screen, uv, color);
}

}  // namespace engine
