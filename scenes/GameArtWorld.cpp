// Scenery of the three worlds: skies, clouds, hill layers, ground strips, water and props.
#include <vector>

#include "scenes/GameArtDraw.h"

namespace gameart {

namespace {

// Paints the scenery of a world, taking colours for sky, hills, ground and water from one palette
// and shaping them with sines, seeded noise and signed distances. Ridges, ground edges and wave
// crests use whole numbers of waves per texture width, and details near a side are drawn again one
// width away, so strips can repeat. Hills first compute a height and slope per column, which then
// decide the shading and where trees, cacti and ponds stand. Trees, bushes and rocks choose their
// own colours by world. Textures are built from back to front, so the order of the passes decides
// what stays visible.
struct Palette {
  Color skyTop, skyMid, skyLow;
  Color farTop, farBottom, farDetail;
  Color nearTop, nearBottom, nearRim;
  Color surfaceTop, surfaceBottom, surfaceLine;  // grass / sand / snow band
  Color soilTop, soilBottom, pebble;
  Color waterTop, waterBottom;
};

// The colours are filled in by position, so their order must match the fields of Palette; swapping
// two lines would still compile. Nature leaves the switch by break and uses the final return,
// which is also the fallback. The water colours carry an alpha below 1 and stay see-through.
Palette paletteOf(ArtWorld w) {
  switch (w) {
    case ArtWorld::Desert:
      return {rgb(0x5fb0e8), rgb(0xa9d8f0), rgb(0xffe2a8),
              rgb(0xf6d49a), rgb(0xf0c27c), rgb(0xe3ad66),
              rgb(0xf2bf6c), rgb(0xd99a48), rgb(0xffe0a0),
              rgb(0xf7d48c), rgb(0xe8b565), rgb(0xc98e45),
              rgb(0xd9a15a), rgb(0xa86f35), rgb(0x8c5a2e),
              rgb(0x45c6d0, 0.7f), rgb(0x1d86a8, 0.85f)};
    case ArtWorld::Snow:
      return {rgb(0x7fb2de), rgb(0xbcd9f0), rgb(0xeef5fb),
              rgb(0xc7dbee), rgb(0xa9c3de), rgb(0x8fb0d0),
              rgb(0xf7fbff), rgb(0xc4d9ee), rgb(0xffffff),
              rgb(0xffffff), rgb(0xdde9f6), rgb(0x9fbfdc),
              rgb(0x8aa3bd), rgb(0x5d738c), rgb(0xb3c4d6),
              rgb(0x8adcf0, 0.65f), rgb(0x2f86b8, 0.85f)};
    case ArtWorld::Nature: break;
  }
  return {rgb(0x3f9fe6), rgb(0x86cbf5), rgb(0xdff4ff),
          rgb(0xa6d9a0), rgb(0x86c487), rgb(0x6fb377),
          rgb(0x7ccf4e), rgb(0x3f9a34), rgb(0xb2ec6c),
          rgb(0x74cc44), rgb(0x47a22f), rgb(0x2f7d22),
          rgb(0xa46d3c), rgb(0x6f4424), rgb(0xc79a6a),
          rgb(0x4fb8f0, 0.65f), rgb(0x1c63b0, 0.85f)};
}

// Different worlds get seeds at least 77 apart. The offsets added to a seed in the hill and ground
// code stay at 32 or less, so two worlds do not share a noise seed. The result depends on the
// world alone, which makes the art the same on each run.
uint32_t worldSeed(ArtWorld w) { return 1000u + static_cast<uint32_t>(w) * 77u; }

// Periodic rolling profile: a few sines whose periods divide the width, so layers tile.
float rolling(float x, float width, const float* amp, const int* freq, const float* phase, int n) {
  float h = 0;
  // A whole frequency advances the sine by full turns across the width: with freq 3 the angle
  // grows by 6 pi from x = 0 to x = width, so both ends have the same height and slope. A
  // fractional frequency would leave a step at the seam.
  for (int i = 0; i < n; ++i)
    h += amp[i] * std::sin(2 * engine::kPi * (static_cast<float>(freq[i]) * x / width) + phase[i]);
  return h;
}

}  // namespace

std::shared_ptr<Texture> drawSky(ArtWorld w) {
  Palette pal = paletteOf(w);
  auto t = Texture::create(256, 144);
  for (int y = 0; y < t->height; ++y) {
    // Dividing by height - 1 makes the last row exactly 1, so the bottom reaches the full low
    // colour. The two blends meet at 0.55 in the middle colour, and smoothstep is flat at its
    // ends, so no hard band shows there.
    float f = static_cast<float>(y) / static_cast<float>(t->height - 1);
    Color c = f < 0.55f ? mix(pal.skyTop, pal.skyMid, smoothstep(0, 0.55f, f))
                        : mix(pal.skyMid, pal.skyLow, smoothstep(0.55f, 1, f));
    uint32_t px = engine::Art::pack(c);
    for (int x = 0; x < t->width; ++x) t->at(x, y) = px;
  }
  return t;
}

std::shared_ptr<Texture> drawCloud(int shape) {
  auto t = Texture::create(384, 192);
  struct Puff {
    float x, y, r;
  };
  static const std::vector<Puff> kShapes[3] = {
      {{110, 120, 52}, {175, 92, 68}, {250, 108, 56}, {300, 134, 38}, {72, 142, 32}},
      {{120, 118, 46}, {190, 104, 58}, {262, 124, 44}},
      {{92, 130, 38}, {150, 104, 54}, {214, 86, 62}, {280, 112, 50}, {326, 140, 30}},
  };
  // The remainder lets a running number cycle through the three shapes, 4 giving entry 1. shape
  // must not be negative, because the remainder keeps its sign and would index before the table.
  const auto& puffs = kShapes[shape % 3];
  const float base = 168;  // flat underside
  auto sdf = [&](Vec2 p) {
    float d = 1e9f;
    for (const Puff& u : puffs) d = smoothUnion(d, sdCircle(p, {u.x, u.y}, u.r), 14);
    float left = puffs.front().x - puffs.front().r * 0.6f, right = puffs.back().x + puffs.back().r * 0.6f;
    d = smoothUnion(d, sdBox(p, {(left + right) / 2, base - 22}, {(right - left) / 2, 22}, 22), 18);
    // Intersecting with the half plane above base cuts the joined puffs off flat at row 168. The
    // 24 rows left below hold the shadow.
    return opIntersect(d, p.y - base);
  };
  Color top = rgb(0xffffff), bottom = rgb(0xdce9f6);
  softShadow(*t, [&](Vec2 p) { return sdf(p - Vec2{0, 6}); }, rgb(0x6f8fb0, 0.18f), 6);
  paint(*t, {}, sdf, [&](Vec2 p, float d) {
    // Squaring the blend keeps the upper part white for longer: at row 114, halfway between 60 and
    // 168, only a quarter of the bottom colour is mixed in.
    float f = smoothstep(60, base, p.y);
    Color c = mix(top, bottom, f * f);
    // A brighter rim where the puffs face the light.
    float rim = d > -9 ? smoothstep(-9, -1, d) * std::max(0.0f, -normalOf(sdf, p).y - 0.2f) : 0;
    return lighten(c, rim * 0.6f).withAlpha(0.97f);
  });
  return t;
}

std::shared_ptr<Texture> drawHills(ArtWorld w, bool near) {
  Palette pal = paletteOf(w);
  const int W = 1024, H = 320;
  auto t = Texture::create(W, H);
  const float fw = static_cast<float>(W);
  uint32_t seed = worldSeed(w) + (near ? 5u : 0u);
  // Heights in pixels above the bottom edge.
  float amp[4], phase[4];
  int freq[4];
  float baseLevel;
  // The near layer has a lower base and longer waves, the far one a higher base and shorter waves,
  // so far ridges stand up behind near ones. The near amplitudes add up to 83, which keeps that
  // ridge between 57 and 223 pixels above the bottom edge outside the desert, where two of them
  // are enlarged.
  if (near) {
    const float a[4] = {40, 26, 12, 5};
    const int f[4] = {1, 2, 3, 7};
    std::copy(a, a + 4, amp);
    std::copy(f, f + 4, freq);
    baseLevel = 140;
  } else {
    const float a[4] = {34, 30, 14, 6};
    const int f[4] = {2, 3, 5, 11};
    std::copy(a, a + 4, amp);
    std::copy(f, f + 4, freq);
    baseLevel = 210;
  }
  if (w == ArtWorld::Desert) {
    amp[0] *= 1.1f;
    amp[2] *= 1.6f;
  }
  // Unsigned multiplication wraps in a defined way and serves here as a cheap scramble. The
  // remainder divided by 1000 gives a phase from 0 to 6.282, just under a full turn.
  for (int i = 0; i < 4; ++i) phase[i] = static_cast<float>((seed * (i + 3) * 2654435761u) % 6283u) / 1000.0f;
  std::vector<float> top(W), slope(W);
  for (int x = 0; x < W; ++x) {
    float fx = static_cast<float>(x) + 0.5f;
    float h = baseLevel + rolling(fx, fw, amp, freq, phase, 4);
    if (w == ArtWorld::Snow && !near) h += 40 * std::pow(loopNoise(fx, fw, 2, seed + 9), 2.0f);  // peaks
    // Heights are measured upwards but rows count downwards, so this turns height into a row: 140
    // pixels up becomes row 180. From here on a smaller value means a higher ridge.
    top[static_cast<size_t>(x)] = static_cast<float>(H) - h;
  }
  // This is the difference across two columns, which is why it is halved where it is used. The
  // neighbours wrap round, column 0 reading columns 1 and 1023, so the shading matches at the
  // seam. It needs a pass of its own because the whole top array must be filled first.
  for (int x = 0; x < W; ++x)
    slope[static_cast<size_t>(x)] = top[static_cast<size_t>((x + 1) % W)] - top[static_cast<size_t>((x + W - 1) % W)];

  if (w == ArtWorld::Desert && !near) {
    // Flat-topped buttes of red rock behind the far dunes (painted first, so the dunes hide
    // their feet), their strata catching the sun.
    const float mesas[][3] = {{230, 210, 112}, {770, 140, 92}};  // centre x, width, height
    // Unlike the trees, the buttes are not repeated one width away. Both fit inside the tile with
    // their paint boxes, about 30 to 430 and 637 to 903, and one moved close to a side would be
    // cut off there.
    for (const auto& m : mesas) {
      float cx = m[0], half = m[1] / 2, height = m[2];
      float base = static_cast<float>(H) - baseLevel + 40;
      // A steep cliff on a wide slope of fallen rock.
      Vec2 pts[6] = {{cx - half * 1.8f, base}, {cx - half * 1.05f, base - height * 0.45f}, {cx - half, base - height},
                     {cx + half, base - height}, {cx + half * 1.05f, base - height * 0.45f}, {cx + half * 1.8f, base}};
      auto sdf = [&](Vec2 p) { return sdPolygon(p, pts) - 4; };
      paint(*t, {cx - half * 1.9f, base - height - 8, half * 3.8f, height + 10}, sdf, [&](Vec2 p, float d) {
        float lit = smoothstep(cx + half * 0.3f, cx - half * 0.9f, p.x);
        Color c = mix(rgb(0xd79a6c), rgb(0xf0bf8e), lit);
        c = shadeBy(c, 1 + 0.05f * std::sin((p.y - base) * 0.3f + std::sin(p.x * 0.05f)));
        c = mix(lighten(c, 0.25f), c, smoothstep(0, 4, -d));  // sunlit rim
        // Distance: the rock takes on the sky's haze.
        return mix(c, pal.skyLow, 0.3f);
      });
    }
  }
  Color upper = near ? pal.nearTop : pal.farTop, lower = near ? pal.nearBottom : pal.farBottom;
  for (int x = 0; x < W; ++x) {
    float ts = top[static_cast<size_t>(x)], s = slope[static_cast<size_t>(x)] * 0.5f;
    // The vertical gap to the ridge overstates the true distance on a slope. Multiplying by the
    // cosine corrects it, so the soft edge keeps an even width: at a slope of 1 a gap of 10 pixels
    // counts as about 7.1.
    float cosine = 1 / std::sqrt(1 + s * s);
    for (int y = 0; y < H; ++y) {
      float fy = static_cast<float>(y) + 0.5f;
      float d = (ts - fy) * cosine;  // distance to the ridge, negative below it
      float cov = coverage(d);
      if (cov <= 0) continue;
      // The added 1 keeps the divisor above zero even if the ridge sits on the bottom row.
      float f = (fy - ts) / (static_cast<float>(H) - ts + 1);
      Color c = mix(upper, lower, smoothstep(0, 1, f));
      // A positive s means the ridge falls to the right. With s = 0.4 the term -0.14 is clamped to
      // -0.12, so the sand at the ridge is 12 percent darker; the effect fades out 70 pixels
      // further down.
      if (w == ArtWorld::Desert) {
        // Dunes: the slope facing the light is brighter, the lee side in shade.
        c = shadeBy(c, 1.0f + std::clamp(-s * 0.35f, -0.12f, 0.1f) * (1 - smoothstep(0, 70, fy - ts)));
        if (near) {
          float ripple = std::sin((fy - ts) * 0.22f + static_cast<float>(x) * 0.015f + std::sin(static_cast<float>(x) * 0.01f) * 3);
          c = shadeBy(c, 1 + 0.03f * ripple * smoothstep(10, 40, fy - ts));
        }
      }
      if (w == ArtWorld::Snow) {
        if (near)
          c = mix(c, rgb(0xb5cfe8), std::clamp(s * 0.3f, 0.0f, 0.35f) * smoothstep(0, 30, fy - ts));
        else
          c = mix(rgb(0xffffff), c, smoothstep(4, 36, fy - ts));  // snowy caps
      }
      // A lit rim along the ridge.
      Color rim = near ? pal.nearRim : lighten(upper, 0.25f);
      // The rim colour is full down to 1.5 pixels below the ridge and gone at 7 on near hills or 4
      // on far ones. It comes after the world shading so that snow and sand do not cover it.
      c = mix(rim, c, smoothstep(1.5f, near ? 7.0f : 4.0f, -d));
      blend(*t, x, y, c, cov);
    }
  }

  // Details sitting on the ridges: round trees on nature hills, pines on snowy ones.
  if (w != ArtWorld::Desert) {
    Color dark = near ? shadeBy(pal.nearBottom, 0.85f) : pal.farDetail;
    int count = near ? 9 : 16;
    for (int i = 0; i < count; ++i) {
      // Each tree gets a slot of fw / count pixels, about 114 on the near hills, and noise moves
      // it by up to 0.175 of a slot if the noise runs from 0 to 1. That breaks up the regular
      // spacing without letting trees change places.
      float px = (static_cast<float>(i) + 0.5f + 0.35f * (loopNoise(static_cast<float>(i) * 37.0f, 1000, 1, seed) - 0.5f)) *
                 fw / static_cast<float>(count);
      int ix = static_cast<int>(px) % W;
      // The base lies 10 pixels below the ridge at the tree's own column, so the foot does not
      // hang in the air where the hill falls away beside it.
      float base = top[static_cast<size_t>(ix)] + 10;
      float size = (near ? 26.0f : 16.0f) * (0.7f + 0.6f * loopNoise(static_cast<float>(i) * 53.0f, 1000, 1, seed + 3));
      // A tree that crosses one side of the tile is drawn again a full width away, so its missing
      // part appears at the other side.
      for (float shift : {-fw, 0.0f, fw}) {
        Vec2 c{px + shift, base - size};
        // The largest near tree has a size of about 34 and a paint box reaching 44 pixels from its
        // centre. Copies more than 60 pixels outside can be skipped without losing a visible part,
        // so raise this limit along with the size.
        if (c.x < -60 || c.x > fw + 60) continue;
        Rect box{c.x - size * 1.3f, c.y - size * 2, size * 2.6f, size * 3.2f};
        if (w == ArtWorld::Nature) {
          auto sdf = [&](Vec2 p) {
            float trunk = sdBox(p, {c.x, c.y + size * 0.9f}, {size * 0.12f, size * 0.6f}, 2);
            float crown = smoothUnion(sdCircle(p, c, size * 0.75f), sdCircle(p, {c.x, c.y - size * 0.55f}, size * 0.55f), 6);
            return opUnion(trunk, crown);
          };
          paint(*t, box, sdf, [&](Vec2 p, float) {
            float f = smoothstep(c.y - size * 1.1f, c.y + size * 0.8f, p.y);
            return mix(lighten(dark, 0.18f), dark, f);
          });
        } else {
          Vec2 pts[3] = {{c.x, c.y - size * 1.4f}, {c.x - size * 0.75f, c.y + size * 0.9f}, {c.x + size * 0.75f, c.y + size * 0.9f}};
          auto sdf = [&](Vec2 p) {
            return opUnion(sdPolygon(p, pts) - 1.5f, sdBox(p, {c.x, c.y + size * 1.1f}, {size * 0.12f, size * 0.3f}, 1));
          };
          Color pine = near ? rgb(0x4d7f86) : rgb(0x7f9fbd);
          paint(*t, box, sdf, [&](Vec2 p, float) {
            // White holds from the tip, 1.4 sizes above the centre, down to 0.9 and then fades to
            // the pine colour at 0.5, which leaves the lower branches bare.
            float snow = 1 - smoothstep(c.y - size * 0.9f, c.y - size * 0.5f, p.y);
            return mix(pine, rgb(0xf4f9ff), snow);
          });
        }
      }
    }
  }
  if (w == ArtWorld::Desert) {
    // Cactus silhouettes on the ridges, a few to a tile, darker on the near dunes.
    const int count = near ? 4 : 0;  // the far dunes are too far for a cactus to read
    Color cactus = rgb(0x5f8f45);
    for (int i = 0; i < count; ++i) {
      float px = (static_cast<float>(i) + 0.3f + 0.4f * loopNoise(static_cast<float>(i) * 41.0f, 1000, 1, seed + 5)) *
                 fw / static_cast<float>(count);
      // The height is read from the ridge at this cactus's own column and lowered by 8 pixels to
      // plant it in the sand.
      float base = top[static_cast<size_t>(static_cast<int>(px) % W)] + 8;
      float size = 30.0f * (0.75f + 0.5f * loopNoise(static_cast<float>(i) * 59.0f, 1000, 1, seed + 6));
      for (float shift : {-fw, 0.0f, fw}) {
        float cx = px + shift;
        if (cx < -60 || cx > fw + 60) continue;
        auto sdf = [&](Vec2 p) {
          float body = sdSegment(p, {cx, base}, {cx, base - size * 2.2f}, size * 0.28f);
          // Each arm is two capsules sharing an elbow: one goes out sideways from the trunk, the
          // other rises from its end. The right arm is lower, shorter and thinner so the outline
          // is not symmetrical.
          float armL = opUnion(sdSegment(p, {cx, base - size * 1.1f}, {cx - size * 0.7f, base - size * 1.1f}, size * 0.17f),
                               sdSegment(p, {cx - size * 0.7f, base - size * 1.1f}, {cx - size * 0.7f, base - size * 1.7f}, size * 0.17f));
          float armR = opUnion(sdSegment(p, {cx, base - size * 0.8f}, {cx + size * 0.6f, base - size * 0.8f}, size * 0.15f),
                               sdSegment(p, {cx + size * 0.6f, base - size * 0.8f}, {cx + size * 0.6f, base - size * 1.4f}, size * 0.15f));
          return opUnion(body, opUnion(armL, armR));
        };
        paint(*t, {cx - size * 1.2f, base - size * 2.6f, size * 2.4f, size * 2.8f}, sdf, [&](Vec2 p, float) {
          return mix(lighten(cactus, 0.15f), cactus, smoothstep(cx - size * 0.3f, cx + size * 0.3f, p.x));
        });
      }
    }
  }
  if (w == ArtWorld::Snow && near) {
    // Frozen ponds in the hollows between the near hills: flat ice with a pale glint.
    for (int i = 0; i < 2; ++i) {
      // The ponds have fixed places, about x = 287 and x = 799, with half widths of 90 and 70.
      // Both stay clear of the sides, so no wrapped copy is needed. They come after the trees and
      // cover any that stand in the same place.
      float cx = fw * (0.28f + 0.5f * static_cast<float>(i));
      float y = top[static_cast<size_t>(static_cast<int>(cx) % W)] + 46;
      float half = 90 - 20 * static_cast<float>(i);
      auto sdf = [&](Vec2 p) { return sdEllipse(p, {cx, y}, {half, 9}); };
      paint(*t, {cx - half - 4, y - 14, 2 * half + 8, 28}, sdf, [&](Vec2 p, float d) {
        Color c = mix(rgb(0x9fd3ec), rgb(0xcdeefa), smoothstep(y + 8, y - 8, p.y));
        c = mix(rgb(0x7fb6d6), c, smoothstep(0, 2.5f, -d));
        // The glint is a slanted stripe centred where the expression inside abs is zero. On the
        // middle row of the first pond that is 27 pixels left of centre, and it shifts 3 pixels
        // left for each row down.
        float glint = 1 - smoothstep(2, 6, std::abs((p.x - cx) + (p.y - y) * 3 + half * 0.3f));
        return mix(c, Color{1, 1, 1, 1}, glint * 0.7f);
      });
    }
  }
  return t;
}

// The shimmer of hot air over desert sand: faint wavering light bands, transparent between them,
// that tile side by side (512 x 96).
std::shared_ptr<Texture> drawHeatHaze() {
  const int W = 512, H = 96;
  const float fw = static_cast<float>(W);
  auto t = Texture::create(W, H);
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float fx = static_cast<float>(x) + 0.5f, fy = static_cast<float>(y) + 0.5f;
      // Both sines make whole turns across the width, 6 and 15, so the bands meet at the sides.
      // They bend the rows by up to 6 pixels, which gives the wavering look.
      float wave = fy + 4 * std::sin(2 * engine::kPi * 6 * fx / fw) + 2 * std::sin(2 * engine::kPi * 15 * fx / fw + 1.1f);
      float bands = 0.5f + 0.5f * std::sin(wave * 0.55f);
      // The power thins the bands: the peak stays 1, while a value of 0.5 drops to about 0.016,
      // leaving narrow bright lines roughly 11 rows apart.
      bands = std::pow(bands, 6.0f);
      // Strongest just above the sand (the bottom), gone at the top.
      float fade = smoothstep(0, static_cast<float>(H), fy);
      // The faint base glow follows the fade and the bands its square, so the bands vanish sooner
      // towards the top. At the middle row a band's peak gives 0.04 + 0.0875, or about 0.13.
      float a = 0.08f * fade + 0.35f * bands * fade * fade;
      if (a > 0.003f) blend(*t, x, y, rgb(0xfff4d8), a);
    }
  return t;
}

