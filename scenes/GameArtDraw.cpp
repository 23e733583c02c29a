/*
 * Supplies the shape, shading, edge and noise maths for painting pictures pixel by pixel. The
 * distance functions return how far a point lies from an outline, negative inside it, so their
 * results can be compared, blended with smoothUnion or turned into edge coverage. The noise
 * depends only on its arguments, so repeated painting gives the same pixels. Nothing here keeps
 * state between calls; bleedEdges alone changes a texture, and it needs the finished alpha.
 */
#include "scenes/GameArtDraw.h"

#include <vector>

namespace gameart {

float sdBox(Vec2 p, Vec2 centre, Vec2 half, float radius, float angleDeg) {
  Vec2 q = p - centre;
  if (angleDeg != 0) q = engine::rotate(q, -angleDeg);
  return engine::Art::roundedRectDistance(q, half, radius);
}

float sdSegment(Vec2 p, Vec2 a, Vec2 b, float radius) {
  Vec2 pa = p - a, ba = b - a;
  float len2 = Vec2::dot(ba, ba);
  // A zero-length segment keeps h at 0, which avoids dividing by zero and leaves a disc around a.
  float h = len2 > 0 ? engine::clamp01(Vec2::dot(pa, ba) / len2) : 0;
  return (pa - ba * h).length() - radius;
}

float sdPolygon(Vec2 p, std::span<const Vec2> v) {
  const size_t n = v.size();
  // Fewer than three points enclose nothing, so every p counts as far outside.
  if (n < 3) return 1e9f;
  float d = Vec2::dot(p - v[0], p - v[0]);
  float s = 1;
  for (size_t i = 0, j = n - 1; i < n; j = i, ++i) {
    Vec2 e = v[j] - v[i], w = p - v[i];
    float h = engine::clamp01(Vec2::dot(w, e) / Vec2::dot(e, e));
    Vec2 b = w - e * h;
    d = std::min(d, Vec2::dot(b, b));
    bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
    // Each edge crossed by the horizontal line through p, on one particular side of p, flips the
    // sign. An odd number of flips means inside, whichever way the points wind.
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

float sdArc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float thick) {
  Vec2 q = p - centre;
  float ang = std::atan2(q.y, q.x) * engine::kRad2Deg;
  // Angle relative to the arc's start, in [0, 360).
  float rel = std::fmod(ang - a0, 360.0f);
  if (rel < 0) rel += 360;
  float span = a1 - a0;
  // Needs a1 >= a0, in degrees. For an arc from 350 to 370, a point at -5 gives rel 5, within the
  // span of 20. Beyond the span, the nearer end point gives a round cap.
  if (rel <= span) return std::abs(q.length() - radius) - thick;
  Vec2 e0{centre.x + radius * std::cos(a0 * engine::kDeg2Rad), centre.y + radius * std::sin(a0 * engine::kDeg2Rad)};
  Vec2 e1{centre.x + radius * std::cos(a1 * engine::kDeg2Rad), centre.y + radius * std::sin(a1 * engine::kDeg2Rad)};
  return std::min(Vec2::distance(p, e0), Vec2::distance(p, e1)) - thick;
}

float smoothUnion(float a, float b, float k) {
  // k must not be zero. Once a and b differ by k or more this is plain min; with a = b = 2 and k =
  // 4 it gives 1, filling the joint.
  float h = engine::clamp01(0.5f + 0.5f * (b - a) / k);
  return b + (a - b) * h - k * h * (1 - h);
}

std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner) {
  std::vector<Vec2> pts;
  for (int i = 0; i < 10; ++i) {
    float r = (i % 2 == 0) ? outer : inner;
    // With y growing downward, -90 degrees puts the first outer tip at the top.
    float a = (-90.0f + 36.0f * static_cast<float>(i)) * engine::kDeg2Rad;
    pts.push_back({centre.x + r * std::cos(a), centre.y + r * std::sin(a)});
  }
  return pts;
}

// Depth runs from 0 at the rim to 1 on the axis, and outward should be a unit vector. The result
// can exceed 1, which brightens the base colour.
float tubeLight(float depth, Vec2 outward) {
  float u = 1 - engine::clamp01(depth);
  float nz = std::sqrt(std::max(0.0f, 1 - u * u));
  // Light from the upper left and in front (y grows downward in texture space).
  const float lx = -0.45f, ly = -0.6f, lz = 0.66f;
  float lambert = outward.x * u * lx + outward.y * u * ly + nz * lz;
  return 0.45f + 0.75f * std::max(0.0f, lambert);
}

void bleedEdges(Texture& t) {
  // Reading from a copy limits the spread to one pixel; otherwise freshly filled pixels would feed
  // their neighbours.
  const std::vector<uint32_t> src = t.pixels;
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < t.width; ++x) {
      if ((src[static_cast<size_t>(y * t.width + x)] >> 24) != 0) continue;
      float r = 0, g = 0, b = 0, w = 0;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          int nx = x + dx, ny = y + dy;
          if (nx < 0 || ny < 0 || nx >= t.width || ny >= t.height) continue;
          uint32_t q = src[static_cast<size_t>(ny * t.width + nx)];
          float a = static_cast<float>(q >> 24);
          if (a == 0) continue;
          r += a * static_cast<float>((q >> 16) & 0xff);
          g += a * static_cast<float>((q >> 8) & 0xff);
          b += a * static_cast<float>(q & 0xff);
          w += a;
        }
      if (w == 0) continue;
      // Alpha stays 0, so only filtered sampling shows the change: edges no longer blend towards
      // an unrelated hidden colour.
      t.at(x, y) = (static_cast<uint32_t>(std::lround(r / w)) << 16) | (static_cast<uint32_t>(std::lround(g / w)) << 8) |
                   static_cast<uint32_t>(std::lround(b / w));
    }
}

namespace {
float hash01(int i, uint32_t seed) {
  uint32_t h = static_cast<uint32_t>(i) * 0x9e3779b1u ^ (seed * 0x85ebca6bu + 0x27d4eb2fu);
  h ^= h >> 15;
  h *= 0x2c1b3c6du;
  h ^= h >> 12;
  h *= 0x297a2d39u;
  h ^= h >> 15;
  // The top 24 bits fit a float exactly, so the result spans 0 to 1 inclusive.
  return static_cast<float>(h >> 8) / 16777215.0f;
}
}  // namespace

float loopNoise(float x, float period, int octaves, uint32_t seed) {
  float sum = 0, total = 0, weight = 1;
  int cells = 4;
  for (int o = 0; o < octaves; ++o) {
    float f = x / period * static_cast<float>(cells);
    float fl = std::floor(f);
    int i0 = static_cast<int>(fl) % cells;
    if (i0 < 0) i0 += cells;
    // The last cell blends back into the first, so the ends of a period meet. With period 100, x =
    // 90 gives f = 3.6 in the first octave, between cells 3 and 0.
    int i1 = (i0 + 1) % cells;
    float t = f - fl;
    t = t * t * (3 - 2 * t);
    uint32_t s = seed + static_cast<uint32_t>(o) * 131u;
    float a = hash01(i0, s), b = hash01(i1, s);
    sum += (a + (b - a) * t) * weight;
    total += weight;
    weight *= 0.5f;
    // Doubling keeps a whole number of cells per period, so every octave loops too.
    cells *= 2;
  }
  return sum / total;
}

}  // namespace gameart
