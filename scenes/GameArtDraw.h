#pragma once
// The drawing kit behind GameArt (its sources only): shapes as signed distance functions in
// texture pixels (y down, negative inside), painted with a per-pixel shading function, plus the
// painters of each picture family. Distances make anti-aliased edges, outlines, bevels and soft
// shadows all come out of one shape description.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Art.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Math.h"
#include "scenes/GameArt.h"

namespace gameart {

using engine::Color;
using engine::Rect;
using engine::Texture;
using engine::Vec2;

inline float smoothstep(float e0, float e1, float x) {
  float t = engine::clamp01((x - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Color mix(Color a, Color b, float t) { return Color::lerp(a, b, engine::clamp01(t)); }
inline Color rgb(uint32_t hex, float a = 1) { return Color::rgb(hex, a); }
// Multiplies the colour channels (keeps alpha): >1 lightens, <1 darkens.
inline Color shadeBy(Color c, float f) {
  return {engine::clamp01(c.r * f), engine::clamp01(c.g * f), engine::clamp01(c.b * f), c.a};
}
inline Color lighten(Color c, float t) { return mix(c, Color{1, 1, 1, c.a}, t); }

// ---- distances ----
inline float sdCircle(Vec2 p, Vec2 c, float r) { return Vec2::distance(p, c) - r; }
inline float sdEllipse(Vec2 p, Vec2 c, Vec2 radii) {  // approximate, good near the outline
  Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
  float k = q.length();
  return (k - 1) * std::min(radii.x, radii.y);
}
float sdBox(Vec2 p, Vec2 centre, Vec2 half, float radius, float angleDeg = 0);
float sdSegment(Vec2 p, Vec2 a, Vec2 b, float radius);  // a capsule
float sdPolygon(Vec2 p, std::span<const Vec2> pts);
// A band of half width `thick` along a circle arc from angle a0 to a1 (degrees, y down, so
// angles turn clockwise on screen), with round ends.
float sdArc(Vec2 p, Vec2 centre, float radius, float a0, float a1, float thick);
inline float opUnion(float a, float b) { return std::min(a, b); }
inline float opSubtract(float a, float b) { return std::max(a, -b); }  // a without b
inline float opIntersect(float a, float b) { return std::max(a, b); }
float smoothUnion(float a, float b, float k);

// A five-pointed star with its first point up.
std::vector<Vec2> starPoints(Vec2 centre, float outer, float inner);

// ---- painting ----
inline float coverage(float d) { return engine::clamp01(0.5f - d); }

inline uint32_t packFast(float r, float g, float b, float a) {
  auto byte = [](float v) { return static_cast<uint32_t>(engine::clamp01(v) * 255.0f + 0.5f); };
  return (byte(a) << 24) | (byte(r) << 16) | (byte(g) << 8) | byte(b);
}
// Straight-alpha "over", like Art::blendPixel, with shortcuts for the common cases (an empty
// pixel, full coverage) since every picture goes through here millions of times.
inline void blend(Texture& t, int x, int y, Color c, float cov) {
  float sa = engine::clamp01(c.a * cov);
  if (sa <= 0) return;
  uint32_t& px = t.at(x, y);
  uint32_t da8 = px >> 24;
  if (da8 == 0 || sa >= 1) {
    px = packFast(c.r, c.g, c.b, sa);
    return;
  }
  float da = static_cast<float>(da8) / 255.0f;
  float dr = static_cast<float>((px >> 16) & 0xff) / 255.0f, dg = static_cast<float>((px >> 8) & 0xff) / 255.0f,
        db = static_cast<float>(px & 0xff) / 255.0f;
  float keep = da * (1 - sa), oa = sa + keep;
  px = packFast((c.r * sa + dr * keep) / oa, (c.g * sa + dg * keep) / oa, (c.b * sa + db * keep) / oa, oa);
}

// Blends `shade(p, d)` over every pixel the shape covers (anti-aliased over one pixel). `box`
// limits the scan (texture pixels); an empty box scans the whole texture.
template <class Sdf, class Shade>
void paint(Texture& t, Rect box, Sdf&& sdf, Shade&& shade) {
  int x0 = 0, y0 = 0, x1 = t.width, y1 = t.height;
  if (box.w > 0 && box.h > 0) {
    x0 = std::max(0, static_cast<int>(std::floor(box.x)) - 1);
    y0 = std::max(0, static_cast<int>(std::floor(box.y)) - 1);
    x1 = std::min(t.width, static_cast<int>(std::ceil(box.x + box.w)) + 1);
    y1 = std::min(t.height, static_cast<int>(std::ceil(box.y + box.h)) + 1);
  }
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
      float d = sdf(p);
      float cov = coverage(d);
      if (cov <= 0) continue;
      blend(t, x, y, shade(p, d), cov);
    }
}
template <class Sdf>
void fill(Texture& t, Sdf&& sdf, Color c, Rect box = {}) {
  paint(t, box, sdf, [c](Vec2, float) { return c; });
}
// The shape's blurred shadow: half strength on the outline, fading over `blur` either side.
template <class Sdf>
void softShadow(Texture& t, Sdf&& sdf, Color c, float blur, Rect box = {}) {
  paint(t, box, [&](Vec2 p) { return sdf(p) - blur; },
        [&](Vec2, float d) { return c.withAlpha(c.a * (1 - smoothstep(-2 * blur, 0, d))); });
}
// Fill with an outline of `width` pixels in `line` (one pass: no halo between them).
template <class Sdf, class Shade>
void outlined(Texture& t, Sdf&& sdf, Color line, float width, Shade&& shade, Rect box = {}) {
  paint(t, box, sdf, [&](Vec2 p, float d) { return mix(line, shade(p, d), coverage(d + width)); });
}

// Brightness of a rounded tube (or ball) seen from the front and lit from the top left: `depth`
// is how far inside the outline the pixel is relative to the tube's radius (0 at the rim, 1 on
// the ridge); `outward` is the outline's normal there.
float tubeLight(float depth, Vec2 outward);
// The shape's outward normal at p, from its distance field.
template <class Sdf>
Vec2 normalOf(Sdf&& sdf, Vec2 p) {
  float dx = sdf(Vec2{p.x + 0.5f, p.y}) - sdf(Vec2{p.x - 0.5f, p.y});
  float dy = sdf(Vec2{p.x, p.y + 0.5f}) - sdf(Vec2{p.x, p.y - 0.5f});
  return Vec2{dx, dy}.normalized();
}

// Gives fully transparent pixels the colour of their covered neighbours (alpha stays 0), so
// linear filtering at a sprite's edge does not bleed black into it.
void bleedEdges(Texture& t);

// Periodic smooth noise over x (period `period` in the same units), for pictures that tile.
float loopNoise(float x, float period, int octaves, uint32_t seed);

// ---- the painters of each family ----
std::shared_ptr<Texture> drawSky(ArtWorld world);
std::shared_ptr<Texture> drawCloud(int shape);
std::shared_ptr<Texture> drawHills(ArtWorld world, bool near);
std::shared_ptr<Texture> drawGround(ArtWorld world);
std::shared_ptr<Texture> drawWater(ArtWorld world);
std::shared_ptr<Texture> drawSun();
std::shared_ptr<Texture> drawHeatHaze();
std::shared_ptr<Texture> drawTree(ArtWorld world);
std::shared_ptr<Texture> drawBush(ArtWorld world);
std::shared_ptr<Texture> drawRock(ArtWorld world);

std::shared_ptr<Texture> drawSlingshot(bool front);
std::shared_ptr<Texture> drawPouch();
std::shared_ptr<Texture> drawBand();
std::shared_ptr<Texture> drawBall();
std::shared_ptr<Texture> drawDot();
std::shared_ptr<Texture> drawBottle(int skin, int look);
std::shared_ptr<Texture> drawShard(int skin, int shape);
std::shared_ptr<Texture> drawGlint();
std::shared_ptr<Texture> drawPlank(Wood wood);
std::shared_ptr<Texture> drawCrate();
std::shared_ptr<Texture> drawStone();
std::shared_ptr<Texture> drawIce();
std::shared_ptr<Texture> drawSandstone(bool slab, bool worn);
std::shared_ptr<Texture> drawIcePlank(bool worn);
std::shared_ptr<Texture> drawSnowyCrate();
std::shared_ptr<Texture> drawGlassPane();
std::shared_ptr<Texture> drawRope();
std::shared_ptr<Texture> drawChainLink();
std::shared_ptr<Texture> drawWeight();
std::shared_ptr<Texture> drawSpinner();
std::shared_ptr<Texture> drawCarrier();
std::shared_ptr<Texture> drawPole();
std::shared_ptr<Texture> drawBolt();
std::shared_ptr<Texture> drawHook();
std::shared_ptr<Texture> drawRemovalPit(ArtWorld world);

std::shared_ptr<Texture> drawPanel(int w, int h);
std::shared_ptr<Texture> drawRoundButton(ButtonColor color, bool pressed);
std::shared_ptr<Texture> drawWideButton(ButtonColor color, bool pressed);
// A glyph centred at `centre`, `size` pixels across, into any picture.
void drawIconInto(Texture& t, Icon icon, Vec2 centre, float size, bool withShadow);
std::shared_ptr<Texture> drawIcon(Icon icon);
std::shared_ptr<Texture> drawStar(bool filled);
std::shared_ptr<Texture> drawClock();
std::shared_ptr<Texture> drawDim();
std::shared_ptr<Texture> drawBlurTint();
std::shared_ptr<Texture> drawHand();

// Face centre offset of a button picture (pressed buttons sit lower).
float buttonFaceDrop(bool pressed);

}  // namespace gameart