std::shared_ptr<Texture> drawGround(ArtWorld w) {
  Palette pal = paletteOf(w);
  const int W = 512, H = 192;
  const float fw = static_cast<float>(W);
  const float surface = 32;  // the walking surface, 0.25 units below the top
  auto t = Texture::create(W, H);
  uint32_t seed = worldSeed(w) + 21;
  // Where the surface layer (grass, sand, snow) meets the soil below, wavy and periodic.
  auto bandEnd = [&](float x) {
    // In the desert the sand goes down to about row 182 and takes up nearly the whole strip, while
    // grass ends near row 62 and snow near row 72. The wave and the noise move this edge by up to
    // 14 pixels.
    float depth = w == ArtWorld::Desert ? 150.0f : (w == ArtWorld::Snow ? 40.0f : 30.0f);
    return surface + depth + 8 * std::sin(2 * engine::kPi * 6 * x / fw) + 6 * (loopNoise(x, fw, 3, seed) - 0.5f) * 2;
  };
  // Soil.
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      float fy = static_cast<float>(y) + 0.5f, fx = static_cast<float>(x) + 0.5f;
      // Soil starts at row 42 because the surface band painted later covers the rows between. The
      // grass band, the thinnest, still reaches about row 48 at its narrowest, so no gap opens up.
      if (fy < surface + 10) continue;
      float f = (fy - surface) / (static_cast<float>(H) - surface);
      Color c = mix(pal.soilTop, pal.soilBottom, f);
      float grain = engine::Art::fractalNoise(fx * 0.08f, fy * 0.08f, seed, 2);
      // Tiling: blend the noise with its copy one width away across the last columns.
      float wrapT = smoothstep(fw - 48, fw, fx);
      // At the right side the noise turns into the values it has at the left one, since fx - fw
      // tends to 0 there. Column 488 is an even mix of the two. The grain travels in the red
      // channel because the blend is done on colours.
      if (wrapT > 0) grain = mix(Color{grain, 0, 0, 1}, Color{engine::Art::fractalNoise((fx - fw) * 0.08f, fy * 0.08f, seed, 2), 0, 0, 1}, wrapT).r;
      c = shadeBy(c, 0.94f + 0.12f * grain);
      t->at(x, y) = engine::Art::pack(c);
    }
  // Pebbles and stones in the soil, repeated one width either side so they tile.
  for (int i = 0; i < 9; ++i) {
    float px = (static_cast<float>(i) + 0.8f * loopNoise(static_cast<float>(i) * 91.0f, 997, 1, seed + 2)) * fw / 9;
    // Stone centres lie between rows 88 and 178. They are painted before the surface band, which
    // covers any stone that reaches up into it.
    float py = surface + 56 + loopNoise(static_cast<float>(i) * 47.0f, 991, 1, seed + 3) * (static_cast<float>(H) - surface - 70);
    float r = 3 + 9 * std::pow(loopNoise(static_cast<float>(i) * 13.0f, 983, 1, seed + 4), 2.0f);
    for (float shift : {-fw, 0.0f, fw}) {
      Vec2 c{px + shift, py};
      auto sdf = [&](Vec2 p) { return sdEllipse(p, c, {r * 1.4f, r}); };
      Rect box{c.x - r * 2, c.y - r * 2, r * 4, r * 4};
      paint(*t, box, sdf, [&](Vec2 p, float d) {
        Color base = mix(lighten(pal.pebble, 0.25f), pal.pebble, smoothstep(c.y - r, c.y + r, p.y));
        return mix(shadeBy(pal.pebble, 0.75f), base, coverage(d + 1.5f));
      });
    }
  }
  // The surface band with its wavy lower edge and a dark line where it meets the soil.
  for (int x = 0; x < W; ++x) {
    float fx = static_cast<float>(x) + 0.5f;
    float end = bandEnd(fx);
    for (int y = 0; y < H; ++y) {
      float fy = static_cast<float>(y) + 0.5f;
      if (fy < surface - 1) continue;
      float cov = coverage(fy - end);
      // Rows run downwards, so once the band's coverage reaches zero the rest of the column lies
      // below its edge and the loop can stop. The rows above the surface are skipped with continue
      // because the band is still to come.
      if (cov <= 0) break;
      float f = (fy - surface) / (end - surface);
      Color c = mix(pal.surfaceTop, pal.surfaceBottom, f);
      if (w == ArtWorld::Desert) {
        float ripple = std::sin(fy * 0.35f + 3 * std::sin(2 * engine::kPi * 3 * fx / fw) + 2 * std::sin(2 * engine::kPi * 8 * fx / fw));
        c = shadeBy(c, 1 + 0.035f * ripple);
      }
      // The line colour is full in the last half pixel of the band and gone 3.5 pixels above its
      // edge, so the dark line follows the wave.
      c = mix(pal.surfaceLine, c, smoothstep(0.5f, 3.5f, end - fy));
      blend(*t, x, y, c, cov * engine::clamp01(fy - surface + 1.5f));
    }
  }
  // Above the surface: grass blades, sand humps or snow drifts.
  if (w == ArtWorld::Nature) {
    // Blades stand about 4.7 pixels apart and are at least 6.4 wide at the root, so they overlap
    // into an unbroken fringe. Using fewer of them would open gaps along the surface.
    const int blades = 110;
    for (int i = 0; i < blades; ++i) {
      float bx = (static_cast<float>(i) + 0.5f) * fw / blades;
      // Heights run from 10 to 30 pixels, so the tallest tip reaches row 2 and stays inside the 32
      // rows above the surface.
      float h = 10 + 20 * loopNoise(static_cast<float>(i) * 17.0f, 997, 2, seed + 7);
      float lean = 6 * (loopNoise(static_cast<float>(i) * 29.0f, 991, 1, seed + 8) - 0.5f);
      float half = 3.2f + 1.6f * loopNoise(static_cast<float>(i) * 7.0f, 983, 1, seed + 9);
      for (float shift : {-fw, 0.0f, fw}) {
        float cx = bx + shift;
        if (cx < -20 || cx > fw + 20) continue;
        Vec2 pts[3] = {{cx - half, surface + 3}, {cx + lean, surface - h}, {cx + half, surface + 3}};
        Rect box{cx - 12, surface - h - 2, 24, h + 8};
        Color tip = pal.nearRim, root = pal.surfaceTop;
        paint(*t, box, [&](Vec2 p) { return sdPolygon(p, pts); },
              [&](Vec2 p, float) { return mix(root, tip, smoothstep(surface, surface - h, p.y)); });
      }
    }
    // A lit rim just under the blades.
    for (int x = 0; x < W; ++x)
      for (int y = static_cast<int>(surface); y < static_cast<int>(surface) + 5; ++y)
        blend(*t, x, y, pal.nearRim, 0.45f * (1 - static_cast<float>(y - static_cast<int>(surface)) / 5));
  } else {
    // Gentle humps along the top so the edge is not ruler-straight.
    Color topC = w == ArtWorld::Snow ? rgb(0xffffff) : lighten(pal.surfaceTop, 0.15f);
    for (int x = 0; x < W; ++x) {
      float fx = static_cast<float>(x) + 0.5f;
      // Snow humps rise up to 18 pixels and sand humps up to 12, both within the 32 rows of
      // headroom. The squared sine repeats ten times across the width and meets itself at the
      // sides.
      float hump = (w == ArtWorld::Snow ? 14.0f : 8.0f) * std::pow(loopNoise(fx, fw, 3, seed + 11), 1.5f) +
                   4 * std::pow(std::abs(std::sin(2 * engine::kPi * 5 * fx / fw)), 2.0f);
      float top = surface - hump;
      // The loop runs 2 rows past the surface so that the humps overlap the band. Their colour has
      // faded to almost the band's top colour by then, which hides the join.
      for (int y = static_cast<int>(top) - 1; y < static_cast<int>(surface) + 2; ++y) {
        if (y < 0) continue;
        float fy = static_cast<float>(y) + 0.5f;
        float cov = coverage(top - fy);
        Color c = mix(topC, pal.surfaceTop, smoothstep(top, surface + 2, fy));
        blend(*t, x, y, c, cov);
      }
    }
    if (w == ArtWorld::Snow) {
      // Sparkles in the snow.
      for (int i = 0; i < 24; ++i) {
        float px = (static_cast<float>(i) + loopNoise(static_cast<float>(i) * 11.0f, 997, 1, seed)) * fw / 24;
        float py = surface + 4 + 28 * loopNoise(static_cast<float>(i) * 23.0f, 991, 1, seed + 1);
        fill(*t, [&](Vec2 p) { return sdCircle(p, {px, py}, 1.6f); }, rgb(0xbfe3ff), {px - 4, py - 4, 8, 8});
      }
    }
  }
  return t;
}

