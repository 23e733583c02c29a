#pragma once
// The orthographic camera. It shows 2 * orthographicSize world units vertically, centred on its
// object's position, on the 1280x720 reference screen (pixels, y up, origin bottom-left).
// Viewport coordinates run 0..1 over the same screen.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class Context;

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::rgb(0x87ceeb);
  int depth = 0;

  // The camera tagged "MainCamera", else the first active camera; null when there is none.
  static Camera* main(const Context& ctx);

  float aspect() const;
  Vec2 viewSize() const { return {2 * orthographicSize * aspect(), 2 * orthographicSize}; }
  Vec3 worldToScreenPoint(Vec3 world) const;
  Vec3 screenToWorldPoint(Vec3 screen) const;  // z of the result: the camera's z + screen.z
  Vec3 worldToViewportPoint(Vec3 world) const;
  Vec3 viewportToWorldPoint(Vec3 viewport) const;
  Vec2 screenToViewportPoint(Vec2 screen) const;
  Vec2 viewportToScreenPoint(Vec2 viewport) const;
  // World units per reference pixel.
  float unitsPerPixel() const;

  bool wantsUpdate() const override { return false; }
};

}  // namespace engine
