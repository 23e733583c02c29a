/*
 * Computes textures pixel by pixel from distances, sample counts and noise. Most shapes follow one
 * path: the signed distance at a pixel centre becomes a coverage from 0 to 1, which scales the
 * colour's alpha. The fill functions pass that through blendPixel() to layer over existing pixels,
 * while most whole pictures write packed pixels straight into a new texture. The noise functions
 * hash lattice coordinates with a seed and hold no state, which is what makes the wood and grass
 * repeatable.
 */
#include "platform/engine/Art.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// Eases from 0 at e0 to 1 at e1 with a flat slope at both ends. The two edges must differ, or the
// division has no meaning.
float smoothstep(float e0, float e1, float x) {
  float t = clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}

// Unsigned arithmetic wraps by definition, so negative coordinates and overflowing products give
// the same bits everywhere. Changing a constant or the order of the steps changes every
// noise-based picture.
uint32_t hash(int x, int y, uint32_t seed) {
  uint32_t h = seed * 0x9e3779b1u;
  h ^= static_cast<uint32_t>(x) * 0x85ebca6bu;
  h = (h << 13) | (h >> 19);
  h ^= static_cast<uint32_t>(y) * 0xc2b2ae35u;
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// Keeps the top 24 bits, which a float holds exactly; dividing by 2^24 - 1 makes both 0 and 1
// reachable.
float lattice(int x, int y, uint32_t seed) { return static_cast<float>(hash(x, y, seed) >> 8) / 16777215.0f; }

// Clamping comes first so the rounded value fits a byte; 0.5 becomes 127.5 and rounds to 128.
uint8_t toByte(float v) { return static_cast<uint8_t>(std::lround(clamp01(v) * 255.0f)); }

// Straight-alpha mix where a pixel lies on the edge between two colours.
Color mix(Color a, Color b, float t) { return Color::lerp(a, b, clamp01(t)); }

// Coverage of a pixel by a shape whose signed distance at the pixel centre is d.
float coverage(float d) { return clamp01(0.5f - d); }

}  // namespace

uint32_t Art::pack(Color c) {
  return (static_cast<uint32_t>(toByte(c.a)) << 24) | (static_cast<uint32_t>(toByte(c.r)) << 16) |
         (static_cast<uint32_t>(toByte(c.g)) << 8) | static_cast<uint32_t>(toByte(c.b));
}

Color Art::unpack(uint32_t p) {
  return {static_cast<float>((p >> 16) & 0xff) / 255.0f, static_cast<float>((p >> 8) & 0xff) / 255.0f,
          static_cast<float>(p & 0xff) / 255.0f, static_cast<float>(p >> 24) / 255.0f};
}

void Art::blendPixel(Texture& t, int x, int y, Color c, float cov) {
  // Pixels off the texture are skipped, so callers may draw shapes that hang over its border.
  if (x < 0 || y < 0 || x >= t.width || y >= t.height) return;
  float sa = clamp01(c.a * cov);
  if (sa <= 0) return;
  uint32_t& px = t.at(x, y);
  Color d = unpack(px);
  float oa = sa + d.a * (1 - sa);
  if (oa <= 0) {
    px = 0;
    return;
  }
  // Colours are stored unmultiplied, so the weighted sum is divided by the new alpha. Red at alpha
  // 0.5 over a clear pixel gives 0.5 / 0.5 = 1, still full red; without the division edges would
  // darken.
  Color o{(c.r * sa + d.r * d.a * (1 - sa)) / oa, (c.g * sa + d.g * d.a * (1 - sa)) / oa,
          (c.b * sa + d.b * d.a * (1 - sa)) / oa, oa};
  px = pack(o);
}

float Art::roundedRectDistance(Vec2 p, Vec2 half, float radius) {
  // A radius over half the shorter side is cut to it, which turns the rectangle into a pill.
  radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
  // Measures from an inner box shrunk by the radius. With half extents 10 and radius 4, the point
  // (10, 0) gives qx = 4 and qy = -6, so the distance is 4 - 4 = 0, on the outline. The corner
  // (10, 10) gives about 5.66 - 4 = 1.66, outside the rounding.
  float qx = std::abs(p.x) - half.x + radius, qy = std::abs(p.y) - half.y + radius;
  float outside = Vec2{std::max(qx, 0.0f), std::max(qy, 0.0f)}.length();
  return outside + std::min(std::max(qx, qy), 0.0f) - radius;
}