std::shared_ptr<Texture> drawWater(ArtWorld w) {
  Palette pal = paletteOf(w);
  const int W = 512, H = 128;
  const float fw = static_cast<float>(W);
  auto t = Texture::create(W, H);
  auto crest = [&](float x) {
    // The two sines move the crest between about rows 3.5 and 16.5, so it stays inside the
    // texture, and both make whole turns across the width.
    return 10 + 4 * std::sin(2 * engine::kPi * 4 * x / fw) + 2.5f * std::sin(2 * engine::kPi * 9 * x / fw + 1.3f);
  };
  for (int x = 0; x < W; ++x) {
    float fx = static_cast<float>(x) + 0.5f, top = crest(fx);
    for (int y = 0; y < H; ++y) {
      float fy = static_cast<float>(y) + 0.5f;
      float cov = coverage(top - fy);
      if (cov <= 0) continue;
      float f = (fy - top) / (static_cast<float>(H) - top);
      Color c = mix(pal.waterTop, pal.waterBottom, smoothstep(0, 1, f));
      // Foam along the crest, a lighter band below it.
      c = mix(Color{1, 1, 1, 0.9f}, c, smoothstep(2, 5, fy - top));
      c = mix(lighten(c, 0.2f), c, smoothstep(5, 20, fy - top));
      blend(*t, x, y, c, cov);
    }
  }
  // Glints: short light strokes that drift with the depth.
  for (int i = 0; i < 18; ++i) {
    float gx = (static_cast<float>(i) + loopNoise(static_cast<float>(i) * 19.0f, 997, 1, 5)) * fw / 18;
    // Glints lie between rows 30 and 110, below the deepest trough of the crest. Their alpha falls
    // from 0.22 to 0.06 on the way down. The noise seeds are constants, so the glints have the
    // same layout in all worlds.
    float gy = 30 + 80 * loopNoise(static_cast<float>(i) * 31.0f, 991, 1, 6);
    float len = 8 + 16 * loopNoise(static_cast<float>(i) * 5.0f, 983, 1, 7);
    for (float shift : {-fw, 0.0f, fw}) {
      Vec2 a{gx - len + shift, gy}, b{gx + len + shift, gy};
      fill(*t, [&](Vec2 p) { return sdSegment(p, a, b, 1.6f); }, Color{1, 1, 1, 0.28f * (1 - gy / 140)},
           {a.x - 4, gy - 4, 2 * len + 8, 8});
    }
  }
  return t;
}

