#pragma once
// Pictures made by code, since the game ships no image files: panels, discs, gradients,
// shadows, wood and grass, polygons. Everything is deterministic (same arguments, same pixels)
// and works in texture pixels, row 0 at the top, with pixel centres at +0.5. Edges are
// anti-aliased over about one pixel. The "fill" functions composite over what a texture
// already holds (straight alpha), so pictures can be built in layers.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/engine/Draw.h"
#include "platform/engine/Math.h"

namespace engine {

class Art {
 public:
  static uint32_t pack(Color c);  // → 0xAARRGGBB
  static Color unpack(uint32_t argb);
  // Straight-alpha "over": `c` with its alpha times `coverage` on top of the pixel.
  static void blendPixel(Texture& t, int x, int y, Color c, float coverage = 1.0f);

  // ---- whole pictures ----
  static std::shared_ptr<Texture> roundedRect(int w, int h, float radius, Color fill, std::optional<Color> border = {},
                                              float borderWidth = 0, std::string name = {});
  static std::shared_ptr<Texture> disc(int diameter, Color fill, std::optional<Color> border = {},
                                       float borderWidth = 0, std::string name = {});
  // Full colour in the middle fading to transparent at the rim (particles, glows).
  static std::shared_ptr<Texture> softDisc(int diameter, Color color, std::string name = {});
  static std::shared_ptr<Texture> verticalGradient(int w, int h, Color top, Color bottom, std::string name = {});
  static std::shared_ptr<Texture> horizontalGradient(int w, int h, Color left, Color right, std::string name = {});
  // The blurred shadow of a w x h rounded rectangle; the texture is `blur` larger on each side.
  static std::shared_ptr<Texture> dropShadow(int w, int h, float radius, float blur, Color color,
                                             std::string name = {});
  // Horizontal planks: wavy grain lines between the two colours.
  static std::shared_ptr<Texture> woodGrain(int w, int h, Color light, Color dark, uint32_t seed,
                                            std::string name = {});
  // Blades of grass standing on the bottom edge, `base` at the root to `tip`; transparent above.
  static std::shared_ptr<Texture> grass(int w, int h, Color base, Color tip, uint32_t seed, std::string name = {});
  // `points` in texture pixels (y down), any winding, may be concave.
  static std::shared_ptr<Texture> polygon(int w, int h, std::span<const Vec2> points, Color fill,
                                          std::string name = {});

  // ---- drawing into a texture ----
  static void fillRoundedRect(Texture& t, Rect r, float radius, Color c);  // r.y from the top
  static void fillCircle(Texture& t, Vec2 centre, float radius, Color c);
  static void fillPolygon(Texture& t, std::span<const Vec2> points, Color c);
  static void fillVerticalGradient(Texture& t, Rect r, Color top, Color bottom);

  // ---- noise ----
  // Smooth value noise in [0, 1] over a unit lattice; the same (x, y, seed) always gives the same value.
  static float valueNoise(float x, float y, uint32_t seed);
  // Octaves of value noise, each twice the frequency and half the weight; still in [0, 1].
  static float fractalNoise(float x, float y, uint32_t seed, int octaves = 4);

  // Signed distance from p to a rounded rectangle centred at the origin with half extents
  // `half` (negative inside).
  static float roundedRectDistance(Vec2 p, Vec2 half, float radius);
};

}  // namespace engine
