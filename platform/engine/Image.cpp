/*
 * Turns a rectangle, a fill setting and an optional sprite into a triangle fan for the painter.
 * drawUI asks visibleShape for the outline, which starts from drawRect, and then maps each outline
 * point to a texture coordinate. Outline and mapping must use the same drawRect result, or the
 * picture would shift against its shape.
 */
#include "platform/engine/Image.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

namespace {

// The point where a ray from the centre of `r` leaves it; `dir` need not be normalized.
Vec2 edgePoint(Rect r, Vec2 dir) {
  // Finds how far `dir` can be scaled before it meets a vertical or a horizontal side; the nearer
  // one wins. A zero component gives infinity so that the other axis decides, which means `dir`
  // must not be zero in both.
  float hw = r.w / 2, hh = r.h / 2;
  float tx = dir.x != 0 ? hw / std::fabs(dir.x) : INFINITY;
  float ty = dir.y != 0 ? hh / std::fabs(dir.y) : INFINITY;
  float t = std::min(tx, ty);
  return {r.x + hw + dir.x * t, r.y + hh + dir.y * t};
}

// Builds the fan as centre, top middle, the corners already passed, then the point where the sweep
// stops. For a 200x100 rect at 0.5 clockwise, the corners lie at about 63, 117, 243 and 297
// degrees; the sweep is 180, so two corners are added and the shape has five points.
std::vector<Vec2> radial(Rect r, float amount, bool clockwise) {
  float hw = r.w / 2, hh = r.h / 2;
  Vec2 c{r.x + hw, r.y + hh};
  float side = clockwise ? 1.0f : -1.0f;  // mirrors x for counter-clockwise
  float sweep = 2 * kPi * amount;
  auto dirAt = [&](float a) { return Vec2{side * std::sin(a), std::cos(a)}; };
  // Corners in the order the sweep reaches them, with the angle from the top at which it does.
  float aCorner = std::atan2(hw, hh);
  const float angles[4] = {aCorner, kPi - aCorner, kPi + aCorner, 2 * kPi - aCorner};
  const Vec2 corners[4] = {{c.x + side * hw, c.y + hh},
                           {c.x + side * hw, c.y - hh},
                           {c.x - side * hw, c.y - hh},
                           {c.x - side * hw, c.y + hh}};
  std::vector<Vec2> out{c, edgePoint(r, dirAt(0))};
  for (int i = 0; i < 4; ++i)
    if (angles[i] < sweep) out.push_back(corners[i]);
  // A full sweep reuses the first edge point, so the ring closes exactly despite rounding in the
  // sine.
  out.push_back(amount >= 1 ? out[1] : edgePoint(r, dirAt(sweep)));
  return out;
}

}  // namespace

void Image::setNativeSize() {
  if (!sprite) return;
  if (auto* rt = rectTransform()) rt->setSize(sprite->region.w, sprite->region.h);
}

Rect Image::drawRect(Rect r) const {
  if (!preserveAspect || !sprite || sprite->region.w <= 0 || sprite->region.h <= 0 || r.w <= 0 || r.h <= 0) return r;
  float aspect = sprite->region.w / sprite->region.h;
  // A 200x100 region in a 300x100 rect compares 3 with 2, so the width becomes 200 with 50 left
  // free on each side.
  if (r.w / r.h > aspect) {
    float w = r.h * aspect;
    return {r.x + (r.w - w) / 2, r.y, w, r.h};
  }
  float h = r.w / aspect;
  return {r.x, r.y + (r.h - h) / 2, r.w, h};
}

std::vector<Vec2> Image::visibleShape(Rect screenRect) const {
  Rect r = drawRect(screenRect);
  if (r.w <= 0 || r.h <= 0) return {};
  auto box = [](float x0, float y0, float x1, float y1) {
    return std::vector<Vec2>{{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  };
  if (type == Type::Simple) return box(r.x, r.y, r.x + r.w, r.y + r.h);
  float f = clamp01(fillAmount);
  if (f <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) return box(r.x + r.w * (1 - f), r.y, r.x + r.w, r.y + r.h);
      return box(r.x, r.y, r.x + r.w * f, r.y + r.h);
    case FillMethod::Vertical:
      if (fillOrigin == 1) return box(r.x, r.y + r.h * (1 - f), r.x + r.w, r.y + r.h);
      return box(r.x, r.y, r.x + r.w, r.y + r.h * f);
    case FillMethod::Radial360:
      return radial(r, f, fillClockwise);
  }
  return {};
}

void Image::drawUI(Painter& painter, Rect screenRect) {
  Color col = drawColor();
  if (col.a <= 0) return;
  std::vector<Vec2> shape = visibleShape(screenRect);
  if (shape.size() < 3) return;
  Rect r = drawRect(screenRect);
  const Texture* tex = sprite && sprite->texture && sprite->texture->width > 0 && sprite->texture->height > 0
                           ? sprite->texture.get()
                           : nullptr;
  // Texture coordinates follow the position within the full rect, so a partly filled bar shows
  // its part of the picture instead of a squeezed whole.
  std::vector<Vertex> verts;
  verts.reserve(shape.size());
  for (Vec2 p : shape) {
    Vec2 uv{};
    if (tex) {
      float u = (p.x - r.x) / r.w, v = (p.y - r.y) / r.h;
      const Rect& reg = sprite->region;
      // Region rows count downward while the rect's y grows upward, hence 1 - v.
      uv = {(reg.x + u * reg.w) / static_cast<float>(tex->width),
            (reg.y + (1 - v) * reg.h) / static_cast<float>(tex->height)};
    }
    verts.push_back({p, col, uv});
  }
  std::vector<int> idx;
  // Five points give the triangles 0-1-2, 0-2-3 and 0-3-4.
  for (int i = 1; i + 1 < static_cast<int>(verts.size()); ++i) {
    idx.push_back(0);
    idx.push_back(i);
    idx.push_back(i + 1);
  }
  painter.triangles(tex, verts, idx);
}

}  // namespace engine