std::shared_ptr<Texture> drawSun() {
  auto t = Texture::create(256, 256);
  Vec2 c{128, 128};
  // The halo fades to nothing exactly at radius 127, so the disc shows no edge and is not cut by
  // the texture's sides. It comes first because the solid sun of radius 58 covers its middle.
  paint(*t, {}, [&](Vec2 p) { return sdCircle(p, c, 127); }, [&](Vec2 p, float) {
    float r = Vec2::distance(p, c) / 127;
    return rgb(0xfff3a0, 0.55f * (1 - smoothstep(0.3f, 1, r)));
  });
  outlined(*t, [&](Vec2 p) { return sdCircle(p, c, 58); }, rgb(0xffb52e), 4, [&](Vec2 p, float) {
    float f = smoothstep(c.y - 58, c.y + 58, p.y);
    return mix(rgb(0xfff27a), rgb(0xffc93a), f);
  });
  fill(*t, [&](Vec2 p) { return sdEllipse(p, {c.x - 20, c.y - 24}, {16, 10}); }, Color{1, 1, 1, 0.45f});
  return t;
}

std::shared_ptr<Texture> drawTree(ArtWorld w) {
  auto t = Texture::create(256, 320);
  const float cx = 128;
  Color bark = rgb(0x8a5a32), barkDark = rgb(0x5e3b20);
  if (w == ArtWorld::Desert) {
    // A cactus: a ribbed column with two arms.
    auto sdf = [&](Vec2 p) {
      float body = sdSegment(p, {cx, 300}, {cx, 60}, 34);
      float armL = opUnion(sdSegment(p, {cx - 30, 200}, {cx - 78, 200}, 20), sdSegment(p, {cx - 78, 200}, {cx - 78, 130}, 20));
      float armR = opUnion(sdSegment(p, {cx + 30, 170}, {cx + 74, 170}, 18), sdSegment(p, {cx + 74, 170}, {cx + 74, 110}, 18));
      // The column is a capsule whose round end would reach row 334. Cutting it at row 318 gives a
      // flat foot within the texture of 320 rows.
      return opIntersect(smoothUnion(body, opUnion(armL, armR), 10), p.y - 318);
    };
    outlined(*t, sdf, rgb(0x2f6b34), 4, [&](Vec2 p, float d) {
      Vec2 n = normalOf(sdf, p);
      float light = tubeLight(-d / 30, n);
      float rib = 0.5f + 0.5f * std::cos((p.x - cx) * 0.42f);
      Color base = mix(rgb(0x4f9a46), rgb(0x6cbf55), rib * 0.5f);
      return shadeBy(base, light);
    });
    for (int i = 0; i < 30; ++i) {  // spines
      // Five columns 13 pixels apart and six rows 38 apart, with odd numbers 12 pixels lower. For
      // i = 7 that gives column 2 and row 1, a spine at (128, 130). The integer division has to
      // happen before the cast to float.
      float sx = cx + (static_cast<float>(i % 5) - 2) * 13, sy = 80 + static_cast<float>(i / 5) * 38 + static_cast<float>(i % 2) * 12;
      fill(*t, [&](Vec2 p) { return sdSegment(p, {sx, sy}, {sx + 3, sy - 4}, 0.9f); }, rgb(0xf6f0c8), {sx - 5, sy - 8, 10, 12});
    }
    fill(*t, [&](Vec2 p) { return sdCircle(p, {cx, 40}, 9); }, rgb(0xff6f91));  // a flower on top
    fill(*t, [&](Vec2 p) { return sdCircle(p, {cx, 40}, 3.5f); }, rgb(0xffe26a));
    return t;
  }
  if (w == ArtWorld::Snow) {
    // A pine: three tiers, each wearing a snow cap.
    fill(*t, [&](Vec2 p) { return sdBox(p, {cx, 292}, {14, 28}, 3); }, barkDark);
    // Tiers go from the lowest and widest to the top one, so each upper tier overlaps the one
    // beneath. Tier 2 spans rows 174 to 304, tier 1 rows 96 to 226 and tier 0 rows 18 to 148.
    for (int tier = 2; tier >= 0; --tier) {
      float top = 18 + static_cast<float>(tier) * 78, bottom = top + 130, half = 60 + static_cast<float>(tier) * 24;
      Vec2 pts[3] = {{cx, top}, {cx - half, bottom}, {cx + half, bottom}};
      auto sdf = [&](Vec2 p) { return sdPolygon(p, pts) - 6; };
      outlined(*t, sdf, rgb(0x1f5a44), 3, [&](Vec2 p, float) {
        float side = smoothstep(cx - half, cx + half, p.x);
        Color g = mix(rgb(0x3c8f62), rgb(0x2a6e4c), side);
        // Snow on the upper part of each tier with a scalloped lower edge.
        float edge = top + 55 + 8 * std::sin(p.x * 0.16f);
        return mix(rgb(0xf7fbff), g, smoothstep(edge - 2, edge + 2, p.y));
      });
    }
    return t;
  }
  // A round leafy tree.
  auto trunk = [&](Vec2 p) {
    float stem = sdBox(p, {cx, 250}, {16, 70}, 6);
    float root = sdBox(p, {cx, 314}, {30, 6}, 6);
    return opIntersect(smoothUnion(stem, root, 14), p.y - 320);
  };
  // The trunk starts at row 180, above the lowest leaves at about row 222, and goes before the
  // crown so that its square top is hidden.
  outlined(*t, trunk, barkDark, 3, [&](Vec2 p, float) { return mix(rgb(0xa26c3e), bark, smoothstep(cx - 16, cx + 16, p.x)); });
  struct Ball {
    float x, y, r;
  };
  const Ball crowns[] = {{128, 80, 66}, {70, 140, 52}, {186, 140, 54}, {128, 160, 62}, {90, 96, 40}, {170, 90, 44}};
  auto crown = [&](Vec2 p) {
    float d = 1e9f;
    for (const Ball& b : crowns) d = smoothUnion(d, sdCircle(p, {b.x, b.y}, b.r), 10);
    return d;
  };
  outlined(*t, crown, rgb(0x2f7a2a), 4, [&](Vec2 p, float) {
    // Shade each puff on its own so the crown reads as clustered leaves.
    float best = 1e9f;
    Ball nearest = crowns[0];
    for (const Ball& b : crowns) {
      float d = sdCircle(p, {b.x, b.y}, b.r);
      if (d < best) best = d, nearest = b;
    }
    // q is the offset from the puff's centre in radii, with y down. Halfway to the upper left, at
    // (-0.5, -0.5), the light is clamped to 1; at (0.5, 0.5) it is 0.05.
    Vec2 q = (p - Vec2{nearest.x, nearest.y}) / nearest.r;
    float light = engine::clamp01(0.6f - 0.5f * q.x - 0.6f * q.y);
    return mix(rgb(0x3f9a35), rgb(0x7fd04f), light);
  });
  for (const Ball& b : {Ball{104, 62, 10}, Ball{160, 118, 8}, Ball{70, 128, 7}})  // leaf glints
    fill(*t, [&](Vec2 p) { return sdEllipse(p, {b.x, b.y}, {b.r * 1.4f, b.r * 0.8f}); }, Color{1, 1, 0.85f, 0.35f});
  return t;
}

