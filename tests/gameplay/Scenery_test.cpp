// Scenery that keeps its screen place through zooms, and layers that scroll after the camera.
#include <gtest/gtest.h>

#include <ostream>

#include "CameraScene.h"
#include "gameplay/NoZoomMove.h"
#include "gameplay/ParallaxScroll.h"

using engine::Vec3;

namespace {

// Compares within a small tolerance, since the positions come out of float camera conversions.
void expectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

struct FixedPlaceCase {
  const char* name;
  Vec3 cameraAt;
  float size;
  Vec3 objectAt;
};
void PrintTo(const FixedPlaceCase& c, std::ostream* os) { *os << c.name; }
// Each case gives the new camera place and size, and the world position the sign must then have.
struct NoZoomMoveCase : ::testing::TestWithParam<FixedPlaceCase> {};

// The sign stands 4 right of and 2 above the camera at size 5.
TEST_P(NoZoomMoveCase, KeepsTheScreenPlaceOnlyThroughZoomChanges) {
  const FixedPlaceCase& c = GetParam();
  CameraScene s({0, 0, -10}, 5);
  engine::GameObject* sign = s.object("sign", {4, 2, 0});
  auto* fixed = s.add<NoZoomMove>(sign);
  // The first frame lets the component record the opening size before the camera is changed.
  s.frames();
  Vec3 screenBefore = s.camera->worldToScreenPoint(sign->transform().position());
  EXPECT_EQ(fixed->orthoOrg, 5.0f);

  s.cameraObject->transform().setPosition(c.cameraAt);
  s.camera->orthographicSize = c.size;
  // The second frame checks that the correction is made once per zoom change and does not build
  // up.
  s.frames(2);
  expectNear(sign->transform().position(), c.objectAt);
  // With the size unchanged the sign keeps its world place, so a camera move alone does shift it
  // on the screen and this check would not hold.
  if (c.size != 5) expectNear(s.camera->worldToScreenPoint(sign->transform().position()), screenBefore);
}

// The expected place is the new camera position plus the opening offset (4, 2) times the size
// ratio. At size 7.5 that is 1.5 times, or (6, 3). With the camera at (3, 1) and size 10 it is (3,
// 1) + (8, 4) = (11, 5), so the offset is the one from before the camera moved.
INSTANTIATE_TEST_SUITE_P(Gameplay, NoZoomMoveCase,
                         ::testing::Values(FixedPlaceCase{"ZoomOut", {0, 0, -10}, 7.5f, {6, 3, 0}},
                                           FixedPlaceCase{"ZoomIn", {0, 0, -10}, 2.5f, {2, 1, 0}},
                                           FixedPlaceCase{"CameraMoveAlone", {3, 0, -10}, 5, {4, 2, 0}},
                                           FixedPlaceCase{"CameraMoveAndZoom", {3, 1, -10}, 10, {11, 5, 0}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ParallaxCase {
  const char* name;
  float factor;
  float objectX;  // after the camera moved 6 to the right, from 10
};
void PrintTo(const ParallaxCase& c, std::ostream* os) { *os << c.name; }
struct Parallax : ::testing::TestWithParam<ParallaxCase> {};

TEST_P(Parallax, MovesByTheCameraMovementOverTheFactor) {
  CameraScene s({1, 0, -10});
  engine::GameObject* hills = s.object("hills", {10, -3, 5});
  s.add<ParallaxScroll>(hills, [&](ParallaxScroll& p) { p.parallaxFactor = GetParam().factor; });
  s.frames();
  for (int i = 1; i <= 6; ++i) {  // a follow: one unit right and a little up per frame
    // The camera also climbs to y = 3, which gives the check on the unchanged y something to
    // catch.
    s.cameraObject->transform().setPosition({1.0f + i, 0.5f * i, -10});
    s.frames();
  }
  Vec3 p = hills->transform().position();
  EXPECT_NEAR(p.x, GetParam().objectX, 1e-5);
  EXPECT_EQ(p.y, -3.0f) << "only x scrolls";
  EXPECT_EQ(p.z, 5.0f);
  s.frames(3);
  EXPECT_NEAR(hills->transform().position().x, GetParam().objectX, 1e-5) << "a still camera, a still layer";
}

// Each result is 10 + 6 / factor: 16, 13, 11, and 8 for the factor -3, which scrolls against the
// camera.
INSTANTIATE_TEST_SUITE_P(Gameplay, Parallax,
                         ::testing::Values(ParallaxCase{"WithTheCamera", 1, 16}, ParallaxCase{"Half", 2, 13},
                                           ParallaxCase{"Far", 6, 11}, ParallaxCase{"Reversed", -3, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
