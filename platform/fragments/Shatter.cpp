#include "platform/fragments/Shatter.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Collider.h"

namespace fragments {

using engine::Vec2;

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Splits a convex polygon by the line through `origin` with normal `normal`; both halves keep
// the winding of the input. False when the line misses the polygon.
bool splitByLine(const Shatter::Polygon& p, Vec2 origin, Vec2 normal, Shatter::Polygon& front,
                 Shatter::Polygon& back) {
  front.clear();
  back.clear();
  const size_t n = p.size();
  for (size_t i = 0; i < n; ++i) {
    const Vec2 cur = p[i], next = p[(i + 1) % n];
    const float dc = Vec2::dot(cur - origin, normal), dn = Vec2::dot(next - origin, normal);
    if (dc >= 0) front.push_back(cur);
    if (dc <= 0) back.push_back(cur);
    if ((dc > 0 && dn < 0) || (dc < 0 && dn > 0)) {
      const Vec2 x = cur + (next - cur) * (dc / (dc - dn));
      front.push_back(x);
      back.push_back(x);
    }
  }
  return front.size() >= 3 && back.size() >= 3;
}

float shortestEdge(const Shatter::Polygon& p) {
  float best = INFINITY;
  for (size_t i = 0; i < p.size(); ++i) best = std::min(best, Vec2::distance(p[i], p[(i + 1) % p.size()]));
  return best;
}

// A cut is kept only when both halves are shapes a physics body can stand on: not too many
// points, no stubby edges (a cut grazing a corner), and neither half a crumb of the other.
bool acceptable(const Shatter::Polygon& piece, float parentArea, float minEdge) {
  if (piece.size() < 3 || piece.size() > static_cast<size_t>(b2_maxPolygonVertices)) return false;
  if (shortestEdge(piece) < minEdge) return false;
  const float share = Shatter::area(piece) / parentArea;
  if (share < 0.3f || share > 0.7f) return false;
  return engine::PolygonCollider::validate(piece);
}

}  // namespace

float Shatter::area(std::span<const Vec2> pts) {
  float a2 = 0;
  for (size_t i = 0; i < pts.size(); ++i) a2 += cross(pts[i], pts[(i + 1) % pts.size()]);
  return a2 * 0.5f;
}

Vec2 Shatter::centroid(std::span<const Vec2> pts) {
  if (pts.empty()) return {};
  // Relative to the first point keeps the sums small and the result exact for far-off shapes.
  const Vec2 o = pts[0];
  float a2 = 0;
  Vec2 c;
  for (size_t i = 0; i < pts.size(); ++i) {
    const Vec2 p = pts[i] - o, q = pts[(i + 1) % pts.size()] - o;
    const float k = cross(p, q);
    a2 += k;
    c += (p + q) * k;
  }
  if (std::fabs(a2) < 1e-12f) {
    Vec2 mean;
    for (Vec2 p : pts) mean += p;
    return mean / static_cast<float>(pts.size());
  }
  return o + c / (3 * a2);
}

std::vector<Shatter::Polygon> Shatter::cutRectangle(Vec2 size, int count, engine::Random& rng) {
  std::vector<Polygon> pieces;
  if (!(size.x > 0 && size.y > 0)) return pieces;
  pieces.push_back({{0, 0}, {size.x, 0}, {size.x, size.y}, {0, size.y}});
  count = std::max(count, 1);
  // Edges shorter than this make shards that jitter on the ground; twice Box2D's slop is the
  // floor, a small share of the picture's shorter side keeps big pictures from crumbs.
  const float minEdge = std::max(2 * b2_linearSlop, 0.03f * std::min(size.x, size.y));
  constexpr int kAttemptsPerPiece = 16;
  constexpr size_t kCandidates = 3;  // the largest pieces are tried first, then the next ones

  std::vector<size_t> order;
  Polygon front, back;
  while (static_cast<int>(pieces.size()) < count) {
    order.resize(pieces.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return area(pieces[a]) > area(pieces[b]); });
    bool cut = false;
    for (size_t c = 0; c < std::min(kCandidates, order.size()) && !cut; ++c) {
      const Polygon& piece = pieces[order[c]];
      const float pieceArea = area(piece);
      // The widest span of the piece: cutting across it keeps both halves compact.
      Vec2 from = piece[0], to = piece[0];
      float widest = -1;
      for (size_t i = 0; i < piece.size(); ++i)
        for (size_t j = i + 1; j < piece.size(); ++j)
          if (float d = (piece[j] - piece[i]).sqrLength(); d > widest) {
            widest = d;
            from = piece[i];
            to = piece[j];
          }
      const Vec2 axis = (to - from).normalized();
      const float span = std::sqrt(widest);
      const Vec2 middle = centroid(piece);
      for (int attempt = 0; attempt < kAttemptsPerPiece; ++attempt) {
        const Vec2 origin = middle + axis * (rng.range(-0.15f, 0.15f) * span);
        const Vec2 normal = engine::rotate(axis, rng.range(-35.0f, 35.0f));
        if (!splitByLine(piece, origin, normal, front, back)) continue;
        if (!acceptable(front, pieceArea, minEdge) || !acceptable(back, pieceArea, minEdge)) continue;
        pieces[order[c]] = front;
        pieces.push_back(back);
        cut = true;
        break;
      }
    }
    if (!cut) break;
  }
  return pieces;
}

}  // namespace fragments
