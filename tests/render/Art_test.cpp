/*
 * Draws small pictures with the Art functions and probes single pixels whose values can be worked
 * out by hand. A pixel is a 32-bit word with alpha in the top byte, then red, green and blue, and
 * y grows downward. Expected edge values come from the distance between the shape and the pixel
 * centre at (x + 0.5, y + 0.5), so they are compared with a tolerance, while flat areas must match
 * exactly. The tests share only the colours and alphaAt, and no state passes from one to another.
 */
#include "platform/engine/Art.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};

float alphaAt(const Texture& t, int x, int y) { return Art::unpack(t.at(x, y)).a; }

TEST(Art, PackAndUnpackRoundTrip) {
  // Channels are rounded, not cut off: 0.5 * 255 = 127.5 becomes 0x80.
  EXPECT_EQ(Art::pack({1, 0.5f, 0, 1}), 0xffff8000u);
  // The trip through floats must give back the same 8-bit value in the four channels, or repeated
  // blending would drift.
  EXPECT_EQ(Art::pack(Art::unpack(0x80123456u)), 0x80123456u);
}

TEST(Art, BlendPixelIsStraightAlphaOver) {
  auto t = Texture::create(2, 1);
  t->at(0, 0) = 0xff000000u;
  // Half-covering white over opaque black gives 127.5 per colour channel, rounded to 0x80, and the
  // alpha stays at 0xff.
  Art::blendPixel(*t, 0, 0, kWhite, 0.5f);
  EXPECT_EQ(t->at(0, 0), 0xff808080u);
  // Over a transparent pixel the colour keeps its own value; only the alpha drops.
  Art::blendPixel(*t, 1, 0, kRed.withAlpha(0.5f));
  EXPECT_EQ(t->at(1, 0), 0x80ff0000u);
  Art::blendPixel(*t, 5, 5, kRed);  // outside: ignored
}

TEST(Art, RoundedRectFillsInsideAndCutsItsCorners) {
  auto t = Art::roundedRect(100, 60, 20, kRed);
  EXPECT_EQ(t->at(50, 30), Art::pack(kRed));
  EXPECT_EQ(t->at(50, 0), Art::pack(kRed));  // straight edge reaches the border
  EXPECT_EQ(t->at(0, 0), 0u);                // corner outside the arc
  // The centre (3.5, 3.5) lies 16.5 * 1.414 = 23.3 px from the arc centre (20, 20), beyond the
  // radius of 20.
  EXPECT_EQ(t->at(3, 3), 0u);
  EXPECT_EQ(t->at(20, 20), Art::pack(kRed));      // arc centre
  // The centre (1.5, 13.5) is 18.5 and 6.5 px from the arc centre, a distance of 19.61. Coverage
  // is 20 + 0.5 - 19.61 = 0.89.
  EXPECT_NEAR(alphaAt(*t, 1, 13), 0.89f, 0.02f);  // on the arc: partly covered
}

TEST(Art, RoundedRectBorderSurroundsTheFill) {
  auto t = Art::roundedRect(100, 60, 10, kRed, kBlue, 4);
  // The 4 px border is taken from inside the 100 x 60 picture, so row 1 is border and row 10 is
  // already fill.
  EXPECT_EQ(t->at(50, 1), Art::pack(kBlue));
  EXPECT_EQ(t->at(1, 30), Art::pack(kBlue));
  EXPECT_EQ(t->at(50, 10), Art::pack(kRed));
  EXPECT_EQ(t->at(50, 30), Art::pack(kRed));
}

