#include "scenes/GameArt.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <optional>
#include <set>

#include <unistd.h>

#include "platform/engine/LineRenderer.h"
#include "platform/engine/SpriteRenderer.h"
#include "render/OffscreenScene.h"

namespace {

using engine::Art;
using engine::Color;
using engine::Sprite;
using engine::Texture;
using engine::Vec2;

Color px(const Texture& t, int x, int y) { return Art::unpack(t.at(x, y)); }
Color px(const Sprite& s, float fx, float fy) {  // fractions of the picture, y from the top
  const Texture& t = *s.texture;
  return px(t, std::clamp(static_cast<int>(fx * static_cast<float>(t.width)), 0, t.width - 1),
            std::clamp(static_cast<int>(fy * static_cast<float>(t.height)), 0, t.height - 1));
}

// Hue in degrees and saturation of an RGB colour.
struct Hsv {
  float h, s, v;
};
Hsv hsv(Color c) {
  float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b}), d = mx - mn;
  float h = 0;
  if (d > 1e-5f) {
    if (mx == c.r) h = 60 * std::fmod((c.g - c.b) / d + 6, 6.0f);
    else if (mx == c.g) h = 60 * ((c.b - c.r) / d + 2);
    else h = 60 * ((c.r - c.g) / d + 4);
  }
  return {h, mx > 0 ? d / mx : 0, mx};
}
float hueDistance(float a, float b) {
  float d = std::abs(a - b);
  return std::min(d, 360 - d);
}

// ---------------------------------------------------------------- every picture as documented

struct Documented {
  const char* name;
  std::function<std::shared_ptr<Sprite>(GameArt&)> get;
  Vec2 size;   // world units (UI: reference pixels / 100)
  Vec2 pivot;  // y from the bottom
  float pixelsPerUnit;
};
void PrintTo(const Documented& d, std::ostream* os) { *os << d.name; }

constexpr float kWorld = GameArt::kWorldPixelsPerUnit, kUi = GameArt::kUiPixelsPerUnit;
constexpr Vec2 kCentre{0.5f, 0.5f}, kFoot{0.5f, 0};

