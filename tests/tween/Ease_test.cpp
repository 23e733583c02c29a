/*
 * Checks the easing curves as plain functions of time, with no tween running. General properties
 * (exact ends, no jumps, symmetry of the in-out curves) run over lists built from the enum, so
 * they need no table of values. A short table then pins individual curves to known numbers, and a
 * last group checks which sampled curves may leave the range 0 to 1.
 */
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

namespace {

using tween::Ease;
using tween::evaluate;

std::vector<Ease> allEases() {
  std::vector<Ease> all;
  // Relies on the enum being contiguous with Linear first and InOutBounce last; an ease added
  // outside that span would go untested.
  for (int i = static_cast<int>(Ease::Linear); i <= static_cast<int>(Ease::InOutBounce); ++i)
    all.push_back(static_cast<Ease>(i));
  return all;
}

class EveryEase : public ::testing::TestWithParam<Ease> {};

TEST_P(EveryEase, EndsAreExact) {
  EXPECT_EQ(evaluate(GetParam(), 0.0f), 0.0f);
  EXPECT_EQ(evaluate(GetParam(), 1.0f), 1.0f);
  // Out-of-range time is clamped, so a late frame never pushes a value past its end.
  EXPECT_EQ(evaluate(GetParam(), -0.5f), 0.0f);
  EXPECT_EQ(evaluate(GetParam(), 1.5f), 1.0f);
}

TEST_P(EveryEase, NearTheEndsIsNearTheEnds) {
  // Catches a curve with a jump at either end (a wrong branch constant). Circ is steep there.
  EXPECT_NEAR(evaluate(GetParam(), 1e-6f), 0.0f, 0.01f);
  // The tolerance leaves room for steep ends: InCirc is 1 - sqrt(1 - t*t), which a millionth
  // before the end is still only about 0.9986.
  EXPECT_NEAR(evaluate(GetParam(), 1 - 1e-6f), 1.0f, 0.01f);
}

std::vector<Ease> inOutEases() {
  std::vector<Ease> out;
  for (Ease e : allEases())
    if (std::string(tween::name(e)).rfind("InOut", 0) == 0) out.push_back(e);
  return out;
}

class InOutEase : public ::testing::TestWithParam<Ease> {};

// The second half must mirror the first: InOutQuart gives 0.03125 at 0.25, so it has to give
// 0.96875 at 0.75.
TEST_P(InOutEase, IsPointSymmetric) {
  for (float t = 0.05f; t < 0.5f; t += 0.05f)
    EXPECT_NEAR(evaluate(GetParam(), t) + evaluate(GetParam(), 1 - t), 1.0f, 1e-5f) << "t=" << t;
  EXPECT_NEAR(evaluate(GetParam(), 0.5f), 0.5f, 1e-5f);
}

TEST_P(EveryEase, ContinuousAcrossItsBranches) {
  // Piecewise curves (bounce, in-out halves) must not jump between pieces.
  float prev = evaluate(GetParam(), 0);
  for (int i = 1; i <= 2000; ++i) {
    float v = evaluate(GetParam(), static_cast<float>(i) / 2000);
    // Steps are 0.0005 apart, so the limit allows a slope of up to 100 and still catches a jump of
    // 0.05 or more.
    EXPECT_LT(std::abs(v - prev), 0.05f) << tween::name(GetParam()) << " jumps at t=" << i / 2000.0f;
    prev = v;
  }
}

// Google Test puts this in the test's name, so it must be unique and hold only letters, digits and
// underscores.
std::string easeName(const ::testing::TestParamInfo<Ease>& info) { return tween::name(info.param); }

INSTANTIATE_TEST_SUITE_P(Ease, EveryEase, ::testing::ValuesIn(allEases()), easeName);
INSTANTIATE_TEST_SUITE_P(Ease, InOutEase, ::testing::ValuesIn(inOutEases()), easeName);

struct Midpoint {
  Ease ease;
  float t;
  float expected;
};
void PrintTo(const Midpoint& m, std::ostream* os) { *os << tween::name(m.ease) << "(" << m.t << ")"; }

class KnownValues : public ::testing::TestWithParam<Midpoint> {};

TEST_P(KnownValues, MatchTheClassicCurves) {
  const Midpoint& m = GetParam();
  EXPECT_NEAR(evaluate(m.ease, m.t), m.expected, 1e-4f);
}

// Some rows are mirror pairs, since In(t) = 1 - Out(1 - t): OutBounce and InBounce at 0.5 add up
// to 1, as do OutBack and InBack. OutBounce has two rows because 0.2 and 0.5 fall on different
// pieces of the curve.
INSTANTIATE_TEST_SUITE_P(
    Ease, KnownValues,
    ::testing::Values(Midpoint{Ease::Linear, 0.3f, 0.3f}, Midpoint{Ease::OutQuad, 0.5f, 0.75f},
                      Midpoint{Ease::InQuad, 0.5f, 0.25f}, Midpoint{Ease::InCubic, 0.5f, 0.125f},
                      Midpoint{Ease::OutCubic, 0.5f, 0.875f}, Midpoint{Ease::InOutQuart, 0.25f, 0.03125f},
                      Midpoint{Ease::InQuint, 0.5f, 0.03125f}, Midpoint{Ease::InSine, 0.5f, 0.2928932f},
                      Midpoint{Ease::OutExpo, 0.5f, 0.96875f}, Midpoint{Ease::InCirc, 0.6f, 0.2f},
                      Midpoint{Ease::OutBounce, 0.5f, 0.765625f}, Midpoint{Ease::OutBounce, 0.2f, 0.3025f},
                      Midpoint{Ease::InBounce, 0.5f, 0.234375f}, Midpoint{Ease::OutBack, 0.5f, 1.0876975f},
                      Midpoint{Ease::InBack, 0.5f, -0.0876975f}, Midpoint{Ease::OutElastic, 0.1f, 1.25f}));

TEST(Ease, BackAndElasticLeaveTheRange) {
  auto extremes = [](Ease e) {
    // Both start at 0, so a low of exactly 0 means that no sample fell below it.
    float lo = 0, hi = 0;
    for (int i = 0; i <= 1000; ++i) {
      float v = evaluate(e, i / 1000.0f);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
    }
    return std::pair{lo, hi};
  };
  EXPECT_GT(extremes(Ease::OutBack).second, 1.09f);  // the 1.70158 overshoot peaks near 10 %
  EXPECT_LT(extremes(Ease::OutBack).second, 1.11f);
  EXPECT_LT(extremes(Ease::InBack).first, -0.09f);
  EXPECT_GT(extremes(Ease::OutElastic).second, 1.1f);
  EXPECT_LT(extremes(Ease::InOutBack).first, 0.0f);
  EXPECT_GT(extremes(Ease::InOutBack).second, 1.0f);
  // The polynomial and sine curves stay inside.
  EXPECT_EQ(extremes(Ease::OutQuad).first, 0.0f);
  EXPECT_LE(extremes(Ease::OutQuad).second, 1.0f);
}

TEST(Ease, DefaultIsOutQuad) { EXPECT_EQ(tween::kDefaultEase, Ease::OutQuad); }

}  // namespace
