#include "platform/engine/Draw.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace engine {

std::shared_ptr<Texture> Texture::create(int w, int h, std::string name) {
  static std::atomic<uint64_t> nextId{1};
  auto t = std::make_shared<Texture>();
  t->width = w;
  t->height = h;
  t->pixels.assign(static_cast<size_t>(w) * static_cast<size_t>(h), 0);
  t->id = nextId++;
  t->name = std::move(name);
  return t;
}

std::shared_ptr<Sprite> Sprite::whole(std::shared_ptr<Texture> t, float pixelsPerUnit) {
  auto s = std::make_shared<Sprite>();
  s->region = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
  s->pixelsPerUnit = pixelsPerUnit;
  s->name = t->name;
  s->texture = std::move(t);
  return s;
}

void Painter::fillQuad(const Vec2 c[4], Color color) {
  Vertex v[4] = {{c[0], color, {}}, {c[1], color, {}}, {c[2], color, {}}, {c[3], color, {}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  triangles(nullptr, v, idx);
}

float Painter::fitTextSize(std::string_view utf8, const TextStyle& style, Rect box) {
  if (utf8.empty() || style.size <= 0 || (box.w <= 0 && box.h <= 0)) return style.size;
  // Small enough still to read; a text that needs less is a layout fault to see, not to hide.
  const float smallest = std::min(style.size, 8.0f);
  const float maxWidth = style.wrap ? box.w : 0;
  const float oneLine = measureText("Ag", style, 0).y;
  const float allowedH = std::max(box.h, oneLine);
  auto fits = [&](Vec2 m) {
    return (box.w <= 0 || m.x <= box.w + 0.5f) && (box.h <= 0 || m.y <= allowedH + 0.5f);
  };
  if (fits(measureText(utf8, style, maxWidth))) return style.size;
  // A text keeps its own line breaks where it can: shrinking it a little reads better than
  // breaking its lines again at other words. Only a text that would get too small wraps.
  if (style.wrap && box.w > 0) {
    TextStyle unwrapped = style;
    unwrapped.wrap = false;
    const float kept = fitTextSize(utf8, unwrapped, box);
    if (kept >= style.size * 0.6f) return kept;
  }
  TextStyle s = style;
  for (int i = 0; i < 24; ++i) {
    const Vec2 m = measureText(utf8, s, maxWidth);
    const bool wideOk = box.w <= 0 || m.x <= box.w + 0.5f;
    const bool highOk = box.h <= 0 || m.y <= allowedH + 0.5f;
    if (wideOk && highOk) return s.size;
    float ratio = 1;
    if (!wideOk) ratio = std::min(ratio, box.w / m.x);
    if (!highOk) ratio = std::min(ratio, allowedH / m.y);
    // Wrapped text gains lines as it shrinks unevenly, so step down gently near the fit.
    const float next = s.size * std::clamp(ratio, 0.5f, 0.96f);
    if (next <= smallest) return smallest;
    s.size = next;
  }
  return s.size;
}

void Painter::fillRect(Rect r, Color c) {
  const Vec2 q[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  fillQuad(q, c);
}

void Painter::texturedQuad(const Texture& tex, const Vec2 c[4], Rect uv, Color tint) {
  // corners: bottom-left, bottom-right, top-right, top-left; uv.y measured from the top
  Vertex v[4] = {{c[0], tint, {uv.x, uv.y + uv.h}},
                 {c[1], tint, {uv.x + uv.w, uv.y + uv.h}},
                 {c[2], tint, {uv.x + uv.w, uv.y}},
                 {c[3], tint, {uv.x, uv.y}}};
  const int idx[6] = {0, 1, 2, 0, 2, 3};
  triangles(&tex, v, idx);
}

void Painter::polyline(std::span<const Vec2> pts, float width, Color c, bool closed) {
  if (pts.size() < 2) return;
  size_t n = pts.size();
  size_t segs = closed ? n : n - 1;
  float h = width / 2;
  for (size_t i = 0; i < segs; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    Vec2 d = (b - a).normalized();
    Vec2 nrm{-d.y * h, d.x * h};
    const Vec2 q[4] = {a - nrm, b - nrm, b + nrm, a + nrm};
    fillQuad(q, c);
    if (i + 1 < segs || closed) fillCircle(b, h, c, 10);  // round joints
  }
}

void Painter::fillCircle(Vec2 center, float radius, Color c, int segments) {
  if (segments < 3) segments = 3;
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.push_back({center, c, {}});
  for (int i = 0; i <= segments; ++i) {
    float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(segments);
    v.push_back({{center.x + radius * std::cos(a), center.y + radius * std::sin(a)}, c, {}});
    if (i > 0) {
      idx.push_back(0);
      idx.push_back(i);
      idx.push_back(i + 1);
    }
  }
  triangles(nullptr, v, idx);
}

}  // namespace engine
