// The start zoom widens the opening view once, a moment after the level starts, and the pinch
// zoom may still come back to the unwidened view.
#include "gameplay/Reset.h"

#include <gtest/gtest.h>

#include "CameraScene.h"
#include "gameplay/ZoomInOut.h"

namespace {

TEST(StartZoom, WidensByEightTenthsOnceAfterAHundredthOfASecond) {
  CameraScene s({0, 0, -10}, 5);
  auto* reset = s.add<Reset>(s.cameraObject);
  s.frames();  // starts at t = 1/60; the call is due at 1/60 + 0.01
  EXPECT_EQ(s.camera->orthographicSize, 5.0f);
  EXPECT_EQ(reset->defaultSize, 5.0f);
  s.frames();
  EXPECT_NEAR(s.camera->orthographicSize, 5.8f, 1e-6);
  s.frames(30);
  EXPECT_NEAR(s.camera->orthographicSize, 5.8f, 1e-6);
}

TEST(StartZoom, WaitsForTheClockWhenTheLevelOpensPaused) {
  CameraScene s({0, 0, -10}, 5);
  s.add<Reset>(s.cameraObject);
  s.ctx.setTimeScale(0);
  s.frames(10);
  EXPECT_EQ(s.camera->orthographicSize, 5.0f);
  s.ctx.setTimeScale(1);
  s.frames();
  EXPECT_NEAR(s.camera->orthographicSize, 5.8f, 1e-6);
}

TEST(StartZoom, ThePinchMayZoomBackInToTheUnwidenedView) {
  CameraScene s({0, 0, -10}, 5);
  s.add<ZoomInOut>(s.cameraObject);
  s.add<Reset>(s.cameraObject);
  s.frames(2);
  ASSERT_NEAR(s.camera->orthographicSize, 5.8f, 1e-6);
  s.wheel(1);
  s.frames();
  EXPECT_NEAR(s.camera->orthographicSize, 5.3f, 1e-6);
  s.wheel(5);
  s.frames();
  EXPECT_EQ(s.camera->orthographicSize, 5.0f);
}

}  // namespace