TEST(Art, DiscIsRoundWithASoftRim) {
  auto t = Art::disc(40, kWhite);
  EXPECT_EQ(t->at(20, 20), Art::pack(kWhite));
  EXPECT_EQ(t->at(0, 0), 0u);
  // Only just outside: the distance is 14.5 * 1.414 = 20.506, and coverage ends at 20.5.
  EXPECT_EQ(t->at(5, 5), 0u);
  // (0, 14) has its centre 20.26 px from the middle: a quarter covered.
  float rim = alphaAt(*t, 0, 14);
  EXPECT_NEAR(rim, 0.24f, 0.02f);
  EXPECT_EQ(t->at(0, 14) & 0x00ffffffu, 0x00ffffffu);  // the rim keeps the colour, only alpha drops
  // Symmetric: the same coverage on all four sides.
  EXPECT_EQ(t->at(0, 14), t->at(39, 14));
  // Swapping x and y gives the top side. The next check mirrors that pixel to the bottom, where 39
  // - 14 = 25.
  EXPECT_EQ(t->at(0, 14), t->at(14, 0));
  EXPECT_EQ(t->at(0, 14), t->at(25, 39));
}

TEST(Art, SoftDiscFadesFromTheMiddle) {
  auto t = Art::softDisc(32, kWhite);
  // With an even size no pixel centre falls on the middle. This one is 0.7 px away, so the alpha
  // may be slightly below 1.
  EXPECT_GT(alphaAt(*t, 16, 16), 0.95f);
  EXPECT_LT(alphaAt(*t, 16, 16), 1.01f);
  EXPECT_GT(alphaAt(*t, 16, 16), alphaAt(*t, 24, 16));
  EXPECT_GT(alphaAt(*t, 24, 16), alphaAt(*t, 30, 16));
  EXPECT_EQ(t->at(0, 0), 0u);
}

TEST(Art, GradientsRunFromOneColourToTheOther) {
  auto v = Art::verticalGradient(4, 11, kRed, kBlue);
  EXPECT_EQ(v->at(0, 0), Art::pack(kRed));
  EXPECT_EQ(v->at(3, 10), Art::pack(kBlue));
  // Row 5 of 0..10 is exactly halfway. The blend reaches the pure colours in the first and last
  // rows, which is why 11 rows are used.
  EXPECT_EQ(v->at(2, 5), Art::pack({0.5f, 0, 0.5f, 1}));
  auto h = Art::horizontalGradient(11, 2, kRed, kBlue);
  EXPECT_EQ(h->at(0, 1), Art::pack(kRed));
  EXPECT_EQ(h->at(10, 0), Art::pack(kBlue));
  EXPECT_EQ(h->at(5, 0), Art::pack({0.5f, 0, 0.5f, 1}));
}

TEST(Art, DropShadowIsSolidInsideAndFadesOutward) {
  auto t = Art::dropShadow(80, 40, 8, 10, Color::black().withAlpha(0.6f));
  // The blur adds 10 px on both sides: 80 + 2 * 10 = 100 wide and 40 + 2 * 10 = 60 high. The shape
  // itself therefore starts at (10, 10).
  ASSERT_EQ(t->width, 100);
  ASSERT_EQ(t->height, 60);
  EXPECT_NEAR(alphaAt(*t, 50, 30), 0.6f, 0.01f);
  EXPECT_NEAR(alphaAt(*t, 50, 10), 0.3f, 0.05f);  // on the shape's edge: half
  EXPECT_LT(alphaAt(*t, 50, 2), alphaAt(*t, 50, 10));
  EXPECT_EQ(t->at(0, 0), 0u);
}

