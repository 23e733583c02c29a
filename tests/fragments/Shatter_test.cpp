/*
 * Cuts rectangles into shards with Shatter and holds the result to geometric rules: valid
 * polygons, positive area, all corners inside the rectangle and areas that add up to the whole.
 * The parameterised suite repeats this over 200 seeds for each size, and the plain tests cover
 * crumbs, sizes without area and repeatable randomness. All randomness comes from a Random built
 * in the test, so a seed is enough to replay a cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>

#include "FragmentScene.h"

namespace fragments_test {
namespace {

struct CutCase {
  const char* name;
  Vec2 size;
  int count;
  // Differs from count where the request can't be met literally: asking for 0 pieces still gives
  // 1, the whole rectangle.
  int expected;  // pieces that must come out
};
void PrintTo(const CutCase& c, std::ostream* os) { *os << c.name; }

class CutRectangle : public ::testing::TestWithParam<CutCase> {};

// Over many seeds, the pieces must tile the rectangle exactly and each be a shape Box2D takes.
TEST_P(CutRectangle, PiecesTileTheRectangleAndAreValidPolygons) {
  const CutCase& c = GetParam();
  for (uint32_t seed = 1; seed <= 200; ++seed) {
    // Adds the seed to failure messages, since the parameter name alone doesn't tell which of the
    // 200 cuts went wrong.
    SCOPED_TRACE("seed " + std::to_string(seed));
    Random rng(seed);
    auto pieces = Shatter::cutRectangle(c.size, c.count, rng);
    ASSERT_EQ(static_cast<int>(pieces.size()), c.expected);
    float sum = 0;
    for (const auto& p : pieces) {
      std::string why;
      ASSERT_TRUE(PolygonCollider::validate(p, &why)) << why;
      ASSERT_GE(p.size(), 3u);
      ASSERT_LE(p.size(), 8u);
      const float a = Shatter::area(p);
      EXPECT_GT(a, 0) << "pieces wind counter-clockwise";
      sum += a;
      for (Vec2 v : p) {
        EXPECT_GE(v.x, -1e-5f);
        EXPECT_LE(v.x, c.size.x + 1e-5f);
        EXPECT_GE(v.y, -1e-5f);
        EXPECT_LE(v.y, c.size.y + 1e-5f);
      }
      const Vec2 m = Shatter::centroid(p);
      EXPECT_TRUE(m.x > 0 && m.x < c.size.x && m.y > 0 && m.y < c.size.y);
    }
    // The tolerance scales with the area: 4.8e-5 for the 0.4 x 1.2 bottle, 9e-4 for the 3 x 3 box.
    EXPECT_NEAR(sum, c.size.x * c.size.y, 1e-4f * c.size.x * c.size.y);
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, CutRectangle,
                         ::testing::Values(CutCase{"square_8", {1, 1}, 8, 8}, CutCase{"bottle_12", {0.4f, 1.2f}, 12, 12},
                                           CutCase{"plank_6", {4, 0.25f}, 6, 6}, CutCase{"big_box_10", {3, 3}, 10, 10},
                                           CutCase{"one_piece", {1, 1}, 1, 1}, CutCase{"zero_asked", {1, 1}, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CutRectangleLimits, ACrumbTooSmallToCutStaysWhole) {
  Random rng(3);
  auto pieces = Shatter::cutRectangle({0.01f, 0.01f}, 8, rng);
  ASSERT_EQ(pieces.size(), 1u);
  EXPECT_NEAR(Shatter::area(pieces[0]), 1e-4f, 1e-8f);
}

TEST(CutRectangleLimits, NoSizeGivesNoPieces) {
  Random rng(3);
  EXPECT_TRUE(Shatter::cutRectangle({0, 1}, 8, rng).empty());
  EXPECT_TRUE(Shatter::cutRectangle({1, -1}, 8, rng).empty());
}

TEST(CutRectangleLimits, SameSeedSamePiecesOtherSeedOtherPieces) {
  // Each cut needs its own generator, because drawing from a shared one would leave the second cut
  // at a different point in the sequence.
  Random a(42), b(42), c(43);
  auto pa = Shatter::cutRectangle({1, 2}, 9, a);
  auto pb = Shatter::cutRectangle({1, 2}, 9, b);
  auto pc = Shatter::cutRectangle({1, 2}, 9, c);
  EXPECT_EQ(pa, pb);
  EXPECT_NE(pa, pc);
}

}  // namespace
}  // namespace fragments_test
