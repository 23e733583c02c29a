/*
 * Finds the camera to draw with and converts points between world, viewport and screen pixels.
 * World to screen and back both go through the viewport form, which puts the camera's position at
 * 0.5, 0.5. Only that position and orthographicSize count; the object's rotation and scale are not
 * used.
 */
#include "platform/engine/Camera.h"

#include "platform/engine/Context.h"
#include "platform/engine/Input.h"

namespace engine {

Camera* Camera::main(const Context& ctx) {
  // Asked many times a frame: from the context's kept list of cameras, not a search of every
  // component. Each object counts with its first camera that is not being destroyed.
  Camera* first = nullptr;
  const GameObject* seen = nullptr;
  for (Camera* c : ctx.componentsOfType<Camera>()) {
    const GameObject& go = c->gameObject();
    // seen is set before the enabled test below, so a disabled first camera also rules out a
    // second one listed right after it on the same object.
    if (&go == seen || c->destroyRequested()) continue;
    seen = &go;
    if (go.destroyRequested() || !go.activeInHierarchy() || !c->enabled()) continue;
    if (go.tag() == "MainCamera") return c;
    if (!first) first = c;
  }
  return first;
}

float Camera::aspect() const { return Input::kScreenWidth / Input::kScreenHeight; }

// With orthographicSize 5 this is 10 / 720, about 0.014 units.
float Camera::unitsPerPixel() const { return 2 * orthographicSize / Input::kScreenHeight; }

Vec2 Camera::screenToViewportPoint(Vec2 s) const { return {s.x / Input::kScreenWidth, s.y / Input::kScreenHeight}; }

Vec2 Camera::viewportToScreenPoint(Vec2 v) const { return {v.x * Input::kScreenWidth, v.y * Input::kScreenHeight}; }

Vec3 Camera::worldToViewportPoint(Vec3 w) const {
  Vec3 c = transform().position();
  Vec2 size = viewSize();
  // At size 5 the view is 10 units high, so a point 2.5 above the camera gives 2.5 / 10 + 0.5 =
  // 0.75. The z is an offset from the camera, not scaled. orthographicSize must not be 0 here.
  return {(w.x - c.x) / size.x + 0.5f, (w.y - c.y) / size.y + 0.5f, w.z - c.z};
}

Vec3 Camera::viewportToWorldPoint(Vec3 v) const {
  Vec3 c = transform().position();
  Vec2 size = viewSize();
  return {c.x + (v.x - 0.5f) * size.x, c.y + (v.y - 0.5f) * size.y, c.z + v.z};
}

Vec3 Camera::worldToScreenPoint(Vec3 w) const {
  Vec3 v = worldToViewportPoint(w);
  return {v.x * Input::kScreenWidth, v.y * Input::kScreenHeight, v.z};
}

Vec3 Camera::screenToWorldPoint(Vec3 s) const {
  return viewportToWorldPoint({s.x / Input::kScreenWidth, s.y / Input::kScreenHeight, s.z});
}

}  // namespace engine