const Documented kDocumented[] = {
    {"skyNature", [](GameArt& a) { return a.sky(ArtWorld::Nature); }, {16, 9}, kCentre, 16},
    {"skySnow", [](GameArt& a) { return a.sky(ArtWorld::Snow); }, {16, 9}, kCentre, 16},
    {"cloud", [](GameArt& a) { return a.cloud(1); }, {3, 1.5f}, kCentre, 128},
    {"farHillsDesert", [](GameArt& a) { return a.farHills(ArtWorld::Desert); }, {16, 5}, kFoot, 64},
    {"nearHillsNature", [](GameArt& a) { return a.nearHills(ArtWorld::Nature); }, {16, 5}, kFoot, 64},
    {"groundSnow", [](GameArt& a) { return a.ground(ArtWorld::Snow); }, {4, 1.5f}, {0.5f, 1.25f / 1.5f}, 128},
    {"water", [](GameArt& a) { return a.water(ArtWorld::Nature); }, {4, 1}, {0.5f, 1}, 128},
    {"sun", [](GameArt& a) { return a.sun(); }, {2, 2}, kCentre, 128},
    {"tree", [](GameArt& a) { return a.tree(ArtWorld::Nature); }, {2, 2.5f}, kFoot, 128},
    {"slingshotBack", [](GameArt& a) { return a.slingshotBack(); }, {0.9f, 1.55f}, kFoot, kWorld},
    {"slingshotFront", [](GameArt& a) { return a.slingshotFront(); }, {0.9f, 1.55f}, kFoot, kWorld},
    {"pouch", [](GameArt& a) { return a.pouch(); }, {0.6f, 0.4f}, kCentre, kWorld},
    {"ball", [](GameArt& a) { return a.ball(); }, {0.9f, 0.9f}, kCentre, kWorld},
    {"trajectoryDot", [](GameArt& a) { return a.trajectoryDot(); }, {0.5f, 0.5f}, kCentre, kWorld},
    {"bottle", [](GameArt& a) { return a.bottle(5, 2); }, {0.5f, 1.3f}, kCentre, kWorld},
    {"shard", [](GameArt& a) { return a.glassShard(1, 2); }, {0.3f, 0.3f}, kCentre, kWorld},
    {"glint", [](GameArt& a) { return a.glint(); }, {0.5f, 0.5f}, kCentre, kWorld},
    {"plank", [](GameArt& a) { return a.plank(Wood::Dark); }, {3.2f, 0.3f}, kCentre, kWorld},
    {"crate", [](GameArt& a) { return a.crate(); }, {1, 1}, kCentre, kWorld},
    {"stone", [](GameArt& a) { return a.stoneBlock(); }, {1, 1}, kCentre, kWorld},
    {"ice", [](GameArt& a) { return a.iceBlock(); }, {1, 1}, kCentre, kWorld},
    {"sandstoneSlab", [](GameArt& a) { return a.sandstoneSlab(true); }, {3.2f, 0.3f}, kCentre, kWorld},
    {"sandstoneBlock", [](GameArt& a) { return a.sandstoneBlock(); }, {1, 1}, kCentre, kWorld},
    {"icePlank", [](GameArt& a) { return a.icePlank(false); }, {3.2f, 0.3f}, kCentre, kWorld},
    {"snowyCrate", [](GameArt& a) { return a.snowyCrate(); }, {1, 1}, kCentre, kWorld},
    {"glassPane", [](GameArt& a) { return a.glassPane(); }, {3.2f, 0.3f}, kCentre, kWorld},
    {"postDesert", [](GameArt& a) { return a.worldPost(ArtWorld::Desert, false); }, {0.3f, 3.2f}, kCentre, kWorld},
    {"removalPitSnow", [](GameArt& a) { return a.removalPit(ArtWorld::Snow); }, {2, 1}, kCentre, kWorld},
    {"heatHaze", [](GameArt& a) { return a.heatHaze(); }, {8, 1.5f}, kFoot, 64},
    {"rope", [](GameArt& a) { return a.rope(); }, {0.15f, 1}, {0.5f, 1}, kWorld},
    {"chainLink", [](GameArt& a) { return a.chainLink(); }, {0.25f, 0.4f}, kCentre, kWorld},
    {"pendulumWeight", [](GameArt& a) { return a.pendulumWeight(); }, {0.8f, 0.95f}, {0.5f, 0.4f / 0.95f}, kWorld},
    {"spinner", [](GameArt& a) { return a.spinner(); }, {2, 2}, kCentre, kWorld},
    {"carrier", [](GameArt& a) { return a.carrier(); }, {2, 0.3f}, kCentre, kWorld},
    {"pole", [](GameArt& a) { return a.pole(); }, {0.25f, 1}, kCentre, kWorld},
    {"bolt", [](GameArt& a) { return a.bolt(); }, {0.3f, 0.3f}, kCentre, kWorld},
    {"hook", [](GameArt& a) { return a.hook(); }, {0.3f, 0.4f}, {17.0f / 48, 20.0f / 64}, kWorld},
    {"panel", [](GameArt& a) { return a.panel(); }, {6.4f, 4.8f}, kCentre, kUi},
    {"panelSized", [](GameArt& a) { return a.panel(500, 300); }, {5, 3}, kCentre, kUi},
    {"roundButton", [](GameArt& a) { return a.roundButton(ButtonColor::Blue, true); }, {1.28f, 1.28f}, kCentre, kUi},
    {"wideButton", [](GameArt& a) { return a.wideButton(ButtonColor::Red); }, {3.2f, 1.12f}, kCentre, kUi},
    {"iconButton", [](GameArt& a) { return a.iconButton(ButtonColor::Green, Icon::Home); }, {1.28f, 1.28f}, kCentre, kUi},
    {"icon", [](GameArt& a) { return a.icon(Icon::Replay); }, {0.96f, 0.96f}, kCentre, kUi},
    {"star", [](GameArt& a) { return a.star(true); }, {1.28f, 1.28f}, kCentre, kUi},
    {"clock", [](GameArt& a) { return a.clockBackground(); }, {2, 2.2f}, kCentre, kUi},
    {"dim", [](GameArt& a) { return a.dimBackdrop(); }, {0.08f, 0.08f}, kCentre, kUi},
    {"blurTint", [](GameArt& a) { return a.blurTint(); }, {3.2f, 1.8f}, kCentre, kUi},
    {"hand", [](GameArt& a) { return a.tutorialHand(); }, {1.25f, 1.5f}, {0.5f, 1 - 6.0f / 240}, kWorld},
};

class DocumentedSprite : public ::testing::TestWithParam<Documented> {};

TEST_P(DocumentedSprite, HasItsDocumentedSizePivotAndPixels) {
  const Documented& d = GetParam();
  auto s = d.get(GameArt::get());
  ASSERT_TRUE(s && s->texture);
  const Texture& t = *s->texture;
  ASSERT_GT(t.width, 0);
  ASSERT_EQ(t.pixels.size(), static_cast<size_t>(t.width * t.height));
  EXPECT_FLOAT_EQ(s->pixelsPerUnit, d.pixelsPerUnit);
  EXPECT_NEAR(s->size().x, d.size.x, 0.02f);
  EXPECT_NEAR(s->size().y, d.size.y, 0.02f);
  EXPECT_NEAR(s->pivot.x, d.pivot.x, 1e-4f);
  EXPECT_NEAR(s->pivot.y, d.pivot.y, 1e-4f);
  int visible = 0;
  for (uint32_t p : t.pixels) visible += (p >> 24) > 0;
  EXPECT_GT(visible, 0);
  // The same request gives the same sprite, not a second copy.
  EXPECT_EQ(d.get(GameArt::get()), s);
}