std::shared_ptr<Texture> drawBush(ArtWorld w) {
  auto t = Texture::create(192, 112);
  struct Ball {
    float x, y, r;
  };
  const Ball puffs[] = {{56, 72, 36}, {100, 54, 44}, {146, 72, 34}, {30, 90, 22}, {168, 92, 20}};
  auto sdf = [&](Vec2 p) {
    float d = 1e9f;
    for (const Ball& b : puffs) d = smoothUnion(d, sdCircle(p, {b.x, b.y}, b.r), 8);
    // The outermost puffs reach row 112, so the cut at row 110 gives the bush a flat foot.
    return opIntersect(d, p.y - 110);
  };
  Color light = rgb(0x86d653), dark = rgb(0x3f9a35), line = rgb(0x2f7a2a);
  if (w == ArtWorld::Desert) light = rgb(0xc9c06a), dark = rgb(0x8f8a3e), line = rgb(0x6b6427);
  if (w == ArtWorld::Snow) light = rgb(0x5ea779), dark = rgb(0x2f6e50), line = rgb(0x1f5a44);
  outlined(*t, sdf, line, 3.5f, [&](Vec2 p, float) {
    float f = smoothstep(20, 110, p.y) * 0.7f + 0.3f * smoothstep(20, 170, p.x);
    Color c = mix(light, dark, f);
    if (w == ArtWorld::Snow) {
      // The snow line drops by a quarter pixel for each pixel away from x = 100, so it follows the
      // rounded top: at x = 160 it lies 15 pixels lower, before the small wave is added.
      float edge = 46 + 10 * std::sin(p.x * 0.09f) + 0.25f * std::abs(p.x - 100);
      c = mix(rgb(0xf7fbff), c, smoothstep(edge - 2, edge + 2, p.y));
    }
    return c;
  });
  return t;
}

