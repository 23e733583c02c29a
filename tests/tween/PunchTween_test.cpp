/*
 * Steps a box through 1/60 s frames and watches its scale spring around the start value under a
 * punch tween. A parameterised test checks the peak, the presence or absence of a back swing and
 * the exact return for several elasticities. Two further tests measure how elasticity sizes the
 * back swing and how vibrato sets the number of swings. The punches here last 1 s, so 60 frames
 * play one out.
 */
#include "platform/tween/PunchTween.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using engine::Vec3;

struct PunchCase {
  std::string name;
  float elasticity;
  bool swingsBelowStart;
};
// GoogleTest finds this by argument-dependent lookup, so a failing case shows its name instead of
// raw bytes.
void PrintTo(const PunchCase& c, std::ostream* os) { *os << c.name; }

class Punch : public TweenWorld, public ::testing::WithParamInterface<PunchCase> {};

TEST_P(Punch, SpringsBackExactlyToTheStart) {
  const Vec3 start{1.5f, 0.75f, 1};
  const Vec3 punch{0.5f, 0.25f, 0};
  tf.setLocalScale(start);
  int calls = 0;
  tween::punchScale(tf, punch, 1, 5, GetParam().elasticity).onComplete([&] { ++calls; });
  float highest = start.x, lowest = start.x;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    Vec3 s = tf.localScale();
    highest = std::max(highest, s.x);
    lowest = std::min(lowest, s.x);
    // Both axes move together, in proportion to the punch.
    EXPECT_NEAR((s.y - start.y) * 2, s.x - start.x, 1e-5f);
    EXPECT_EQ(s.z, start.z);
  }
  EXPECT_EQ(tf.localScale(), start);
  EXPECT_EQ(calls, 1);
  EXPECT_LE(highest, start.x + punch.x + 1e-5f);
  EXPECT_GT(highest, start.x + 0.9f * punch.x);  // it does reach towards start + punch
  // For the half elastic case the dip must pass 1.5 - 0.1 * 0.5 * 0.5 = 1.475. Without elasticity
  // the comparison is exact, since the scale may not undershoot at all.
  if (GetParam().swingsBelowStart)
    EXPECT_LT(lowest, start.x - 0.1f * punch.x * GetParam().elasticity);
  else
    EXPECT_EQ(lowest, start.x);
}

INSTANTIATE_TEST_SUITE_P(Tween, Punch,
                         ::testing::Values(PunchCase{"NoElasticity", 0, false}, PunchCase{"HalfElastic", 0.5f, true},
                                           PunchCase{"FullyElastic", 1, true}),
                         [](const ::testing::TestParamInfo<PunchCase>& i) { return i.param.name; });

using PunchScale = TweenWorld;

TEST_F(PunchScale, ElasticityScalesTheBackSwing) {
  auto lowestWith = [&](float elasticity) {
    // Both measurements start from the same scale, and the 60 frames below finish one punch before
    // the next begins.
    tf.setLocalScale({1, 1, 1});
    tween::punchScale(tf, {1, 1, 0}, 1, 4, elasticity);
    float lowest = 1;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      lowest = std::min(lowest, tf.localScale().x);
    }
    return 1 - lowest;
  };
  float half = lowestWith(0.5f), full = lowestWith(1);
  EXPECT_GT(full, 0.2f);
  EXPECT_NEAR(half, full / 2, 0.05f);
}

TEST_F(PunchScale, SwingsVibratoTimesPerSecond) {
  tf.setLocalScale({1, 1, 1});
  tween::punchScale(tf, {1, 1, 0}, 1, 5, 1);
  int crossings = 0;
  float last = 0;
  for (int i = 0; i < 60; ++i) {
    frames(1);
    float d = tf.localScale().x - 1;
    // A frame exactly on the start has no side, so it is skipped and the last non-zero side is
    // kept. The final return to 1 therefore adds no tenth crossing.
    if (d != 0 && last != 0 && (d > 0) != (last > 0)) ++crossings;
    if (d != 0) last = d;
  }
  EXPECT_EQ(crossings, 9);  // five swings out and back: ten half-waves
}

}  // namespace