INSTANTIATE_TEST_SUITE_P(GameArt, DocumentedSprite, ::testing::ValuesIn(kDocumented),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameArt, EveryPictureHasAUniqueNameAndSomethingToShow) {
  GameArt art;
  auto sprites = art.all();
  std::set<std::string> names;
  for (const auto& s : sprites) {
    ASSERT_TRUE(s && s->texture) << "null sprite";
    EXPECT_TRUE(names.insert(s->name).second) << "duplicate " << s->name;
    EXPECT_EQ(s->texture->name, s->name);
    EXPECT_EQ(s->region.w, static_cast<float>(s->texture->width)) << s->name;
    bool shows = false;
    for (uint32_t p : s->texture->pixels) shows = shows || (p >> 24) > 16;
    EXPECT_TRUE(shows) << s->name << " is blank";
  }
  EXPECT_EQ(art.bottleSprites().size(), static_cast<size_t>(GameArt::kBottleSkins * GameArt::kBottleLooks));
}

TEST(GameArt, GenerationIsDeterministic) {
  GameArt a, b;
  const std::function<std::shared_ptr<Sprite>(GameArt&)> picks[] = {
      [](GameArt& g) { return g.bottle(2, 1); },       [](GameArt& g) { return g.ground(ArtWorld::Snow); },
      [](GameArt& g) { return g.nearHills(ArtWorld::Desert); }, [](GameArt& g) { return g.panel(); },
      [](GameArt& g) { return g.star(true); },         [](GameArt& g) { return g.tutorialHand(); },
      [](GameArt& g) { return g.crate(); },            [](GameArt& g) { return g.iconButton(ButtonColor::Red, Icon::Lock); },
  };
  for (const auto& pick : picks) {
    auto x = pick(a), y = pick(b);
    ASSERT_NE(x, y);  // really two generations
    EXPECT_EQ(x->texture->pixels, y->texture->pixels) << x->name;
  }
}

TEST(GameArt, OutOfRangeSkinsAndLooksWrapInsteadOfFailing) {
  GameArt& art = GameArt::get();
  EXPECT_EQ(art.bottle(GameArt::kBottleSkins + 1, -2), art.bottle(1, 1));
  EXPECT_EQ(art.cloud(-1), art.cloud(GameArt::kCloudShapes - 1));
}

// ---------------------------------------------------------------- bottles

// Relative luminance (sRGB), as contrast ratios are measured.
float luminance(Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}

TEST(GameArtBottle, BodyIsDeepGlassOfItsSkinAndOutsideIsClear) {
  GameArt& art = GameArt::get();
  for (int skin = 0; skin < GameArt::kBottleSkins; ++skin) {
    Hsv want = hsv(GameArt::skinColor(skin));
    for (int look = 0; look < GameArt::kBottleLooks; ++look) {
      SCOPED_TRACE("skin " + std::to_string(skin) + " look " + std::to_string(look));
      auto s = art.bottle(skin, look);
      const Texture& t = *s->texture;
      // Body centre above the label, clear of the neck on every look: nearly opaque and dark,
      // so that it stands out from light skies and mid-toned hills alike.
      Color c = px(*s, 0.5f, 0.55f);
      EXPECT_GT(c.a, 0.9f);
      EXPECT_LT(luminance(c), 0.08f);
      if (want.s > 0.3f) {
        EXPECT_LT(hueDistance(hsv(c).h, want.h), 12.0f);
      }
      // Beside the neck and at the top corners there is no glass.
      EXPECT_EQ(px(t, 2, 20).a, 0.0f);
      EXPECT_EQ(px(t, t.width - 3, 20).a, 0.0f);
      EXPECT_EQ(t.at(0, 0) >> 24, 0u);
      // The glass fills its picture, so shards cut from the sprite's rectangle are mostly glass.
      int covered = 0;
      for (uint32_t p : t.pixels) covered += (p >> 24) > 40;
      EXPECT_GT(covered, static_cast<int>(t.pixels.size()) / 2);
      // The bottom row stands on the ground under the middle.
      EXPECT_GT(px(t, t.width / 2, t.height - 2).a, 0.8f);
    }
  }
}

TEST(GameArtBottle, TheThreeLooksOfASkinHaveDifferentShapes) {
  GameArt& art = GameArt::get();
  for (int skin : {0, 3}) {
    for (int a = 0; a < GameArt::kBottleLooks; ++a)
      for (int b = a + 1; b < GameArt::kBottleLooks; ++b) {
        const Texture& ta = *art.bottle(skin, a)->texture;
        const Texture& tb = *art.bottle(skin, b)->texture;
        int differ = 0;
        for (size_t i = 0; i < ta.pixels.size(); ++i) differ += ((ta.pixels[i] >> 24) > 128) != ((tb.pixels[i] >> 24) > 128);
        EXPECT_GT(differ, 400) << "skin " << skin << ": looks " << a << " and " << b;
      }
  }
}