TEST(Art, PolygonFillsConcaveShapesOnly) {
  // An L shape, wound clockwise on screen.
  const Vec2 l[] = {{0, 0}, {10, 0}, {10, 20}, {30, 20}, {30, 30}, {0, 30}};
  auto t = Art::polygon(32, 32, l, kRed);
  EXPECT_EQ(t->at(5, 5), Art::pack(kRed));
  EXPECT_EQ(t->at(25, 25), Art::pack(kRed));
  EXPECT_EQ(t->at(20, 10), 0u);  // the notch
  EXPECT_EQ(t->at(31, 31), 0u);
  // The other winding gives the same picture.
  const Vec2 reversed[] = {{0, 30}, {30, 30}, {30, 20}, {10, 20}, {10, 0}, {0, 0}};
  // Comparing the whole pixel arrays also catches differences along the edges, which the probes
  // above would miss.
  EXPECT_EQ(Art::polygon(32, 32, reversed, kRed)->pixels, t->pixels);
  // A diagonal edge is anti-aliased.
  const Vec2 tri[] = {{0, 0}, {16, 0}, {0, 16}};
  auto d = Art::polygon(16, 16, tri, kRed);
  // The slanted edge is x + y = 16, and the centre (8.5, 7.5) lies right on it, so about half the
  // pixel is covered.
  float a = alphaAt(*d, 8, 7);
  EXPECT_GT(a, 0.2f);
  EXPECT_LT(a, 0.8f);
}

TEST(Art, FillsCompositeOverWhatIsThere) {
  // A gradient between two equal colours serves as a plain opaque blue background.
  auto t = Art::verticalGradient(20, 20, kBlue, kBlue);
  Art::fillCircle(*t, {10, 10}, 4, kRed);
  Art::fillRoundedRect(*t, {0, 0, 4, 4}, 1, kWhite.withAlpha(0.5f));
  EXPECT_EQ(t->at(10, 10), Art::pack(kRed));
  EXPECT_EQ(t->at(18, 18), Art::pack(kBlue));
  // Half white over blue: red and green rise from 0 to 0.5, and blue stays at 1.
  EXPECT_EQ(t->at(2, 2), Art::pack({0.5f, 0.5f, 1, 1}));
}

TEST(Art, NoiseIsDeterministicSmoothAndInRange) {
  // Both start at the opposite end of the range, so the first sample within 0..1 replaces them.
  float lo = 1, hi = 0;
  for (int i = 0; i < 2000; ++i) {
    float x = static_cast<float>(i) * 0.173f, y = static_cast<float>(i % 37) * 0.291f;
    float v = Art::fractalNoise(x, y, 7);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
    EXPECT_EQ(v, Art::fractalNoise(x, y, 7));
  }
  EXPECT_GE(lo, 0.0f);
  EXPECT_LE(hi, 1.0f);
  EXPECT_GT(hi - lo, 0.3f) << "noise that barely varies would make flat wood";
  // Continuous: a tiny step changes the value only a little.
  EXPECT_NEAR(Art::valueNoise(3.5f, 2.25f, 1), Art::valueNoise(3.501f, 2.25f, 1), 0.01f);
  // The same point under another seed must give another value, so the seed really takes part.
  EXPECT_NE(Art::valueNoise(3.5f, 2.25f, 1), Art::valueNoise(3.5f, 2.25f, 2));
}

TEST(Art, WoodAndGrassDependOnlyOnTheirSeed) {
  const Color light = Color::rgb(0xc8a060), dark = Color::rgb(0x7a5028);
  auto a = Art::woodGrain(64, 32, light, dark, 3);
  EXPECT_EQ(a->pixels, Art::woodGrain(64, 32, light, dark, 3)->pixels);
  EXPECT_NE(a->pixels, Art::woodGrain(64, 32, light, dark, 4)->pixels);
  // Wood must be opaque throughout, whatever the grain does to the colour.
  for (uint32_t p : a->pixels) EXPECT_EQ(p >> 24, 0xffu);

  auto g = Art::grass(64, 40, Color::rgb(0x2e7d32), Color::rgb(0x9ccc65), 5);
  EXPECT_EQ(g->pixels, Art::grass(64, 40, Color::rgb(0x2e7d32), Color::rgb(0x9ccc65), 5)->pixels);
  for (int x = 0; x < 64; ++x) {
    EXPECT_EQ(g->at(x, 39) >> 24, 0xffu) << "roots are solid, column " << x;
    EXPECT_EQ(g->at(x, 0), 0u) << "sky above the tallest blade, column " << x;
  }
}

}  // namespace
}  // namespace engine
