// The things of a level: slingshot, balls, bottles, wood, stone, ice and the moving props.
#include <array>
#include <functional>
#include <vector>

#include "scenes/GameArtDraw.h"

namespace gameart {

namespace {

// A wood texture to sample from (grain along x), so several pieces share one look.
struct Grain {
  std::shared_ptr<Texture> tex;
  Grain(Color light, Color dark, uint32_t seed, int w = 256, int h = 96)
      : tex(engine::Art::woodGrain(w, h, light, dark, seed)) {}
  Color at(float u, float v) const {
    int x = static_cast<int>(std::floor(u)) % tex->width, y = static_cast<int>(std::floor(v)) % tex->height;
    if (x < 0) x += tex->width;
    if (y < 0) y += tex->height;
    return engine::Art::unpack(tex->at(x, y));
  }
};

struct WoodTones {
  Color light, dark, line;
};
WoodTones woodOf(Wood w) {
  if (w == Wood::Dark) return {rgb(0xa8693a), rgb(0x7a4622), rgb(0x3f2410)};
  return {rgb(0xeab676), rgb(0xcf9250), rgb(0x7a4a22)};
}

// Bevelled wood inside a shape: lit top edge, shaded bottom edge, outline.
template <class Sdf>
void woodPiece(Texture& t, Sdf&& sdf, const Grain& grain, Color line, float angleDeg, Rect box = {}) {
  outlined(t, sdf, line, 3, [&](Vec2 p, float d) {
    Vec2 g = engine::rotate(p, -angleDeg);
    Color c = grain.at(g.x, g.y);
    float edge = 1 - smoothstep(-9, -3, d);
    if (edge < 1) {
      Vec2 n = normalOf(sdf, p);
      float facing = -n.y * 0.8f - n.x * 0.4f;  // toward the upper left: lit
      c = facing > 0 ? lighten(c, 0.3f * facing * (1 - edge)) : shadeBy(c, 1 + 0.35f * facing * (1 - edge));
    }
    return c;
  }, box);
}

// A nail or rivet head.
void nail(Texture& t, Vec2 c, float r) {
  fill(t, [&](Vec2 p) { return sdCircle(p, c + Vec2{0.8f, 1.2f}, r); }, Color{0, 0, 0, 0.3f});
  outlined(t, [&](Vec2 p) { return sdCircle(p, c, r); }, rgb(0x4a4f57), 1.2f, [&](Vec2 p, float) {
    return mix(rgb(0xe4e8ee), rgb(0x8d949e), smoothstep(c.y - r, c.y + r, p.y));
  });
}

Color capColorOf(int skin) {
  static const uint32_t kCaps[GameArt::kBottleSkins] = {0xf2c14e, 0xd8493a, 0xd9dee5, 0x3f8fe0,
                                                        0xf2c14e, 0xd9dee5, 0xf2c14e, 0xd8493a};
  return rgb(kCaps[skin % GameArt::kBottleSkins]);
}

// The body colour of a skin's glass: deep and dark (relative luminance about 0.025), so a bottle
// keeps 3:1 against light skies, sand and snow and against the darker shades of the hills too;
// the light comes from the rim, the streaks and the label instead.
Color glassColorOf(int skin) {
  static const uint32_t kGlass[GameArt::kBottleSkins] = {
      0x073316,  // green
      0x4a2204,  // amber
      0x0a2866,  // blue
      0x1e2e38,  // smoke (the clear skin, seen through its thickness)
      0x5c0a14,  // red
      0x3e2a00,  // gold
      0x3e1470,  // purple
      0x043234,  // teal
  };
  return rgb(kGlass[skin % GameArt::kBottleSkins]);
}

}  // namespace

// ---------------------------------------------------------------- slingshot

std::shared_ptr<Texture> drawSlingshot(bool front) {
  auto t = Texture::create(144, 248);
  // Foot at (72, 248); one world unit is 160 px. The bands are tied at (+-0.3, 1.0) from the
  // foot, i.e. (24, 88) and (120, 88); the prongs rise on above the ball that rests there.
  const Vec2 joint{72, 166}, elbowL{30, 116}, topL{22, 14}, elbowR{114, 116}, topR{122, 14};
  const float armR = 11;
  const Vec2 trunkPts[] = {{56, 248}, {88, 248}, {82, 162}, {62, 162}};
  auto trunk = [&](Vec2 p) { return opIntersect(sdPolygon(p, trunkPts) - 3, p.y - 247.5f); };
  auto armL = [&](Vec2 p) { return smoothUnion(sdSegment(p, joint, elbowL, armR), sdSegment(p, elbowL, topL, armR), 6); };
  auto armR2 = [&](Vec2 p) { return smoothUnion(sdSegment(p, joint, elbowR, armR), sdSegment(p, elbowR, topR, armR), 6); };
  auto whole = [&](Vec2 p) { return smoothUnion(trunk(p), opUnion(armL(p), armR2(p)), 12); };
  // The front half is the left prong above the fork, shaded from the same shape as the whole,
  // so laid over the back half it leaves no seam.
  auto shape = [&](Vec2 p) {
    if (!front) return whole(p);
    return opIntersect(whole(p), opIntersect(armL(p) - 4, p.y - 130));
  };
  Grain grain(rgb(0xc98a4b), rgb(0xa86a34), 71, 200, 60);
  const Color line = rgb(0x4f2d13);
  outlined(*t, shape, line, 3, [&](Vec2 p, float) {
    float d = whole(p);
    Vec2 n = normalOf(whole, p);
    // Grain runs along each limb.
    Vec2 dir{0, 1};
    if (p.y < joint.y) {
      bool left = p.x < joint.x;
      Vec2 a = left ? elbowL : elbowR, b = left ? topL : topR;
      dir = p.y < a.y ? (b - a).normalized() : (a - joint).normalized();
    }
    Vec2 along{Vec2::dot(p, dir), dir.x * p.y - dir.y * p.x};
    Color c = shadeBy(grain.at(along.x * 1.5f, along.y * 2.5f), tubeLight(-d / 12, n));
    // The front prong fades out where it passes behind the ball, instead of ending in a cut.
    if (front) c.a = 1 - smoothstep(106, 128, p.y);
    return c;
  });
  // Rubber wrapped round the fork tips where the bands are tied.
  const Color rubber = GameArt::bandColor();
  for (int side = 0; side < 2; ++side) {
    if (front && side == 1) continue;
    Vec2 top = side == 0 ? topL : topR, elbow = side == 0 ? elbowL : elbowR;
    Vec2 dir = (elbow - top).normalized();
    auto arm = side == 0 ? std::function<float(Vec2)>(armL) : std::function<float(Vec2)>(armR2);
    for (float k : {64.0f, 78.0f}) {  // either side of the tie point, 74 px down the prong
      Vec2 c = top + dir * k;
      float angle = std::atan2(dir.y, dir.x) * engine::kRad2Deg;
      auto strap = [&](Vec2 p) { return opIntersect(sdBox(p, c, {3.2f, 14}, 1.5f, angle), arm(p) - 1.5f); };
      paint(*t, {c.x - 18, c.y - 18, 36, 36}, strap, [&](Vec2 p, float d) {
        Color s = shadeBy(rubber, tubeLight(-arm(p) / 12, normalOf(arm, p)) * 1.1f);
        return mix(shadeBy(rubber, 0.6f), s, coverage(d + 1.2f));
      });
    }
  }
  if (!front) {
    // A leather grip on the trunk.
    auto grip = [&](Vec2 p) { return opIntersect(sdBox(p, {72, 212}, {30, 16}, 2), trunk(p) - 1.5f); };
    paint(*t, {40, 192, 64, 40}, grip, [&](Vec2 p, float d) {
      Color c = shadeBy(rgb(0x7a3f22), tubeLight(-trunk(p) / 14, normalOf(trunk, p)));
      float wrap = std::fmod(p.y - 196 + (p.x - 72) * 0.35f + 64, 8.0f);
      c = shadeBy(c, wrap < 1.4f ? 0.7f : 1.0f);
      return mix(rgb(0x3b1d0d), c, coverage(d + 1.2f));
    });
  }
  return t;
}

std::shared_ptr<Texture> drawPouch() {
  auto t = Texture::create(96, 64);
  auto sdf = [&](Vec2 p) {
    float cup = sdEllipse(p, {48, 30}, {44, 26});
    float bite = sdEllipse(p, {48, 2}, {40, 20});
    return opSubtract(cup, bite);
  };
  outlined(*t, sdf, rgb(0x3a200e), 3, [&](Vec2 p, float d) {
    Color c = mix(rgb(0x9a5f30), rgb(0x5e3518), smoothstep(14, 58, p.y));
    c = shadeBy(c, 0.95f + 0.08f * engine::Art::valueNoise(p.x * 0.4f, p.y * 0.4f, 5));
    // Stitches just inside the rim.
    if (d > -7.5f && d < -5.5f && std::sin(p.x * 0.9f) > 0.2f) c = rgb(0xe2b77c);
    return c;
  });
  return t;
}

std::shared_ptr<Texture> drawBand() {
  auto t = Texture::create(16, 8);
  Color c = GameArt::bandColor();
  for (int y = 0; y < 8; ++y) {
    float f = std::abs((static_cast<float>(y) + 0.5f) / 8 - 0.4f) / 0.6f;
    uint32_t px = engine::Art::pack(mix(lighten(c, 0.25f), shadeBy(c, 0.55f), f));
    for (int x = 0; x < 16; ++x) t->at(x, y) = px;
  }
  return t;
}

// ---------------------------------------------------------------- balls

std::shared_ptr<Texture> drawBall() {
  auto t = Texture::create(144, 144);
  const Vec2 c{72, 72};
  const float r = 70;
  auto sdf = [&](Vec2 p) { return sdCircle(p, c, r); };
  softShadow(*t, [&](Vec2 p) { return sdCircle(p, c + Vec2{1, 2}, r - 3); }, Color{0, 0, 0, 0.2f}, 2);
  outlined(*t, sdf, rgb(0x7f1414), 3.5f, [&](Vec2 p, float d) {
    Vec2 n = (p - c).normalized();
    float depth = std::sqrt(engine::clamp01(-d / r * (2 + d / r)));  // sphere: 0 at the rim, 1 at the centre
    Color base = shadeBy(rgb(0xe8403a), tubeLight(depth, n));
    // A touch of light bounced back along the lower right rim.
    float bounce = smoothstep(-14, -4, d) * engine::clamp01(Vec2::dot(n, Vec2{0.6f, 0.8f}));
    return mix(base, rgb(0xff9b8a), bounce * 0.5f);
  });
  // The glossy highlight: a soft oval and a small sharp spot.
  paint(*t, {}, [&](Vec2 p) { return sdBox(p, {50, 44}, {22, 12}, 12, -35); },
        [&](Vec2, float d) { return Color{1, 1, 1, 0.75f * smoothstep(0, -8, d)}; });
  fill(*t, [&](Vec2 p) { return sdCircle(p, {36, 62}, 5); }, Color{1, 1, 1, 0.8f});
  return t;
}

std::shared_ptr<Texture> drawDot() {
  auto t = Texture::create(80, 80);
  outlined(*t, [](Vec2 p) { return sdCircle(p, {40, 40}, 37); }, rgb(0x51606e, 0.9f), 5, [](Vec2 p, float) {
    return mix(rgb(0xffffff), rgb(0xdfe7ef), smoothstep(10, 74, p.y));
  });
  return t;
}

// ---------------------------------------------------------------- bottles

std::shared_ptr<Texture> drawBottle(int skin, int look) {
  const int W = 80, H = 208;
  auto t = Texture::create(W, H);
  const float cx = 40;
  // The glass outline of each look; caps and corks go on top. The picture is shown about
  // 24 x 60 px, so neck, shoulder and label are drawn bold enough to read at that size.
  auto glass = [&](Vec2 p) -> float {
    switch (look) {
      case 1: {  // round belly
        float belly = sdEllipse(p, {cx, 158}, {39, 49});
        float neck = sdBox(p, {cx, 76}, {10.5f, 50}, 3);
        float lip = sdBox(p, {cx, 32}, {13, 4.5f}, 3);
        return opUnion(smoothUnion(belly, neck, 16), lip);
      }
      case 2: {  // flask
        const Vec2 cone[] = {{31, 92}, {49, 92}, {72, 200}, {8, 200}};
        float body = sdPolygon(p, cone) - 7;
        float neck = sdBox(p, {cx, 58}, {11.5f, 40}, 2);
        float lip = sdBox(p, {cx, 26}, {13.5f, 4}, 3);
        return opUnion(smoothUnion(body, neck, 12), lip);
      }
      default: {  // tall neck
        float body = sdBox(p, {cx, 145}, {38, 62}, 12);
        float neck = sdBox(p, {cx, 56}, {11, 44}, 4);
        float lip = sdBox(p, {cx, 24}, {14, 5}, 3);
        return opUnion(smoothUnion(body, neck, 30), lip);
      }
    }
  };
  // Each row's glass extent, so shading can follow the curve of the glass across it.
  std::vector<float> left(H, cx), right(H, cx);
  for (int y = 0; y < H; ++y) {
    float fy = static_cast<float>(y) + 0.5f;
    for (int x = 0; x < W; ++x)
      if (glass({static_cast<float>(x) + 0.5f, fy}) < 0) {
        left[static_cast<size_t>(y)] = std::min(left[static_cast<size_t>(y)], static_cast<float>(x));
        right[static_cast<size_t>(y)] = std::max(right[static_cast<size_t>(y)], static_cast<float>(x) + 1);
      }
  }
  // Deep, nearly opaque glass: the body stays dark enough to stand out from every world's sky,
  // hills, sand and snow, and the light comes from the rim, the streaks and the label instead.
  const Color base = GameArt::skinColor(skin);
  const Color deep = glassColorOf(skin), dark = shadeBy(deep, 0.55f);
  const Color line = shadeBy(deep, 0.3f);
  const Color rimLight = lighten(base, 0.35f);
  paint(*t, {}, glass, [&](Vec2 p, float d) {
    size_t row = static_cast<size_t>(std::clamp(static_cast<int>(p.y), 0, H - 1));
    float mid = (left[row] + right[row]) / 2, half = std::max(1.0f, (right[row] - left[row]) / 2);
    float u = std::clamp((p.x - mid) / half, -1.0f, 1.0f);
    float au = std::abs(u);
    // Thicker glass is seen at the sides: deeper colour; a faint glow where light passes through.
    Color c = mix(deep, dark, std::pow(au, 1.8f));
    float a = 0.94f + 0.06f * au;
    // The thick base.
    float baseBand = smoothstep(H - 16.0f, H - 6.0f, p.y);
    c = mix(c, dark, baseBand * 0.7f);
    // Highlights: a long bright streak on the left, a glint on the shoulder, a faint line right.
    float streak = 1 - smoothstep(0.09f, 0.17f, std::abs(u + 0.5f));
    streak *= smoothstep(8, 20, p.y) * (1 - baseBand);
    float faint = (1 - smoothstep(0.04f, 0.09f, std::abs(u - 0.58f))) * smoothstep(110, 126, p.y) *
                  (1 - smoothstep(172, 188, p.y));
    c = mix(c, Color{1, 1, 1, 1}, streak * 0.85f + faint * 0.5f);
    // A bright glass edge just inside the outline, then the dark outline that holds the shape on
    // any backdrop.
    float inner = smoothstep(-8, -6.5f, d) * (1 - smoothstep(-5.5f, -4.5f, d));
    c = mix(c, rimLight, inner * 0.5f);
    float edge = smoothstep(-4.6f, -3.6f, d);
    c = mix(c, line, edge);
    a = a + (1 - a) * edge;
    return c.withAlpha(a);
  });
  // A glint where the shoulder turns into the neck.
  const Vec2 glintAt = look == 2 ? Vec2{cx - 14, 104} : look == 1 ? Vec2{cx - 20, 126} : Vec2{cx - 21, 100};
  paint(*t, {glintAt.x - 8, glintAt.y - 8, 16, 16}, [&](Vec2 p) { return sdCircle(p, glintAt, 4.5f); },
        [&](Vec2 p, float) { return Color{1, 1, 1, 1 - smoothstep(0, 4.5f, Vec2::distance(p, glintAt)) * 0.4f}; });
  // The label: paper with a stripe of the skin's colour, inside the glass's outline.
  const Color paper = rgb(0xf6eed6), paperShade = rgb(0xd8cba6);
  auto label = [&](Vec2 p) -> float {
    switch (look) {
      case 1: return opIntersect(sdEllipse(p, {cx + 2, 162}, {25, 20}), glass(p) + 7);
      case 2: return opIntersect(sdBox(p, {cx, 166}, {40, 13}, 2), glass(p) + 7);
      default: return opIntersect(sdBox(p, {cx, 150}, {40, 20}, 2), glass(p) + 7);
    }
  };
  const float labelTop = look == 1 ? 142.0f : look == 2 ? 153.0f : 130.0f;
  const float labelBottom = look == 1 ? 182.0f : look == 2 ? 179.0f : 170.0f;
  outlined(*t, label, shadeBy(paperShade, 0.7f), 1.6f, [&](Vec2 p, float) {
    size_t row = static_cast<size_t>(std::clamp(static_cast<int>(p.y), 0, H - 1));
    float mid = (left[row] + right[row]) / 2, half = std::max(1.0f, (right[row] - left[row]) / 2);
    float u = std::clamp((p.x - mid) / half, -1.0f, 1.0f);
    // The paper wraps round the glass: shaded towards the sides.
    Color c = mix(paper, paperShade, std::pow(std::abs(u), 2.2f));
    float v = (p.y - labelTop) / (labelBottom - labelTop);
    float stripe = 1 - smoothstep(0.1f, 0.16f, std::abs(v - 0.5f));
    return mix(c, shadeBy(base, 0.9f), stripe);
  });
  // Closures.
  const Color cap = capColorOf(skin);
  if (look == 0) {  // crown cap with a crimped skirt
    auto crown = [&](Vec2 p) {
      float top = sdBox(p, {cx, 12}, {14, 7.5f}, 3);
      float crimp = 1e9f;
      for (int i = 0; i < 7; ++i) crimp = opUnion(crimp, sdCircle(p, {cx - 12 + static_cast<float>(i) * 4, 19}, 2.6f));
      return opUnion(top, crimp);
    };
    outlined(*t, crown, shadeBy(cap, 0.4f), 3, [&](Vec2 p, float) {
      float f = smoothstep(4, 21, p.y);
      Color c = mix(lighten(cap, 0.45f), shadeBy(cap, 0.8f), f);
      return mix(c, Color{1, 1, 1, 1}, (1 - smoothstep(1, 3, std::abs(p.x - (cx - 6)))) * 0.5f);
    });
  } else if (look == 1) {  // cork
    auto cork = [&](Vec2 p) { return sdBox(p, {cx, 18}, {10, 14}, 3.5f); };
    outlined(*t, cork, rgb(0x5a3614), 3, [&](Vec2 p, float) {
      Color c = mix(rgb(0xe0b478), rgb(0xb98448), smoothstep(cx - 9, cx + 9, p.x));
      float pit = engine::Art::valueNoise(p.x * 0.7f, p.y * 0.7f, 31);
      return shadeBy(c, pit > 0.72f ? 0.8f : 1.0f);
    });
  } else {  // screw cap with ridges
    auto screw = [&](Vec2 p) { return sdBox(p, {cx, 13}, {13, 10}, 3); };
    outlined(*t, screw, shadeBy(cap, 0.4f), 3, [&](Vec2 p, float) {
      Color c = mix(lighten(cap, 0.35f), shadeBy(cap, 0.75f), smoothstep(cx - 12, cx + 12, p.x));
      float ridge = std::fmod(p.x - cx + 100, 4.0f);
      return shadeBy(c, ridge < 1.2f ? 0.82f : 1.0f);
    });
  }
  return t;
}

std::shared_ptr<Texture> drawShard(int skin, int shape) {
  auto t = Texture::create(48, 48);
  static const std::vector<Vec2> kShapes[3] = {
      {{6, 40}, {20, 5}, {42, 30}},
      {{5, 18}, {26, 4}, {43, 22}, {30, 44}, {10, 36}},
      {{8, 8}, {40, 14}, {30, 42}},
  };
  const auto& pts = kShapes[shape % 3];
  const Color base = GameArt::skinColor(skin);
  const bool clear = skin % GameArt::kBottleSkins == 3;
  auto sdf = [&](Vec2 p) { return sdPolygon(p, pts) - 1; };
  outlined(*t, sdf, shadeBy(base, 0.45f).withAlpha(0.95f), 2, [&](Vec2 p, float d) {
    Color c = lighten(base, 0.2f).withAlpha(clear ? 0.5f : 0.7f);
    float edge = smoothstep(-7, -3, d) * engine::clamp01(0.5f - (p.y - 24) / 30);
    return mix(c, Color{1, 1, 1, 0.9f}, edge * 0.7f);
  });
  return t;
}

std::shared_ptr<Texture> drawGlint() {
  auto t = Texture::create(80, 80);
  const Vec2 c{40, 40};
  // A soft glow, then two crossed rays that thin to points, then a hot centre.
  paint(*t, {}, [&](Vec2 p) { return sdCircle(p, c, 22); }, [&](Vec2 p, float) {
    float r = Vec2::distance(p, c) / 22;
    return Color{1, 1, 1, 0.45f * (1 - smoothstep(0, 1, r))};
  });
  auto ray = [&](Vec2 p) {
    Vec2 q{std::abs(p.x - c.x), std::abs(p.y - c.y)};
    // A diamond that is long along x: thick at the centre, sharp at the tips.
    float along = sdPolygon(q, std::array<Vec2, 3>{Vec2{0, 0}, Vec2{38, 0}, Vec2{0, 5}});
    float across = sdPolygon(q, std::array<Vec2, 3>{Vec2{0, 0}, Vec2{5, 0}, Vec2{0, 38}});
    return std::min(along, across);
  };
  fill(*t, ray, Color{1, 1, 1, 1});
  fill(*t, [&](Vec2 p) { return sdCircle(p, c, 6); }, Color{1, 1, 1, 1});
  return t;
}

// ---------------------------------------------------------------- wood, stone, ice

std::shared_ptr<Texture> drawPlank(Wood wood) {
  auto t = Texture::create(512, 48);
  WoodTones tones = woodOf(wood);
  Grain grain(tones.light, tones.dark, wood == Wood::Light ? 11u : 12u, 512, 48);
  auto sdf = [](Vec2 p) { return sdBox(p, {256, 24}, {256, 24}, 8); };
  woodPiece(*t, sdf, grain, tones.line, 0);
  // Two knots.
  for (Vec2 k : {Vec2{150, 22}, Vec2{380, 28}}) {
    paint(*t, {k.x - 20, k.y - 12, 40, 24}, [&](Vec2 p) { return sdEllipse(p, k, {14, 6}); }, [&](Vec2 p, float d) {
      float ring = 0.5f + 0.5f * std::sin(d * 1.3f);
      (void)p;
      return mix(tones.dark, shadeBy(tones.dark, 0.7f), ring).withAlpha(0.8f);
    });
  }
  return t;
}

std::shared_ptr<Texture> drawCrate() {
  auto t = Texture::create(160, 160);
  WoodTones light = woodOf(Wood::Light);
  Grain boards(rgb(0xc58a4c), rgb(0xa46c36), 21, 160, 160);
  Grain frame(light.light, light.dark, 22, 256, 96);
  const Vec2 c{80, 80};
  auto outer = [&](Vec2 p) { return sdBox(p, c, {79, 79}, 8); };
  auto hole = [&](Vec2 p) { return sdBox(p, c, {55, 55}, 2); };
  // The boards behind, seen through the frame, with dark gaps between them.
  outlined(*t, outer, light.line, 3, [&](Vec2 p, float) {
    Color col = shadeBy(boards.at(p.y * 1.3f, p.x * 2), 0.78f);
    float gap = std::fmod(p.x - 25, 37.0f);
    return gap < 2.5f ? shadeBy(col, 0.55f) : col;
  });
  // The diagonal brace, then the frame over its ends.
  const float angle = -45;
  auto brace = [&](Vec2 p) { return opIntersect(sdBox(p, c, {84, 13}, 2, angle), hole(p) + 1); };
  woodPiece(*t, brace, frame, light.line, angle);
  auto ring = [&](Vec2 p) { return opSubtract(outer(p), hole(p)); };
  woodPiece(*t, [&](Vec2 p) { return opIntersect(ring(p), std::abs(p.x - c.x) - std::abs(p.y - c.y) + 0.5f); }, frame,
            light.line, 90);  // side boards, grain upright
  woodPiece(*t, [&](Vec2 p) { return opIntersect(ring(p), std::abs(p.y - c.y) - std::abs(p.x - c.x)); }, frame,
            light.line, 0);  // top and bottom boards
  for (float x : {13.0f, 147.0f})
    for (float y : {13.0f, 147.0f}) nail(*t, {x, y}, 4.2f);
  for (Vec2 n : {Vec2{13, 80}, Vec2{147, 80}, Vec2{80, 13}, Vec2{80, 147}}) nail(*t, n, 3.6f);
  return t;
}

std::shared_ptr<Texture> drawStone() {
  auto t = Texture::create(160, 160);
  auto sdf = [](Vec2 p) { return sdBox(p, {80, 80}, {78, 78}, 16); };
  outlined(*t, sdf, rgb(0x525b66), 4, [&](Vec2 p, float d) {
    float n = engine::Art::fractalNoise(p.x * 0.05f, p.y * 0.05f, 41, 3);
    Color c = mix(rgb(0xb3bcc6), rgb(0x858f9b), n * 0.8f + 0.2f * smoothstep(0, 160, p.y));
    float bevel = 1 - smoothstep(-14, -5, d);
    if (bevel < 1) {
      Vec2 nr = normalOf(sdf, p);
      float facing = -nr.y * 0.7f - nr.x * 0.5f;
      c = facing > 0 ? lighten(c, 0.35f * facing * (1 - bevel)) : shadeBy(c, 1 + 0.35f * facing * (1 - bevel));
    }
    // Speckles.
    if (engine::Art::valueNoise(p.x * 0.6f, p.y * 0.6f, 43) > 0.86f) c = shadeBy(c, 0.8f);
    return c;
  });
  // Cracks, with a light lip below each so they read as cut into the stone.
  const std::vector<std::vector<Vec2>> cracks = {{{22, 44}, {44, 56}, {52, 82}, {70, 90}},
                                                 {{120, 110}, {134, 124}, {128, 146}},
                                                 {{100, 20}, {108, 36}}};
  for (const auto& line : cracks)
    for (size_t i = 0; i + 1 < line.size(); ++i) {
      Vec2 a = line[i], b = line[i + 1];
      fill(*t, [&](Vec2 p) { return sdSegment(p, a + Vec2{0.8f, 1.6f}, b + Vec2{0.8f, 1.6f}, 1.1f); },
           Color{1, 1, 1, 0.35f});
      fill(*t, [&](Vec2 p) { return sdSegment(p, a, b, 1.3f); }, rgb(0x4f5863));
    }
  return t;
}

std::shared_ptr<Texture> drawIce() {
  auto t = Texture::create(160, 160);
  auto sdf = [](Vec2 p) { return sdBox(p, {80, 80}, {78, 78}, 12); };
  outlined(*t, sdf, rgb(0x4fa3cc, 0.95f), 3.5f, [&](Vec2 p, float d) {
    float depth = engine::clamp01(-d / 40);
    Color c = mix(rgb(0xa9def3, 0.92f), rgb(0xd9f3fc, 0.72f), depth);
    // Frosted rim and two glassy streaks across the upper left.
    c = mix(c, Color{1, 1, 1, 0.95f}, (smoothstep(-12, -5, d) - smoothstep(-5, -3.5f, d)) * 0.55f);
    float diag = p.x + p.y;
    float streak = (1 - smoothstep(5, 9, std::abs(diag - 70))) + 0.6f * (1 - smoothstep(2, 5, std::abs(diag - 92)));
    streak *= 1 - smoothstep(60, 110, p.x);
    return mix(c, Color{1, 1, 1, 0.95f}, streak * 0.7f);
  });
  const Vec2 crack[] = {{112, 96}, {126, 112}, {122, 130}, {138, 146}};
  for (int i = 0; i < 3; ++i)
    fill(*t, [&](Vec2 p) { return sdSegment(p, crack[i], crack[i + 1], 1.2f); }, Color{1, 1, 1, 0.8f});
  fill(*t, [&](Vec2 p) { return sdSegment(p, {126, 112}, {142, 106}, 1.0f); }, Color{1, 1, 1, 0.7f});
  return t;
}

// Desert building stone: layered sandstone in warm bands, worn soft at the corners. A slab
// (512 x 48, stretched over planks) or a block (160 x 160, for boxes); a worn one is darker and
// cracked so a player reads it as the piece that gives way.
std::shared_ptr<Texture> drawSandstone(bool slab, bool worn) {
  const int W = slab ? 512 : 160, H = slab ? 48 : 160;
  auto t = Texture::create(W, H);
  const float fw = static_cast<float>(W), fh = static_cast<float>(H);
  const float radius = slab ? 10.0f : 18.0f;
  auto sdf = [&](Vec2 p) { return sdBox(p, {fw / 2, fh / 2}, {fw / 2 - 1, fh / 2 - 1}, radius); };
  Color light = worn ? rgb(0xd69a5c) : rgb(0xf1c27e), dark = worn ? rgb(0xa8683a) : rgb(0xd39552);
  const uint32_t seed = worn ? 57u : 53u;
  outlined(*t, sdf, worn ? rgb(0x7a4522) : rgb(0x9a6131), slab ? 3.0f : 4.0f, [&](Vec2 p, float d) {
    // Strata: wavy bands across the stone, with grit noise on top.
    float band = 0.5f + 0.5f * std::sin(p.y * (slab ? 0.42f : 0.16f) + 1.8f * std::sin(p.x * 0.021f) +
                                         engine::Art::fractalNoise(p.x * 0.02f, p.y * 0.05f, seed, 2) * 2.5f);
    Color c = mix(light, dark, 0.25f + 0.5f * band);
    float grit = engine::Art::fractalNoise(p.x * 0.15f, p.y * 0.15f, seed + 1, 2);
    c = shadeBy(c, 0.93f + 0.12f * grit);
    if (engine::Art::valueNoise(p.x * 0.5f, p.y * 0.5f, seed + 2) > 0.9f) c = shadeBy(c, 0.82f);
    // A soft bevel: lit along the top, in shade along the bottom.
    float bevel = 1 - smoothstep(-(slab ? 7.0f : 14.0f), -2, d);
    if (bevel < 1) {
      Vec2 nr = normalOf(sdf, p);
      float facing = -nr.y * 0.8f - nr.x * 0.3f;
      c = facing > 0 ? lighten(c, 0.3f * facing * (1 - bevel)) : shadeBy(c, 1 + 0.3f * facing * (1 - bevel));
    }
    return c;
  });
  if (worn) {
    const std::vector<std::vector<Vec2>> cracks =
        slab ? std::vector<std::vector<Vec2>>{{{120, 4}, {132, 20}, {126, 34}, {140, 46}}, {{330, 46}, {342, 30}, {360, 24}}}
             : std::vector<std::vector<Vec2>>{{{30, 8}, {50, 40}, {44, 70}, {70, 96}}, {{150, 120}, {120, 132}, {112, 154}}};
    for (const auto& line : cracks)
      for (size_t i = 0; i + 1 < line.size(); ++i) {
        Vec2 a = line[i], b = line[i + 1];
        fill(*t, [&](Vec2 p) { return sdSegment(p, a + Vec2{0.8f, 1.6f}, b + Vec2{0.8f, 1.6f}, 1.1f); }, Color{1, 1, 1, 0.3f});
        fill(*t, [&](Vec2 p) { return sdSegment(p, a, b, 1.4f); }, rgb(0x6b3a1c));
      }
  }
  return t;
}

// Snow-world planks: clear blue ice (512 x 48), frosted at the rim; a worn one is milkier and
// crazed with white cracks.
std::shared_ptr<Texture> drawIcePlank(bool worn) {
  auto t = Texture::create(512, 48);
  auto sdf = [](Vec2 p) { return sdBox(p, {256, 24}, {255, 23}, 9); };
  outlined(*t, sdf, rgb(0x3f8fbf, 0.95f), 3, [&](Vec2 p, float d) {
    float depth = engine::clamp01(-d / 18);
    Color c = mix(rgb(0x9fd8f0, 0.95f), rgb(0xd6f2fc, 0.8f), depth);
    if (worn) c = mix(c, rgb(0xe9f3f8, 0.95f), 0.35f);
    c = mix(c, Color{1, 1, 1, 0.95f}, (smoothstep(-7, -3.5f, d) - smoothstep(-3.5f, -2.5f, d)) * 0.6f);
    // Glassy streaks leaning across the plank.
    float diag = std::fmod(p.x + p.y * 1.4f + 512, 96.0f);
    float streak = (1 - smoothstep(3, 7, std::abs(diag - 30))) + 0.5f * (1 - smoothstep(1, 3, std::abs(diag - 44)));
    return mix(c, Color{1, 1, 1, 0.95f}, streak * 0.45f * (1 - smoothstep(10, 40, p.y)));
  });
  // Trapped bubbles.
  for (int i = 0; i < 9; ++i) {
    float bx = 30 + static_cast<float>(i) * 53 + 11 * static_cast<float>(i % 3), by = 16 + static_cast<float>((i * 7) % 5) * 4;
    fill(*t, [&](Vec2 p) { return sdCircle(p, {bx, by}, 2.2f); }, Color{1, 1, 1, 0.55f}, {bx - 4, by - 4, 8, 8});
  }
  if (worn) {
    const Vec2 crack[] = {{90, 2}, {104, 18}, {98, 30}, {116, 46}, {300, 46}, {312, 28}, {334, 20}, {346, 2}};
    for (int i : {0, 1, 2, 4, 5, 6})
      fill(*t, [&](Vec2 p) { return sdSegment(p, crack[i], crack[i + 1], 1.3f); }, Color{1, 1, 1, 0.9f});
  }
  return t;
}

// A pane of glass (512 x 48) for planks that shatter when the ball hits them: pale and see-through
// with bright edges and glints, so a player knows at a glance it will break.
std::shared_ptr<Texture> drawGlassPane() {
  auto t = Texture::create(512, 48);
  auto sdf = [](Vec2 p) { return sdBox(p, {256, 24}, {255, 23}, 6); };
  outlined(*t, sdf, rgb(0x5fa9c9, 0.95f), 3, [&](Vec2 p, float d) {
    Color c = mix(rgb(0xcfefff, 0.55f), rgb(0xa6dcf2, 0.5f), smoothstep(4, 44, p.y));
    c = mix(c, Color{1, 1, 1, 0.9f}, (smoothstep(-6, -3.5f, d) - smoothstep(-3.5f, -2.5f, d)) * 0.7f);
    float diag = std::fmod(p.x - p.y * 1.2f + 512, 128.0f);
    float glint = (1 - smoothstep(4, 8, std::abs(diag - 40))) + 0.6f * (1 - smoothstep(1.5f, 3.5f, std::abs(diag - 58)));
    return mix(c, Color{1, 1, 1, 0.85f}, glint * 0.6f);
  });
  return t;
}

// A wooden crate (160 x 160) wearing a cap of snow with icicles hanging from the lid's edge.
std::shared_ptr<Texture> drawSnowyCrate() {
  auto t = drawCrate();
  // Frost over the wood, heavier near the top.
  for (int y = 0; y < t->height; ++y)
    for (int x = 0; x < t->width; ++x)
      if ((t->at(x, y) >> 24) != 0)
        blend(*t, x, y, rgb(0xe6f2fb), 0.12f + 0.18f * (1 - static_cast<float>(y) / 160));
  auto cap = [](Vec2 p) {
    float top = sdBox(p, {80, 14}, {79, 13}, 12);
    float drift = 18 + 5 * std::sin(p.x * 0.11f) + 3 * std::sin(p.x * 0.31f + 1);
    return opIntersect(top, p.y - drift);
  };
  outlined(*t, cap, rgb(0x9fbcd6), 2.5f, [&](Vec2 p, float) { return mix(rgb(0xffffff), rgb(0xd5e6f5), smoothstep(2, 22, p.y)); });
  for (float x : {34.0f, 62.0f, 101.0f, 128.0f}) {
    float len = 14 + static_cast<float>(static_cast<int>(x) % 3) * 5;
    Vec2 pts[3] = {{x - 5, 20}, {x + 5, 20}, {x, 20 + len}};
    outlined(*t, [&](Vec2 p) { return sdPolygon(p, pts); }, rgb(0x6fb1d8, 0.9f), 1.2f,
             [&](Vec2 p, float) { return mix(Color{1, 1, 1, 0.95f}, rgb(0xbfe6f7, 0.9f), smoothstep(20, 20 + len, p.y)); });
  }
  return t;
}

// ---------------------------------------------------------------- props

std::shared_ptr<Texture> drawRope() {
  auto t = Texture::create(24, 160);
  auto sdf = [](Vec2 p) { return std::abs(p.x - 12) - 9; };
  outlined(*t, sdf, rgb(0x6e4a22), 1.5f, [&](Vec2 p, float d) {
    // Strands twisting round: diagonal grooves every 20 px, so the picture tiles vertically.
    float phase = std::fmod(p.y + (p.x - 12) * 0.9f + 200, 20.0f) / 20.0f;
    float groove = smoothstep(0.0f, 0.12f, phase) * (1 - smoothstep(0.88f, 1.0f, phase));
    Color c = mix(rgb(0x9a7038), rgb(0xd9b074), groove);
    return shadeBy(c, tubeLight(-d / 9, Vec2{p.x < 12 ? -1.0f : 1.0f, 0}));
  });
  return t;
}

std::shared_ptr<Texture> drawChainLink() {
  auto t = Texture::create(40, 64);
  auto centre = [](Vec2 p) { return sdBox(p, {20, 32}, {13, 25}, 13); };
  auto sdf = [&](Vec2 p) { return std::abs(centre(p)) - 5; };
  outlined(*t, sdf, rgb(0x3d434b), 1.5f, [&](Vec2 p, float d) {
    Vec2 n = normalOf(sdf, p);
    return shadeBy(rgb(0xaeb7c2), tubeLight(-d / 5, n));
  });
  return t;
}

std::shared_ptr<Texture> drawWeight() {
  auto t = Texture::create(128, 152);
  const Vec2 c{64, 88};
  const float r = 62;
  // The ring on top, then its collar, then the ball.
  auto ring = [](Vec2 p) { return std::abs(sdCircle(p, {64, 17}, 10.5f)) - 4.5f; };
  outlined(*t, ring, rgb(0x2c3238), 1.5f, [&](Vec2 p, float d) { return shadeBy(rgb(0x9aa4ae), tubeLight(-d / 4.5f, normalOf(ring, p))); });
  auto collar = [](Vec2 p) { return sdBox(p, {64, 30}, {11, 6}, 2); };
  outlined(*t, collar, rgb(0x2c3238), 1.5f, [&](Vec2 p, float) { return mix(rgb(0x8d98a3), rgb(0x545e68), smoothstep(54, 74, p.x)); });
  auto ball = [&](Vec2 p) { return sdCircle(p, c, r); };
  outlined(*t, ball, rgb(0x22282e), 3, [&](Vec2 p, float d) {
    float depth = std::sqrt(engine::clamp01(-d / r * (2 + d / r)));
    return shadeBy(rgb(0x5d6873), tubeLight(depth, (p - c).normalized()));
  });
  paint(*t, {}, [&](Vec2 p) { return sdBox(p, {44, 62}, {18, 10}, 10, -35); },
        [](Vec2, float d) { return Color{1, 1, 1, 0.45f * smoothstep(0, -7, d)}; });
  return t;
}

std::shared_ptr<Texture> drawSpinner() {
  auto t = Texture::create(320, 320);
  WoodTones tones = woodOf(Wood::Light);
  Grain grain(tones.light, tones.dark, 31, 320, 64);
  const Vec2 c{160, 160};
  auto barH = [&](Vec2 p) { return sdBox(p, c, {156, 22}, 10); };
  auto barV = [&](Vec2 p) { return sdBox(p, c, {22, 156}, 10); };
  softShadow(*t, [&](Vec2 p) { return opUnion(barH(p - Vec2{3, 5}), barV(p - Vec2{3, 5})); }, Color{0, 0, 0, 0.18f}, 3);
  woodPiece(*t, barV, grain, tones.line, 90);
  woodPiece(*t, barH, grain, tones.line, 0);
  outlined(*t, [&](Vec2 p) { return sdCircle(p, c, 28); }, rgb(0x3d434b), 3, [&](Vec2 p, float d) {
    return shadeBy(rgb(0xb9c2cc), tubeLight(-d / 28, (p - c).normalized()));
  });
  nail(*t, c, 9);
  for (Vec2 n : {Vec2{22, 160}, Vec2{298, 160}, Vec2{160, 22}, Vec2{160, 298}}) nail(*t, n, 5);
  return t;
}

std::shared_ptr<Texture> drawCarrier() {
  auto t = Texture::create(320, 48);
  auto sdf = [](Vec2 p) { return sdBox(p, {160, 24}, {159, 23}, 9); };
  outlined(*t, sdf, rgb(0x2f3a46), 3, [&](Vec2 p, float d) {
    Color c = mix(rgb(0xb4c3d1), rgb(0x6d8193), smoothstep(4, 24, p.y));
    if (p.y > 26) {
      // A hazard band along the lower half.
      float stripe = std::fmod(p.x + p.y + 400, 28.0f);
      c = stripe < 14 ? rgb(0xffc531) : rgb(0x2f3a46);
    }
    c = mix(lighten(c, 0.4f), c, smoothstep(-7, -4, d) + (p.y > 12 ? 1.0f : 0.0f));
    return c;
  });
  for (int i = 0; i < 8; ++i) nail(*t, {20 + static_cast<float>(i) * 40, 14}, 3.5f);
  return t;
}

// ---------------------------------------------------------------- supports

namespace {
const Color kSteelLine = rgb(0x2c3238);
Color steel(float light) { return shadeBy(rgb(0x8c97a3), light); }
}  // namespace

std::shared_ptr<Texture> drawPole() {
  // 40 x 160 px; every row is the same, so the post stretches without its look changing.
  auto t = Texture::create(40, 160);
  auto sdf = [](Vec2 p) { return std::abs(p.x - 20) - 18; };
  outlined(*t, sdf, kSteelLine, 2.5f, [&](Vec2 p, float d) {
    Color c = steel(tubeLight(-d / 18, Vec2{p.x < 20 ? -1.0f : 1.0f, 0}));
    // A bright stripe where the light catches the tube.
    return mix(c, Color{1, 1, 1, 1}, (1 - smoothstep(1.5f, 3.5f, std::abs(p.x - 13))) * 0.35f);
  });
  return t;
}

std::shared_ptr<Texture> drawBolt() {
  auto t = Texture::create(48, 48);
  const Vec2 c{24, 24};
  fill(*t, [&](Vec2 p) { return sdCircle(p, c + Vec2{1, 2}, 20); }, Color{0, 0, 0, 0.3f});
  outlined(*t, [&](Vec2 p) { return sdCircle(p, c, 20); }, kSteelLine, 2.5f, [&](Vec2 p, float d) {
    return steel(tubeLight(-d / 20, (p - c).normalized()) * 1.1f);
  });
  // A hexagonal nut on the pin.
  std::vector<Vec2> hex;
  for (int i = 0; i < 6; ++i) {
    float a = (static_cast<float>(i) * 60 + 30) * engine::kDeg2Rad;
    hex.push_back(c + Vec2{std::cos(a), std::sin(a)} * 11);
  }
  outlined(*t, [&](Vec2 p) { return sdPolygon(p, hex); }, kSteelLine, 2, [&](Vec2 p, float) {
    return mix(rgb(0xdfe4ea), rgb(0x7d8792), smoothstep(14, 34, p.y));
  });
  return t;
}

std::shared_ptr<Texture> drawHook() {
  // 48 x 64 px: an eye at the top, a shank, and the bend whose inside (17, 44) is the pivot.
  auto t = Texture::create(48, 64);
  auto eye = [](Vec2 p) { return std::abs(sdCircle(p, {24, 9}, 6)) - 2.6f; };
  auto shank = [](Vec2 p) { return sdSegment(p, {24, 15}, {24, 38}, 3.2f); };
  auto bend = [](Vec2 p) { return sdArc(p, {17, 40}, 7, -10, 190, 3.2f); };
  auto sdf = [&](Vec2 p) { return opUnion(eye(p), opUnion(shank(p), bend(p))); };
  fill(*t, [&](Vec2 p) { return sdf(p - Vec2{1, 1.5f}); }, Color{0, 0, 0, 0.3f});
  outlined(*t, sdf, kSteelLine, 1.6f, [&](Vec2 p, float d) {
    return steel(tubeLight(-d / 3.2f, normalOf(sdf, p)) * 1.1f);
  });
  return t;
}

// A removal zone (320 x 160): a dark hollow (quicksand swirls in the desert, blue ice walls in the
// snow) under a rim of yellow and black warning stripes, so nobody mistakes it for ground.
std::shared_ptr<Texture> drawRemovalPit(ArtWorld w) {
  auto t = Texture::create(320, 160);
  Color top = rgb(0x4a3526), deep = rgb(0x1c120c);
  if (w == ArtWorld::Desert) top = rgb(0xb07a3e), deep = rgb(0x5a3516);
  if (w == ArtWorld::Snow) top = rgb(0x6fa7cf), deep = rgb(0x1d3f66);
  auto sdf = [](Vec2 p) { return sdBox(p, {160, 80}, {159, 79}, 10); };
  outlined(*t, sdf, shadeBy(deep, 0.7f), 3, [&](Vec2 p, float) {
    Color c = mix(top, deep, smoothstep(20, 150, p.y)).withAlpha(0.88f);
    if (w == ArtWorld::Desert) {
      float swirl = std::sin(std::sqrt((p.x - 160) * (p.x - 160) + (p.y - 100) * (p.y - 100) * 4) * 0.18f);
      c = shadeBy(c, 1 + 0.1f * swirl);
    } else if (w == ArtWorld::Snow) {
      float shard = std::fmod(p.x * 0.7f + p.y * 0.4f + 400, 46.0f) < 3 ? 1.0f : 0.0f;
      c = mix(c, rgb(0xd8f1ff, 0.9f), shard * 0.5f * (1 - smoothstep(30, 140, p.y)));
    }
    return c;
  });
  // The warning rim along the top edge.
  auto rim = [&](Vec2 p) { return opIntersect(sdf(p), p.y - 22); };
  paint(*t, {0, 0, 320, 24}, rim, [&](Vec2 p, float) {
    bool yellow = std::fmod(p.x + p.y + 320, 40.0f) < 20;
    return yellow ? rgb(0xffd23f) : rgb(0x262626);
  });
  return t;
}

}  // namespace gameart