TEST(GameArtBottle, SkinsDifferInHueAndClearGlassIsPale) {
  std::vector<Hsv> skins;
  for (int s = 0; s < GameArt::kBottleSkins; ++s) skins.push_back(hsv(GameArt::skinColor(s)));
  const int clear = 3;
  for (int a = 0; a < GameArt::kBottleSkins; ++a) {
    if (a == clear) continue;
    EXPECT_GT(skins[static_cast<size_t>(a)].s, skins[clear].s + 0.3f) << a;
    for (int b = a + 1; b < GameArt::kBottleSkins; ++b)
      if (b != clear) {
        EXPECT_GT(hueDistance(skins[static_cast<size_t>(a)].h, skins[static_cast<size_t>(b)].h), 12.0f) << a << " " << b;
      }
  }
  // And the pictures follow their skin: green glass is green, red glass red.
  EXPECT_LT(hueDistance(hsv(px(*GameArt::get().bottle(0, 0), 0.5f, 0.55f)).h, 130), 20.0f);
  EXPECT_LT(hueDistance(hsv(px(*GameArt::get().bottle(4, 0), 0.5f, 0.55f)).h, 357), 20.0f);
}

// At about 24 x 60 px a bottle reads as one by its light parts on the dark glass: a near-white
// streak down the left of the body, a pale paper label across it and a dark outline all round.
TEST(GameArtBottle, EveryLookHasAHighlightALabelAndADarkOutline) {
  GameArt& art = GameArt::get();
  for (int skin = 0; skin < GameArt::kBottleSkins; ++skin)
    for (int look = 0; look < GameArt::kBottleLooks; ++look) {
      SCOPED_TRACE("skin " + std::to_string(skin) + " look " + std::to_string(look));
      const Texture& t = *art.bottle(skin, look)->texture;
      const int mid = t.width / 2;
      float streak = 0, label = 0, outline = 1;
      for (int y = t.height * 45 / 100; y < t.height * 60 / 100; ++y)
        for (int x = 0; x < mid; ++x) streak = std::max(streak, luminance(px(t, x, y)));
      for (int y = t.height * 62 / 100; y < t.height * 90 / 100; ++y)
        label = std::max(label, luminance(px(t, mid + 6, y)));
      // The first opaque pixel from the left of a body row is outline.
      for (int x = 0; x < mid; ++x)
        if (px(t, x, t.height * 55 / 100).a > 0.9f) {
          outline = luminance(px(t, x + 1, t.height * 55 / 100));
          break;
        }
      EXPECT_GT(streak, 0.6f) << "no highlight";
      EXPECT_GT(label, 0.6f) << "no label";
      EXPECT_LT(outline, 0.03f) << "no dark outline";
    }
}

// ---------------------------------------------------------------- key pixels elsewhere

TEST(GameArtKeyPixels, StarsAreGoldOrGreyWithClearCorners) {
  GameArt& art = GameArt::get();
  Color gold = px(*art.star(true), 0.5f, 0.55f);
  EXPECT_GT(gold.r, 0.95f);
  EXPECT_GT(gold.g, 0.65f);
  EXPECT_LT(gold.b, 0.45f);
  EXPECT_GT(gold.a, 0.99f);
  Color grey = px(*art.star(false), 0.5f, 0.55f);
  EXPECT_LT(hsv(grey).s, 0.15f);
  EXPECT_GT(grey.a, 0.99f);
  for (bool filled : {true, false}) {
    const Texture& t = *art.star(filled)->texture;
    EXPECT_EQ(t.at(0, 0) >> 24, 0u);
    EXPECT_EQ(t.at(t.width - 1, 0) >> 24, 0u);
    EXPECT_EQ(t.at(t.width / 2, t.height - 1) >> 24, 0u);  // between the two lower points
    // The outline is darker than the fill.
    Color edge = px(t, t.width / 2, 9);  // just inside the top point's tip
    EXPECT_GT(edge.a, 0.9f);
    EXPECT_LT(hsv(edge).v, hsv(filled ? gold : grey).v);
  }
}

TEST(GameArtKeyPixels, LockHasASolidShackleOverAnOpenArch) {
  const Texture& t = *GameArt::get().icon(Icon::Lock)->texture;
  // The 96 px icon is drawn 84 px across, centred at (48, 46): the shackle's top is at
  // 0.28 of that above the centre, its legs 0.18 to either side, the body below.
  EXPECT_GT(px(t, 48, 46 - 24).a, 0.95f);       // top of the shackle
  EXPECT_GT(px(t, 48 - 15, 46 - 4).a, 0.95f);   // left leg
  EXPECT_GT(px(t, 48 + 15, 46 - 4).a, 0.95f);   // right leg
  EXPECT_LT(px(t, 48, 46 - 10).a, 0.05f);       // the hole under the arch
  Color body = px(t, 48 - 16, 46 + 14);
  EXPECT_GT(body.a, 0.95f);
  EXPECT_GT(body.r, body.b + 0.3f);             // gold body
  EXPECT_EQ(t.at(2, 2) >> 24, 0u);
}

