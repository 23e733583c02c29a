/*
 * Records a box's offset from its start frame by frame while a position shake runs, then checks
 * the shape of the recorded path. The tests cover the exact return, the strength limit per axis,
 * snapping to whole units, fading, the number of shakes and the spread of directions. Another test
 * replays shakes in separate contexts to show that the random seed alone decides the path. A test
 * that uses the recorder has to place the box at the fixture's start value first, because offsets
 * are measured from there.
 */
#include "platform/tween/ShakeTween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using engine::Vec3;

class ShakeWorld : public TweenWorld {
 protected:
  // Entry i holds the offset after i + 1 frames, so path[0] is already one step into the shake.
  std::vector<Vec3> run(int frameCount) {
    std::vector<Vec3> out;
    for (int i = 0; i < frameCount; ++i) {
      frames(1);
      out.push_back(tf.localPosition() - start);
    }
    return out;
  }
  // These values are exact in binary, so subtracting the start from an unmoved axis gives exactly
  // 0.
  Vec3 start{2.5f, -1.25f, 3};
};

TEST_F(ShakeWorld, EndsExactlyAtItsStartAndKeepsZ) {
  tf.setLocalPosition(start);
  int calls = 0;
  tween::shakePosition(tf, 1, Vec3{0.5f, 0.2f, 0}).onComplete([&] { ++calls; });
  std::vector<Vec3> path = run(60);
  EXPECT_EQ(tf.localPosition(), start);
  EXPECT_EQ(calls, 1);
  bool moved = false;
  for (const Vec3& d : path) {
    EXPECT_EQ(d.z, 0.0f);
    moved = moved || d.x != 0 || d.y != 0;
  }
  EXPECT_TRUE(moved);
}

TEST_F(ShakeWorld, StaysWithinItsStrengthAndUsesIt) {
  tf.setLocalPosition(start);
  // After the strength come vibrato, randomness, snapping and fade-out. Fading is off so that the
  // full strength stays in reach for the whole 2 s.
  tween::shakePosition(tf, 2, Vec3{0.5f, 0.2f, 0}, 10, 90, false, false);
  float mostX = 0, mostY = 0;
  for (const Vec3& d : run(120)) {
    EXPECT_LE(std::abs(d.x), 0.5f + 1e-5f);
    EXPECT_LE(std::abs(d.y), 0.2f + 1e-5f);
    mostX = std::max(mostX, std::abs(d.x));
    mostY = std::max(mostY, std::abs(d.y));
  }
  EXPECT_GT(mostX, 0.3f);
  EXPECT_GT(mostY, 0.12f);
}

std::vector<Vec3> shakeWithSeed(uint32_t seed) {
  // A context of its own gives each run a fresh generator, so nothing drawn by an earlier run can
  // shift the sequence.
  engine::Context ctx;
  ctx.random().seed(seed);
  engine::Transform& t = ctx.createObject("cam")->transform();
  tween::shakePosition(t, 0.5f, 1.0f);
  std::vector<Vec3> out;
  for (int i = 0; i < 30; ++i) {
    ctx.runFrame(1.0f / 60);
    out.push_back(t.localPosition());
  }
  return out;
}

TEST(ShakeSeed, SameSeedSameShakeOtherSeedOtherShake) {
  EXPECT_EQ(shakeWithSeed(7), shakeWithSeed(7));
  EXPECT_NE(shakeWithSeed(7), shakeWithSeed(8));
}

TEST_F(ShakeWorld, SnappingGivesWholeUnits) {
  start = {3, -2, 0};
  tf.setLocalPosition(start);
  tween::shakePosition(tf, 1, 3.0f, 10, 90, true);
  bool moved = false;
  for (const Vec3& d : run(60)) {
    EXPECT_EQ(d.x, std::round(d.x));
    EXPECT_EQ(d.y, std::round(d.y));
    moved = moved || d.x != 0 || d.y != 0;
  }
  EXPECT_TRUE(moved);
  EXPECT_EQ(tf.localPosition(), start);
}

// The range is half-open, from <= i < to, and an empty range gives 0. Only x and y count.
float largestOffset(const std::vector<Vec3>& path, size_t from, size_t to) {
  float most = 0;
  for (size_t i = from; i < to; ++i) most = std::max(most, path[i].xy().length());
  return most;
}

TEST_F(ShakeWorld, FadeOutShrinksTheAmplitude) {
  tf.setLocalPosition(start);
  tween::shakePosition(tf, 2, 1.0f, 10, 90, false, true);
  std::vector<Vec3> fading = run(120);
  // Each window is 30 frames, the last and the first half second of the 2 s shake.
  EXPECT_LT(largestOffset(fading, 90, 120), 0.5f * largestOffset(fading, 0, 30));

  tween::shakePosition(tf, 2, 1.0f, 10, 90, false, false);
  std::vector<Vec3> steady = run(120);
  EXPECT_GT(largestOffset(steady, 90, 120), 0.8f * largestOffset(steady, 0, 30));
}

TEST_F(ShakeWorld, VibratoIsShakesPerSecondAndNoRandomnessIsOneLine) {
  tf.setLocalPosition(start);
  tween::shakePosition(tf, 1, 1.0f, 6, 0, false, false);
  std::vector<Vec3> path = run(60);
  // With no randomness every shake point lies on one line through the start, alternating sides.
  engine::Vec2 axis = path[2].xy().normalized();
  int sideChanges = 0;
  float lastSide = 0;
  for (const Vec3& d : path) {
    // The 2D cross product with a unit axis is the distance from the line, and the dot product
    // below is the signed distance along it.
    float across = axis.x * d.y - axis.y * d.x;
    EXPECT_NEAR(across, 0.0f, 1e-4f);
    float along = engine::Vec2::dot(axis, d.xy());
    // Samples this close to the start have no reliable side, so they must not count as a change.
    if (std::abs(along) < 1e-4f) continue;
    float side = along > 0 ? 1.0f : -1.0f;
    if (lastSide != 0 && side != lastSide) ++sideChanges;
    lastSide = side;
  }
  EXPECT_EQ(sideChanges, 5);  // six shakes, back and forth
}

TEST_F(ShakeWorld, RandomnessTurnsTheDirection) {
  tf.setLocalPosition(start);
  tween::shakePosition(tf, 1, 1.0f, 10, 180, false, false);
  std::vector<Vec3> path = run(60);
  // An early offset fixes the reference line. A shake that kept to one line would leave mostAcross
  // near 0.
  engine::Vec2 axis = path[1].xy().normalized();
  float mostAcross = 0;
  for (const Vec3& d : path) mostAcross = std::max(mostAcross, std::abs(axis.x * d.y - axis.y * d.x));
  EXPECT_GT(mostAcross, 0.2f);
}

}  // namespace
