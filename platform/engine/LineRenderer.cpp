/*
 * Draws a polyline as one strip of triangles with two vertices per point. draw converts the points
 * to world and then screen space, works out a width and a colour for each from its distance along
 * the line, and passes them to drawStrip. drawStrip works in screen units alone and keeps no
 * state, which lets other callers use it with their own points. It drops coinciding points first,
 * because the joins and caps need a direction between neighbours.
 */
#include "platform/engine/LineRenderer.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace engine {

// A negative count empties the line; shrinking drops points from the end.
void LineRenderer::setPositionCount(int n) { positions_.resize(static_cast<size_t>(std::max(0, n))); }

void LineRenderer::setPosition(int index, Vec3 p) {
  if (index >= 0 && index < positionCount()) positions_[static_cast<size_t>(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
  return index >= 0 && index < positionCount() ? positions_[static_cast<size_t>(index)] : Vec3{};
}

void LineRenderer::setPositions(std::span<const Vec3> points) { positions_.assign(points.begin(), points.end()); }

std::vector<Vec2> LineRenderer::worldPoints() const {
  std::vector<Vec2> out;
  out.reserve(positions_.size());
  for (const Vec3& p : positions_) out.push_back(useWorldSpace ? p.xy() : transform().transformPoint(p).xy());
  return out;
}

void LineRenderer::draw(Painter& painter, const Camera& camera) {
  if (positions_.size() < 2) return;
  std::vector<Vec2> world = worldPoints();
  const size_t n = world.size();
  // Width and colour follow the distance along the line, so uneven spacing still tapers evenly.
  std::vector<float> along(n, 0.0f);
  for (size_t i = 1; i < n; ++i) along[i] = along[i - 1] + Vec2::distance(world[i - 1], world[i]);
  const float total = along.back();
  const float upp = camera.unitsPerPixel();
  std::vector<Vec2> screen(n);
  std::vector<float> widths(n);
  std::vector<Color> colors(n);
  for (size_t i = 0; i < n; ++i) {
    // Points at distances 0, 1 and 4 get t = 0, 0.25 and 1, so a width from 0.4 to 0 gives 0.4,
    // 0.3 and 0. If all points coincide, the index is used instead of dividing by zero. The
    // closing segment of a loop is not measured; it blends from the end values back to the start
    // values.
    float t = total > 0 ? along[i] / total : static_cast<float>(i) / static_cast<float>(n - 1);
    screen[i] = camera.worldToScreenPoint(world[i]).xy();
    // Dividing by world units per pixel turns the width into pixels.
    widths[i] = (startWidth + (endWidth - startWidth) * t) / upp;
    colors[i] = Color::lerp(startColor, endColor, t);
  }
  drawStrip(painter, screen, widths, colors, loop, roundCaps);
}

namespace {

Vec2 normalOf(Vec2 d) { return {-d.y, d.x}; }

void cap(Painter& painter, Vec2 centre, Vec2 outward, float radius, Color c) {
  constexpr int kSegments = 8;
  std::vector<Vertex> v;
  std::vector<int> idx;
  v.push_back({centre, c, {}});
  // Starts a quarter turn before `outward` and sweeps half a turn: for (1, 0) the rim runs from
  // -90 to 90 degrees. Vertex 0 is the centre and rim point i is vertex i + 1.
  const float base = std::atan2(outward.y, outward.x) - kPi / 2;
  for (int i = 0; i <= kSegments; ++i) {
    float a = base + kPi * static_cast<float>(i) / kSegments;
    v.push_back({{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)}, c, {}});
    if (i > 0) idx.insert(idx.end(), {0, i, i + 1});
  }
  painter.triangles(nullptr, v, idx);
}

}  // namespace

void LineRenderer::drawStrip(Painter& painter, std::span<const Vec2> pointsIn, std::span<const float> widthsIn,
                             std::span<const Color> colorsIn, bool loop, bool roundCaps) {
  // Points that coincide have no direction: keep the first of each cluster.
  std::vector<Vec2> p;
  std::vector<float> w;
  std::vector<Color> c;
  // Extra entries in the longer spans are ignored.
  const size_t count = std::min({pointsIn.size(), widthsIn.size(), colorsIn.size()});
  for (size_t i = 0; i < count; ++i) {
    if (!p.empty() && (pointsIn[i] - p.back()).sqrLength() < 1e-6f) continue;
    p.push_back(pointsIn[i]);
    w.push_back(std::max(0.0f, widthsIn[i]));
    c.push_back(colorsIn[i]);
  }
  // A loop whose last point repeats the first would have a closing segment without direction, so
  // the repeat is removed.
  if (loop && p.size() > 2 && (p.front() - p.back()).sqrLength() < 1e-6f) {
    p.pop_back();
    w.pop_back();
    c.pop_back();
  }
  const size_t n = p.size();
  if (n < 2) return;
  // Two points cannot enclose anything, so they are drawn as an open line, which may then get
  // caps.
  if (n < 3) loop = false;

  std::vector<Vertex> verts;
  std::vector<int> idx;
  verts.reserve(n * 2);
  for (size_t i = 0; i < n; ++i) {
    const bool hasPrev = i > 0 || loop, hasNext = i + 1 < n || loop;
    Vec2 dPrev = hasPrev ? (p[i] - p[(i + n - 1) % n]).normalized() : Vec2{};
    Vec2 dNext = hasNext ? (p[(i + 1) % n] - p[i]).normalized() : Vec2{};
    // An open end has one neighbour and borrows its direction, which makes the end square to the
    // line.
    if (!hasPrev) dPrev = dNext;
    if (!hasNext) dNext = dPrev;
    Vec2 nPrev = normalOf(dPrev), nNext = normalOf(dNext);
    Vec2 miter = (nPrev + nNext).normalized();
    float half = w[i] / 2;
    float len = half;
    // Cosine of half the turn. The miter is lengthened by its inverse to keep the strip's width: a
    // right-angle turn with half = 5 gives about 7.07. The limit of 2 * half takes over for turns
    // beyond 120 degrees.
    float cosHalf = Vec2::dot(miter, nNext);
    if (miter.sqrLength() < 0.5f) {
      miter = nNext;  // the line turns straight back
    } else if (cosHalf > 1e-3f) {
      // Sharp turns would throw the miter far out; two widths is plenty.
      len = std::min(half / cosHalf, 2 * half);
    }
    verts.push_back({p[i] + miter * len, c[i], {}});
    verts.push_back({p[i] - miter * len, c[i], {}});
  }
  const size_t segs = loop ? n : n - 1;
  for (size_t i = 0; i < segs; ++i) {
    // Point i owns vertices 2i and 2i + 1. The modulo joins the last point of a loop to the first:
    // with four points, the last segment uses a = 6 and b = 0.
    int a = static_cast<int>(2 * i), b = static_cast<int>(2 * ((i + 1) % n));
    idx.insert(idx.end(), {a, a + 1, b + 1, a, b + 1, b});
  }
  painter.triangles(nullptr, verts, idx);

  if (roundCaps && !loop) {
    cap(painter, p[0], (p[0] - p[1]).normalized(), w[0] / 2, c[0]);
    cap(painter, p[n - 1], (p[n - 1] - p[n - 2]).normalized(), w[n - 1] / 2, c[n - 1]);
  }
}

}  // namespace engine