TEST(GameArtKeyPixels, GlyphIconsAreWhiteSoTheyCanBeTintedAndAllDiffer) {
  GameArt& art = GameArt::get();
  std::vector<const Texture*> seen;
  for (Icon i : GameArt::kIcons) {
    const Texture& t = *art.icon(i)->texture;
    if (i != Icon::Lock && i != Icon::Coin) {
      int white = 0;
      for (uint32_t p : t.pixels) white += p == 0xffffffffu;
      EXPECT_GT(white, 300) << GameArt::iconName(i);
    }
    for (const Texture* o : seen) EXPECT_NE(o->pixels, t.pixels) << GameArt::iconName(i);
    seen.push_back(&t);
  }
  // Play points right: more of it left of centre than right of its tip.
  const Texture& play = *art.icon(Icon::Play)->texture;
  EXPECT_GT(px(play, 40, 46).a, 0.95f);
  EXPECT_LT(px(play, 80, 20).a, 0.05f);
}

TEST(GameArtKeyPixels, PressedButtonsSitLowerAndDarker) {
  GameArt& art = GameArt::get();
  for (ButtonColor c : GameArt::kButtonColors) {
    const Texture& up = *art.roundButton(c, false)->texture;
    const Texture& down = *art.roundButton(c, true)->texture;
    EXPECT_NE(up.pixels, down.pixels);
    // Near the top of the face: the raised face is there, the pressed one has moved down.
    float upV = hsv(px(up, 64, 9)).v, downV = hsv(px(down, 64, 9)).v;
    EXPECT_GT(px(up, 64, 9).a, 0.9f) << GameArt::buttonColorName(c);
    EXPECT_TRUE(px(down, 64, 9).a < 0.9f || downV < upV) << GameArt::buttonColorName(c);
  }
}

TEST(GameArtKeyPixels, SlingshotHalvesShareAFrameAndTheFrontIsOnlyTheLeftArm) {
  GameArt& art = GameArt::get();
  const Texture& back = *art.slingshotBack()->texture;
  const Texture& front = *art.slingshotFront()->texture;
  ASSERT_EQ(back.width, front.width);
  ASSERT_EQ(back.height, front.height);
  // Fork tips at (+-0.3, 1.0) from the foot: 48 px either side of the middle, 160 px up.
  auto tip = [&](float side) { return Vec2{static_cast<float>(back.width) / 2 + side * 48, static_cast<float>(back.height) - 160 + 4}; };
  auto alphaAt = [](const Texture& t, Vec2 p) { return px(t, static_cast<int>(p.x), static_cast<int>(p.y)).a; };
  EXPECT_GT(alphaAt(back, tip(-1)), 0.9f);
  EXPECT_GT(alphaAt(back, tip(1)), 0.9f);
  EXPECT_GT(alphaAt(front, tip(-1)), 0.9f);
  EXPECT_EQ(alphaAt(front, tip(1)), 0.0f);
  // Both prongs rise above a resting ball (radius 0.45 at 0.9 above the foot).
  float aboveBall = static_cast<float>(back.height) - 1.4f * GameArt::kWorldPixelsPerUnit;
  EXPECT_GT(px(back, 26, static_cast<int>(aboveBall)).a, 0.9f);
  EXPECT_GT(px(back, back.width - 26, static_cast<int>(aboveBall)).a, 0.9f);
  EXPECT_EQ(px(front, back.width / 2, back.height - 10).a, 0.0f);  // no trunk in front
  EXPECT_GT(px(back, back.width / 2, back.height - 2).a, 0.9f);    // the trunk stands on the foot
}

TEST(GameArtKeyPixels, TilingPicturesMeetThemselvesAtTheirEdges) {
  GameArt& art = GameArt::get();
  for (ArtWorld w : {ArtWorld::Nature, ArtWorld::Desert, ArtWorld::Snow}) {
    for (auto s : {art.farHills(w), art.nearHills(w), art.ground(w), art.water(w)}) {
      const Texture& t = *s->texture;
      // The step from the last column to the first is no bigger than between any two
      // neighbouring columns inside.
      auto step = [&](int a, int b) {
        float sum = 0;
        for (int y = 0; y < t.height; ++y) {
          Color p = px(t, a, y), q = px(t, b, y);
          sum += std::abs(p.r * p.a - q.r * q.a) + std::abs(p.g * p.a - q.g * q.a) + std::abs(p.b * p.a - q.b * q.a) +
                 std::abs(p.a - q.a);
        }
        return sum / static_cast<float>(t.height);
      };
      float worstInside = 0;
      for (int x = 0; x + 1 < t.width; ++x) worstInside = std::max(worstInside, step(x, x + 1));
      EXPECT_LE(step(t.width - 1, 0), worstInside * 1.05f + 0.01f) << s->name;
    }
  }
}