// ---------------------------------------------------------------- drawing into a texture

void Art::fillRoundedRect(Texture& t, Rect r, float radius, Color c) {
  Vec2 half{r.w / 2, r.h / 2}, centre{r.x + half.x, r.y + half.y};
  // One pixel wider than the rectangle on each side, since a soft edge can reach past it, then
  // clipped to the texture.
  int x0 = std::max(0, static_cast<int>(std::floor(r.x)) - 1),
      x1 = std::min(t.width, static_cast<int>(std::ceil(r.x + r.w)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(r.y)) - 1),
      y1 = std::min(t.height, static_cast<int>(std::ceil(r.y + r.h)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y};
      float cov = coverage(roundedRectDistance(p, half, radius));
      if (cov > 0) blendPixel(t, x, y, c, cov);
    }
}

void Art::fillCircle(Texture& t, Vec2 centre, float radius, Color c) {
  int x0 = std::max(0, static_cast<int>(std::floor(centre.x - radius)) - 1);
  int x1 = std::min(t.width, static_cast<int>(std::ceil(centre.x + radius)) + 1);
  int y0 = std::max(0, static_cast<int>(std::floor(centre.y - radius)) - 1);
  int y1 = std::min(t.height, static_cast<int>(std::ceil(centre.y + radius)) + 1);
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      // The distance to the centre less the radius is negative inside, as coverage() expects.
      float d = Vec2::distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, centre) - radius;
      float cov = coverage(d);
      if (cov > 0) blendPixel(t, x, y, c, cov);
    }
}

void Art::fillPolygon(Texture& t, std::span<const Vec2> pts, Color c) {
  if (pts.size() < 3) return;
  float minX = pts[0].x, maxX = pts[0].x, minY = pts[0].y, maxY = pts[0].y;
  for (Vec2 p : pts) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  // Non-zero winding at 4x4 samples per pixel: concave outlines and either winding work.
  auto inside = [&](float x, float y) {
    int wind = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) {
      Vec2 a = pts[i], b = pts[(i + 1) % n];
      // The sign tells which side of the edge the sample is on; both branches below count just the
      // edges crossing its row at a greater x.
      float cross = (b.x - a.x) * (y - a.y) - (x - a.x) * (b.y - a.y);
      // One end of the y range is included and the other is not, so a vertex shared by two edges
      // is not counted twice, and horizontal edges count for nothing.
      if (a.y <= y) {
        if (b.y > y && cross > 0) ++wind;
      } else if (b.y <= y && cross < 0) {
        --wind;
      }
    }
    return wind != 0;
  };
  // No extra margin here: samples beyond the outline's bounds cannot be inside it.
  int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(t.width, static_cast<int>(std::ceil(maxX)));
  int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(t.height, static_cast<int>(std::ceil(maxY)));
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      int hits = 0;
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx)
          if (inside(static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4,
                     static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4))
            ++hits;
      // Eight hits of the sixteen samples give a coverage of 0.5.
      if (hits) blendPixel(t, x, y, c, static_cast<float>(hits) / 16.0f);
    }
}

void Art::fillVerticalGradient(Texture& t, Rect r, Color top, Color bottom) {
  // Rounded to whole pixels, so this fill has hard edges, unlike the other fills.
  int x0 = std::max(0, static_cast<int>(std::lround(r.x))),
      x1 = std::min(t.width, static_cast<int>(std::lround(r.x + r.w)));
  int y0 = std::max(0, static_cast<int>(std::lround(r.y))),
      y1 = std::min(t.height, static_cast<int>(std::lround(r.y + r.h)));
  for (int y = y0; y < y1; ++y) {
    // Measured from r.y and not from the clipped y0, so a gradient partly off the texture keeps
    // its colours in place. Over 4 rows the factors are 0.125, 0.375, 0.625 and 0.875.
    float f = r.h > 1 ? (static_cast<float>(y) + 0.5f - r.y) / r.h : 0.5f;
    Color c = mix(top, bottom, f);
    for (int x = x0; x < x1; ++x) blendPixel(t, x, y, c);
  }
}

// ---------------------------------------------------------------- whole pictures