std::shared_ptr<Texture> drawRock(ArtWorld w) {
  auto t = Texture::create(154, 102);
  const Vec2 pts[] = {{8, 100}, {14, 56}, {40, 24}, {84, 10}, {122, 26}, {146, 62}, {148, 100}};
  // The rounding of 4 would push the flat base from row 100 to row 104, so the shape is cut at row
  // 101, just inside the texture.
  auto sdf = [&](Vec2 p) { return opIntersect(sdPolygon(p, pts) - 4, p.y - 101); };
  Color light = rgb(0xb8c0c8), dark = rgb(0x7d8792), line = rgb(0x56606b);
  if (w == ArtWorld::Desert) light = rgb(0xe6b07a), dark = rgb(0xb67a45), line = rgb(0x8a5630);
  outlined(*t, sdf, line, 3.5f, [&](Vec2 p, float) {
    // Two facets: the upper left catches the light.
    float facet = (p.x - 84) * 0.6f + (p.y - 10) * 1.0f > 40 ? 1.0f : 0.0f;
    // The weights add up to 1, so the darkest tone is reached only at the foot of the shaded
    // facet, while the lit one starts with a quarter of the dark colour.
    Color c = mix(light, dark, 0.25f + 0.55f * facet + 0.2f * smoothstep(10, 100, p.y));
    if (w == ArtWorld::Desert) c = shadeBy(c, 1 + 0.05f * std::sin(p.y * 0.5f));  // strata
    if (w == ArtWorld::Snow) {
      float edge = 34 + 6 * std::sin(p.x * 0.12f);
      c = mix(rgb(0xf7fbff), c, smoothstep(edge - 2, edge + 2, p.y));
    }
    return c;
  });
  return t;
}

}  // namespace gameart