TEST(GameArtKeyPixels, ClearPixelsAtAnEdgeCarryTheEdgeColourNotBlack) {
  // Linear filtering mixes a sprite's edge with its transparent neighbours' colour.
  const Texture& ball = *GameArt::get().ball()->texture;
  int y = ball.height / 2;
  int x = 0;
  while (x < ball.width && (ball.at(x, y) >> 24) == 0) ++x;
  ASSERT_GT(x, 0);
  ASSERT_LT(x, ball.width);
  EXPECT_NE(ball.at(x - 1, y) & 0x00ffffffu, 0u);
}

// ---------------------------------------------------------------- contact sheets, drawn for real

// Draws pages of the art through the offscreen renderer. Set VANTRELO_ART_SHEETS to a folder to
// keep the PNGs; otherwise they go to a fresh temporary folder that is removed afterwards.
class ArtSheet : public engine::test::OffscreenScene {
 protected:
  void SetUp() override {
    OffscreenScene::SetUp();
    if (const char* dir = std::getenv("VANTRELO_ART_SHEETS")) {
      folder_ = dir;
    } else {
      folder_ = std::filesystem::temp_directory_path() / ("vantrelo-art-" + std::to_string(::getpid()));
      remove_ = true;
    }
    std::filesystem::create_directories(folder_);
  }
  void TearDown() override {
    if (remove_) std::filesystem::remove_all(folder_);
  }

  engine::SpriteRenderer* put(std::shared_ptr<Sprite> s, Vec2 at, int order = 0, std::optional<Vec2> size = {},
                              float rotation = 0) {
    auto* go = ctx.createObject(s->name);
    go->transform().setPosition(at);
    if (rotation != 0) go->transform().setRotation(rotation);
    auto* r = go->addComponent<engine::SpriteRenderer>();
    r->sprite = std::move(s);
    r->sortingOrder = order;
    r->size = size;
    return r;
  }
  // A rubber band as the slingshot draws it.
  void band(Vec2 from, Vec2 to, int order) {
    auto* go = ctx.createObject("band");
    auto* line = go->addComponent<engine::LineRenderer>();
    line->setPositions(std::vector<engine::Vec3>{from, to});
    line->startWidth = 0.12f;
    line->endWidth = 0.09f;
    line->startColor = line->endColor = GameArt::bandColor();
    line->roundCaps = true;
    line->sortingOrder = order;
  }
  // Screen-space pictures (UI), at their own pixel size times `scale`, centred at `c` (y up).
  void ui(std::shared_ptr<Sprite> s, Vec2 c, float scale = 1) {
    uiItems_.push_back({std::move(s), c, scale});
  }
  void drawUi() {
    auto* go = ctx.createObject("uiProbe");
    auto* probe = go->addComponent<engine::test::ScreenProbe>();
    auto items = uiItems_;
    probe->paint = [items](engine::Painter& p) {
      for (const auto& it : items) {
        float w = it.sprite->region.w * it.scale / 2, h = it.sprite->region.h * it.scale / 2;
        const Vec2 q[4] = {{it.c.x - w, it.c.y - h}, {it.c.x + w, it.c.y - h}, {it.c.x + w, it.c.y + h}, {it.c.x - w, it.c.y + h}};
        p.texturedQuad(*it.sprite->texture, q, {0, 0, 1, 1}, Color::white());
      }
    };
  }
  // A level as a player would see it: scenery layers, the slingshot with a ball, a small tower.
  void level(ArtWorld w) {
    GameArt& art = GameArt::get();
    put(art.sky(w), {0, 0}, -10, Vec2{18, 10.2f});
    put(art.sun(), {5.5f, 3.2f}, -9);
    put(art.cloud(0), {-4.5f, 3.3f}, -8);
    put(art.cloud(2), {2, 3.9f}, -8)->transform().setLocalScale({0.7f, 0.7f, 1});
    for (float x : {-8.0f, 8.0f}) put(art.farHills(w), {x, -3.2f}, -7);
    for (float x : {-6.0f, 10.0f}) put(art.nearHills(w), {x, -4.6f}, -6);
    put(art.tree(w), {-7.5f, -3.6f}, -5);
    put(art.bush(w), {6.8f, -3.6f}, -5);
    put(art.rock(w), {-2.5f, -3.65f}, -5);
    for (float x = -8; x <= 8; x += 4) put(art.ground(w), {x, -3.6f}, 0);
    put(art.water(w), {3.4f, -3.62f}, 5, Vec2{2.4f, 1.2f});
    // Slingshot at (-5.5, -3.6): the ball rests at 0.9 above its foot, between the halves.
    Vec2 sling{-5.5f, -3.6f};
    put(art.slingshotBack(), sling, 1);
    // Pulled back: the pouch wraps the ball's far side, the bands run to its ends.
    Vec2 pulled = sling + Vec2{-0.75f, 0.7f};
    band(sling + Vec2{0.3f, 1.0f}, pulled + Vec2{-0.3f, 0.15f}, 2);
    put(art.pouch(), pulled + Vec2{-0.38f, 0}, 3)->transform().setRotation(-90);
    put(art.ball(), pulled, 3);
    band(sling + Vec2{-0.3f, 1.0f}, pulled + Vec2{-0.3f, -0.15f}, 4);
    put(art.slingshotFront(), sling, 5);
    for (int i = 0; i < 6; ++i) {
      auto* d = put(art.trajectoryDot(), sling + Vec2{0.8f + i * 0.7f, 1.6f + i * 0.25f - i * i * 0.06f}, 3);
      float s = 0.3f - 0.02f * static_cast<float>(i);
      d->transform().setLocalScale({s, s, 1});
    }
    // A tower: crate and stone, a plank across, bottles of three looks on it.
    int skin = static_cast<int>(w) * 2;
    put(w == ArtWorld::Snow ? art.iceBlock() : art.crate(), {-0.2f, -3.1f}, 1);
    put(art.stoneBlock(), {2.2f, -3.1f}, 1);
    put(art.plank(w == ArtWorld::Desert ? Wood::Dark : Wood::Light), {1, -2.45f}, 1, Vec2{3.4f, 0.3f});
    for (int l = 0; l < 3; ++l) put(art.bottle(skin + l % 2, l), {0.1f + l * 0.9f, -1.65f}, 2);
    // A pendulum and a spinner.
    put(art.rope(), {5.2f, 3.3f}, 1, Vec2{0.15f, 2.6f});
    put(art.pendulumWeight(), {5.2f, 0.3f}, 2);
    auto* sp = put(art.spinner(), {-2.2f, 0.9f}, 1);
    sp->transform().setLocalScale({0.8f, 0.8f, 1});
    put(art.bottle(skin, 0), {-2.2f, 2.35f}, 2);
    put(art.carrier(), {2.2f, 1.2f}, 1, Vec2{1.8f, 0.25f});
    put(art.bottle(skin + 1, 1), {2.2f, 1.98f}, 2);
    put(art.tutorialHand(), sling + Vec2{-0.9f, 0.4f}, 10);
  }
  std::shared_ptr<Texture> shoot(const std::string& name) {
    auto f = frame();
    EXPECT_TRUE(system->saveScreenshot((folder_ / (name + ".png")).string()));
    return f;
  }