std::shared_ptr<Texture> Art::roundedRect(int w, int h, float radius, Color fill, std::optional<Color> border,
                                          float borderWidth, std::string name) {
  auto t = Texture::create(w, h, std::move(name));
  Vec2 half{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
  // A border of zero width counts as none; otherwise its colour would still tint the soft edge.
  const bool bordered = border && borderWidth > 0;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f - half.x, static_cast<float>(y) + 0.5f - half.y};
      float d = roundedRectDistance(p, half, radius);
      float outer = coverage(d);
      if (outer <= 0) continue;
      Color c = fill;
      if (bordered) {
        // The fill shape is the outline shrunk by the border; between them the border colour.
        float inner = coverage(d + borderWidth);
        // With a border of 2, a pixel at d = -1 is all border, at d = -2 half and half, and at d =
        // -3 all fill.
        c = mix(*border, fill, inner);
      }
      // Only alpha carries the coverage; the colour stays unmultiplied, as blendPixel() expects to
      // find it.
      t->at(x, y) = pack(c.withAlpha(c.a * outer));
    }
  return t;
}

std::shared_ptr<Texture> Art::disc(int diameter, Color fill, std::optional<Color> border, float borderWidth,
                                   std::string name) {
  float r = static_cast<float>(diameter) / 2;
  // A square whose corner radius is half its side is a circle.
  return roundedRect(diameter, diameter, r, fill, border, borderWidth, std::move(name));
}

std::shared_ptr<Texture> Art::softDisc(int diameter, Color color, std::string name) {
  auto t = Texture::create(diameter, diameter, std::move(name));
  float r = static_cast<float>(diameter) / 2;
  for (int y = 0; y < diameter; ++y)
    for (int x = 0; x < diameter; ++x) {
      // Scaled so that the rim is at 1; the corners lie beyond it and get no colour. Halfway out
      // the alpha is half.
      float d = Vec2::distance({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f}, {r, r}) / r;
      float a = 1 - smoothstep(0.0f, 1.0f, d);
      if (a > 0) t->at(x, y) = pack(color.withAlpha(color.a * a));
    }
  return t;
}

std::shared_ptr<Texture> Art::verticalGradient(int w, int h, Color top, Color bottom, std::string name) {
  auto t = Texture::create(w, h, std::move(name));
  for (int y = 0; y < h; ++y) {
    // Dividing by h - 1 makes the first row exactly `top` and the last exactly `bottom`, unlike
    // fillVerticalGradient(), which samples at pixel centres. A single row takes `top`.
    float f = h > 1 ? static_cast<float>(y) / static_cast<float>(h - 1) : 0;
    uint32_t p = pack(mix(top, bottom, f));
    for (int x = 0; x < w; ++x) t->at(x, y) = p;
  }
  return t;
}

std::shared_ptr<Texture> Art::horizontalGradient(int w, int h, Color left, Color right, std::string name) {
  auto t = Texture::create(w, h, std::move(name));
  for (int x = 0; x < w; ++x) {
    float f = w > 1 ? static_cast<float>(x) / static_cast<float>(w - 1) : 0;
    uint32_t p = pack(mix(left, right, f));
    for (int y = 0; y < h; ++y) t->at(x, y) = p;
  }
  return t;
}

std::shared_ptr<Texture> Art::dropShadow(int w, int h, float radius, float blur, Color color, std::string name) {
  // Keeps the two edges given to smoothstep() apart when no blur is asked for.
  blur = std::max(blur, 0.5f);
  // Rounded up so the whole fade fits: a blur of 2.5 pads by 3 and the texture grows by 6 each
  // way. Whoever places the shadow has to allow for this margin.
  int pad = static_cast<int>(std::ceil(blur));
  int tw = w + 2 * pad, th = h + 2 * pad;
  auto t = Texture::create(tw, th, std::move(name));
  Vec2 half{static_cast<float>(w) / 2, static_cast<float>(h) / 2};
  Vec2 centre{static_cast<float>(tw) / 2, static_cast<float>(th) / 2};
  for (int y = 0; y < th; ++y)
    for (int x = 0; x < tw; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f - centre.x, static_cast<float>(y) + 0.5f - centre.y};
      float d = roundedRectDistance(p, half, radius);
      // Half strength on the shape's outline, fading out over `blur` on either side of it.
      float a = 1 - smoothstep(-blur, blur, d);
      if (a > 0) t->at(x, y) = pack(color.withAlpha(color.a * a));
    }
  return t;
}

