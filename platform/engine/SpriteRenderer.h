#pragma once
// Draws a sprite at its object's place in the world: position, rotation and lossy scale, the
// sprite's pivot on the object's origin, tinted by `color` (alpha included, for fades).
#include <memory>
#include <optional>

#include "platform/engine/Draw.h"

namespace engine {

class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  // World size before the object's scale; without it the sprite's own size. With a size and
  // no sprite the renderer fills a plain rectangle in `color`.
  std::optional<Vec2> size;

  Color getColor() const { return color; }
  void setColor(Color c) { color = c; }

  // The size drawn, before the object's scale (zero when there is nothing to draw).
  Vec2 drawnSize() const;
  // World-space corners: bottom-left, bottom-right, top-right, top-left (of the unflipped sprite).
  void worldCorners(Vec2 out[4]) const;
  // Axis-aligned world bounds of the drawn quad (x, y at the lower-left corner).
  Rect bounds() const;

  void draw(Painter& painter, const Camera& camera) override;
};

}  // namespace engine