  struct UiItem {
    std::shared_ptr<Sprite> sprite;
    Vec2 c;
    float scale;
  };
  std::vector<UiItem> uiItems_;
  std::filesystem::path folder_;
  bool remove_ = false;
};

struct WorldCase {
  ArtWorld world;
};
void PrintTo(const WorldCase& c, std::ostream* os) { *os << GameArt::worldName(c.world); }

class ArtLevelSheet : public ArtSheet, public ::testing::WithParamInterface<WorldCase> {};

TEST_P(ArtLevelSheet, ALevelShowsSkyGroundSlingshotAndBottles) {
  ArtWorld w = GetParam().world;
  level(w);
  auto f = shoot(std::string("level_") + GameArt::worldName(w));
  ASSERT_TRUE(f);
  if (std::getenv("VANTRELO_ART_SHEETS")) {  // close-ups, for a person to look at
    camera->orthographicSize = 1.6f;
    camera->transform().setPosition({-4.8f, -2.6f, -10});
    shoot(std::string("closeup_sling_") + GameArt::worldName(w));
    camera->transform().setPosition({1.2f, -2.2f, -10});
    shoot(std::string("closeup_tower_") + GameArt::worldName(w));
    camera->orthographicSize = 5;
    camera->transform().setPosition({0, 0, -10});
  }
  // The sky at the top is the sky's own colour; the ball shows red where it rests.
  Color top = Art::unpack(at(*f, 100, 715));
  Color skyTop = Art::unpack(GameArt::get().sky(w)->texture->at(10, 0));
  EXPECT_NEAR(top.b, skyTop.b, 0.05f);
  Color ball = Art::unpack(atWorld(*f, {-5.5f - 0.6f, -3.6f + 0.6f}));
  EXPECT_GT(ball.r, ball.b + 0.3f);
  // The ground hangs from its surface line: 1.1 below the ground's origin is the ground picture's
  // row 32 + 1.1 * 128 (its surface sits 32 px below its top edge).
  Color soil = Art::unpack(atWorld(*f, {0, -4.7f}));
  Color ground = px(*GameArt::get().ground(w)->texture, 256, 32 + static_cast<int>(1.1f * 128));
  EXPECT_NEAR(soil.r, ground.r, 0.08f);
  EXPECT_NEAR(soil.g, ground.g, 0.08f);
  EXPECT_NEAR(soil.b, ground.b, 0.08f);
  // A bottle on the plank shows its glass over whatever is behind.
  Color glass = Art::unpack(atWorld(*f, {0.1f, -1.75f}));
  Hsv want = hsv(GameArt::skinColor(static_cast<int>(w) * 2));
  if (want.s > 0.3f) {
    EXPECT_LT(hueDistance(hsv(glass).h, want.h), 40.0f);
  }
}