std::shared_ptr<Texture> Art::woodGrain(int w, int h, Color light, Color dark, uint32_t seed, std::string name) {
  auto t = Texture::create(w, h, std::move(name));
  // About one grain line per 9 rows, with at least three on a thin plank: 90 rows give 10.
  const float lines = std::max(3.0f, static_cast<float>(h) / 9.0f);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float fx = static_cast<float>(x), fy = static_cast<float>(y);
      // Grain runs along the plank; low-frequency noise bends the lines, fine noise roughens them.
      float bend = fractalNoise(fx * 0.012f, fy * 0.05f, seed, 3) * 2.5f;
      // One whole unit of v is one light and dark cycle, so the bend can shift a line by up to 2.5
      // cycles.
      float v = fy / static_cast<float>(std::max(1, h)) * lines + bend;
      float stripe = 0.5f + 0.5f * std::sin(v * 2 * kPi);
      // The other seed keeps the fine noise from following the pattern that bends the lines.
      float fine = valueNoise(fx * 0.35f, fy * 0.9f, seed + 7);
      // Squaring the stripe narrows its dark part; the weights add up to 1, so the mix stays
      // between the two colours.
      float f = clamp01(stripe * stripe * 0.75f + fine * 0.25f);
      t->at(x, y) = pack(mix(light, dark, f));
    }
  return t;
}

std::shared_ptr<Texture> Art::grass(int w, int h, Color base, Color tip, uint32_t seed, std::string name) {
  auto t = Texture::create(w, h, std::move(name));
  // Columns are the outer loop because each one has a single blade height, between 0.4 and 0.9 of
  // the texture's height.
  for (int x = 0; x < w; ++x) {
    float fx = static_cast<float>(x);
    // Blade heights: a gentle swell plus sharp per-column variation.
    float height = static_cast<float>(h) *
                   (0.4f + 0.3f * valueNoise(fx * 0.05f, 0.5f, seed) + 0.2f * valueNoise(fx * 0.8f, 3.5f, seed + 1));
    height = std::min(height, static_cast<float>(h));
    float top = static_cast<float>(h) - height;
    for (int y = 0; y < h; ++y) {
      float fy = static_cast<float>(y) + 0.5f;
      // Softens the blade's top row: with top at 50.25, row 50 has its centre at 50.5 and gets
      // 0.25, and row 51 is full.
      float cov = clamp01(fy - top);
      if (cov <= 0) continue;
      float along = clamp01((static_cast<float>(h) - fy) / std::max(1.0f, height));  // 0 root, 1 tip
      Color c = mix(base, tip, along);
      t->at(x, y) = pack(c.withAlpha(c.a * cov));
    }
  }
  return t;
}

std::shared_ptr<Texture> Art::polygon(int w, int h, std::span<const Vec2> points, Color fill, std::string name) {
  auto t = Texture::create(w, h, std::move(name));
  fillPolygon(*t, points, fill);
  return t;
}

// ---------------------------------------------------------------- noise

float Art::valueNoise(float x, float y, uint32_t seed) {
  // Floor and not a plain cast, which rounds towards zero: x = -0.3 must fall in cell -1 with an
  // offset of 0.7.
  float fx = std::floor(x), fy = std::floor(y);
  int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  float tx = x - fx, ty = y - fy;
  // Easing the offsets flattens the slope at lattice points, so cell borders do not show as
  // creases.
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  float a = lattice(ix, iy, seed), b = lattice(ix + 1, iy, seed);
  float c = lattice(ix, iy + 1, seed), d = lattice(ix + 1, iy + 1, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float Art::fractalNoise(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, weight = 1, total = 0, freq = 1;
  for (int i = 0; i < std::max(1, octaves); ++i) {
    // Each octave has its own seed, so the layers are not scaled copies of one pattern.
    sum += valueNoise(x * freq, y * freq, seed + static_cast<uint32_t>(i) * 101u) * weight;
    total += weight;
    weight *= 0.5f;
    freq *= 2;
  }
  // Dividing by the summed weights, 1.75 for three octaves, brings the result back into 0 to 1.
  return sum / total;
}

}  // namespace engine