INSTANTIATE_TEST_SUITE_P(GameArt, ArtLevelSheet,
                         ::testing::Values(WorldCase{ArtWorld::Nature}, WorldCase{ArtWorld::Desert},
                                           WorldCase{ArtWorld::Snow}),
                         [](const auto& info) { return std::string(GameArt::worldName(info.param.world)); });

TEST_F(ArtSheet, BottlesAndPropsPage) {
  GameArt& art = GameArt::get();
  camera->backgroundColor = Color::rgb(0x86cbf5);
  put(art.sky(ArtWorld::Nature), {0, 0}, -10, Vec2{18, 10.2f});
  for (int s = 0; s < GameArt::kBottleSkins; ++s)
    for (int l = 0; l < GameArt::kBottleLooks; ++l)
      put(art.bottle(s, l), {-7.7f + static_cast<float>(s) * 1.0f + (l == 1 ? 0.0f : 0.0f), 3.9f - static_cast<float>(l) * 1.45f}, 1);
  for (int s = 0; s < GameArt::kBottleSkins; ++s)
    for (int k = 0; k < GameArt::kShardShapes; ++k)
      put(art.glassShard(s, k), {-7.9f + static_cast<float>(s) + static_cast<float>(k) * 0.3f, -0.7f}, 1);
  put(art.plank(Wood::Light), {-6, -1.6f}, 1, Vec2{3.2f, 0.3f});
  put(art.plank(Wood::Dark), {-6, -2.1f}, 1, Vec2{3.2f, 0.3f});
  put(art.crate(), {-3.5f, -2}, 1);
  put(art.stoneBlock(), {-2.3f, -2}, 1);
  put(art.iceBlock(), {-1.1f, -2}, 1);
  put(art.carrier(), {-6, -3.3f}, 1);
  put(art.pouch(), {-3.4f, -3.3f}, 1);
  put(art.ball(), {-2.3f, -3.4f}, 1);
  put(art.trajectoryDot(), {-1.3f, -3.4f}, 1);
  put(art.rope(), {0.2f, -1.5f}, 1, Vec2{0.15f, 2.6f});
  for (int i = 0; i < 4; ++i) put(art.chainLink(), {0.8f, -1.7f - i * 0.34f}, 1 + i % 2, std::nullopt, i % 2 ? 0 : 0);
  put(art.pendulumWeight(), {1.9f, -3.4f}, 1);
  put(art.spinner(), {4, -2.6f}, 1);
  put(art.slingshotBack(), {6.2f, -4.2f}, 1);
  put(art.slingshotFront(), {6.2f, -4.2f}, 3);
  put(art.ball(), {6.2f, -3.3f}, 2);
  put(art.tutorialHand(), {7.8f, -2.6f}, 1);
  put(art.sun(), {5.9f, 3.7f}, 0);
  auto f = shoot("bottles_props");
  ASSERT_TRUE(f);
  // Green glass stays green over the sky, and deep: the sky does not wash it out.
  Color g = Art::unpack(atWorld(*f, {-7.7f, 3.9f + 0.1f}));
  EXPECT_GT(g.g, g.r);
  EXPECT_GT(g.g, g.b);
  EXPECT_LT(luminance(g), 0.08f);
}

TEST_F(ArtSheet, UiPage) {
  GameArt& art = GameArt::get();
  camera->backgroundColor = Color::rgb(0x4a90c8);
  ui(art.blurTint(), {640, 360}, 4);
  ui(art.panel(), {340, 420}, 0.9f);
  ui(art.star(false), {230, 430});
  ui(art.star(true), {340, 450});
  ui(art.star(true), {450, 430});
  ui(art.wideButton(ButtonColor::Green), {340, 290}, 0.9f);
  ui(art.clockBackground(), {1180, 610}, 0.8f);
  int i = 0;
  for (ButtonColor c : GameArt::kButtonColors) {
    ui(art.roundButton(c), {730 + static_cast<float>(i % 3) * 120, 660 - static_cast<float>(i / 3) * 120}, 0.8f);
    ui(art.wideButton(c, i % 2 == 1), {160 + static_cast<float>(i) * 200, 150}, 0.6f);
    ++i;
  }
  i = 0;
  for (Icon ic : GameArt::kIcons) {
    ui(art.iconButton(GameArt::kButtonColors[static_cast<size_t>(i) % 6], ic, i == 3), {70 + static_cast<float>(i) * 88, 50}, 0.65f);
    ui(art.icon(ic), {700 + static_cast<float>(i % 7) * 80, 400 - static_cast<float>(i / 7) * 80}, 0.75f);
    ++i;
  }
  drawUi();
  auto f = shoot("ui");
  ASSERT_TRUE(f);
  // The middle star's centre is gold on the screen.
  Color star = Art::unpack(at(*f, 340, 445));
  EXPECT_GT(star.r, 0.9f);
  EXPECT_LT(star.b, 0.5f);
}

}  // namespace
