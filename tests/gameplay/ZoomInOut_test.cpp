// Pinch and wheel zoom of the level camera: direction, amount, bounds and when they hold still.
#include "gameplay/ZoomInOut.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "CameraScene.h"

using engine::Vec2;

namespace {

// A camera whose opening size of 5 is the lower bound, zoomed out to 7 before each case.
struct ZoomScene : CameraScene {
  // The member initializer runs before the constructor body, so the component is already on the
  // camera when the first frame runs.
  ZoomInOut* zoom = add<ZoomInOut>(cameraObject);
  ZoomScene() {
    frames();  // takes the lower bound
    // Set only after that frame: 5 is already kept as the lower bound, and 7 leaves room to zoom
    // both ways. Set earlier, 7 would become the bound.
    camera->orthographicSize = 7;
  }
  // One frame with the two fingers at `from`, then one with them at `to`.
  void pinch(std::vector<Vec2> from, std::vector<Vec2> to, float dt = 1.0f / 60) {
    // A zoom needs movement between two frames, so the first frame only puts the fingers down.
    // `dt` applies to the second frame alone, the one that carries the movement.
    touches(std::move(from));
    frames();
    touches(std::move(to));
    frames(1, dt);
  }
  // Fingers keep moving together (or apart) by `step` pixels each, once per frame.
  void pinchFor(int n, float step) {
    std::vector<Vec2> f = {{100, 360}, {1180, 360}};
    touches(f);
    frames();
    for (int i = 0; i < n; ++i) {
      // A positive step closes the gap by twice its length. The fingers start 1080 pixels apart,
      // so 40 steps of 10 leave 280 and they never cross, which would turn the pinch round.
      f[0].x += step;
      f[1].x -= step;
      touches(f);
      frames();
    }
  }
};

struct PinchCase {
  const char* name;
  std::vector<Vec2> from, to;
  float speed;
  float size;  // after the pinch, from 7
};
// GoogleTest finds this overload by the type's namespace and prints the row's name in place of its
// raw bytes.
void PrintTo(const PinchCase& c, std::ostream* os) { *os << c.name; }
struct Pinch : ::testing::TestWithParam<PinchCase> {};

TEST_P(Pinch, ChangesTheSizeByTheFingersRelativeMovement) {
  const PinchCase& c = GetParam();
  ZoomScene s;
  s.zoom->zoomModifierSpeed = c.speed;
  s.pinch(c.from, c.to);
  EXPECT_NEAR(s.camera->orthographicSize, c.size, 1e-5);
}

// Sizes follow the length of the difference between the two finger movements, times the speed.
// Closing by 10 pixels each gives 20 * 0.01 = 0.2, so 7.2. In DiagonalApart the difference is (6,
// 8), length 10, so 6.9; the change in distance, about 9.906, would give 6.90094 and miss the
// tolerance. Equal movements cancel out.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, Pinch,
    ::testing::Values(
        PinchCase{"CloserZoomsOut", {{600, 360}, {700, 360}}, {{610, 360}, {690, 360}}, 0.01f, 7.2f},
        PinchCase{"ApartZoomsIn", {{600, 360}, {700, 360}}, {{590, 360}, {710, 360}}, 0.01f, 6.8f},
        PinchCase{"DiagonalApart", {{600, 300}, {700, 400}}, {{597, 296}, {703, 404}}, 0.01f, 6.9f},
        PinchCase{"OneFingerStillOtherApart", {{600, 360}, {700, 360}}, {{600, 360}, {750, 360}}, 0.01f, 6.5f},
        PinchCase{"FasterModifier", {{600, 360}, {700, 360}}, {{610, 360}, {690, 360}}, 0.05f, 8.0f},
        PinchCase{"BothFingersPanSameWay", {{600, 360}, {700, 360}}, {{620, 370}, {720, 370}}, 0.01f, 7.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PinchBounds, StopsAtTheOpeningSizeAndAtTenAndAHalf) {
  ZoomScene s;
  // Going from 7 to 10.5 takes 3.5 / 0.2 = 17.5 frames, and the way back to 5 takes 27.5, so 40
  // frames press on against each bound. The exact comparisons need the size to be set to the bound
  // itself.
  s.pinchFor(40, 10);  // together: 0.2 per frame out
  EXPECT_EQ(s.camera->orthographicSize, ZoomInOut::kMaxSize);
  s.pinchFor(40, -10);  // apart
  EXPECT_EQ(s.camera->orthographicSize, 5.0f) << "never closer than the level opened with";
}

struct FingerCountCase {
  const char* name;
  std::vector<Vec2> from, to;
};
void PrintTo(const FingerCountCase& c, std::ostream* os) { *os << c.name; }
struct PinchFingerCount : ::testing::TestWithParam<FingerCountCase> {};

// In ThreeFingers the first two fingers move from 100 to 200 pixels apart, so code that merely
// ignored the third would zoom in by 1.
TEST_P(PinchFingerCount, OnlyTwoFingersZoom) {
  ZoomScene s;
  s.pinch(GetParam().from, GetParam().to);
  EXPECT_EQ(s.camera->orthographicSize, 7.0f);
}

INSTANTIATE_TEST_SUITE_P(Gameplay, PinchFingerCount,
                         ::testing::Values(FingerCountCase{"OneFinger", {{600, 360}}, {{500, 360}}},
                                           FingerCountCase{"ThreeFingers",
                                                           {{600, 360}, {700, 360}, {650, 200}},
                                                           {{550, 360}, {750, 360}, {650, 200}}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PinchSteps, EachPhysicsStepOfAFrameAppliesTheFrameMovementAgain) {
  ZoomScene s;
  // Each step adds the same 0.2, so two steps give 7.4. The wheel differs: it counts once however
  // many steps a frame has.
  s.pinch({{600, 360}, {700, 360}}, {{610, 360}, {690, 360}}, 2.0f / 60);  // a slow frame: two steps
  EXPECT_NEAR(s.camera->orthographicSize, 7.4f, 1e-5);

  ZoomScene paused;
  // Time stops only after the constructor has run its frame, so the bound is taken as usual and
  // just the pinch is paused.
  paused.ctx.setTimeScale(0);
  paused.pinch({{600, 360}, {700, 360}}, {{610, 360}, {690, 360}});
  EXPECT_EQ(paused.camera->orthographicSize, 7.0f) << "no physics step, no zoom";
}

TEST(PinchWhileThrown, HoldsStill) {
  ZoomScene s;
  // Without this state the pinch alone would give 7.2 and the notch would take off another 0.5, so
  // both inputs have to be held back.
  s.zoom->birdState = BirdState::Thrown;
  s.pinch({{600, 360}, {700, 360}}, {{610, 360}, {690, 360}});
  s.wheel(1);
  s.frames();
  EXPECT_EQ(s.camera->orthographicSize, 7.0f);
}

struct WheelCase {
  const char* name;
  float startSize;
  float notches;
  float size;
};
void PrintTo(const WheelCase& c, std::ostream* os) { *os << c.name; }
struct Wheel : ::testing::TestWithParam<WheelCase> {};

TEST_P(Wheel, ZoomsLikeAPinchWithinTheSameBounds) {
  const WheelCase& c = GetParam();
  ZoomScene s;
  // Replaces the 7 from the scene but leaves the lower bound at 5, since that was taken earlier.
  s.camera->orthographicSize = c.startSize;
  s.wheel(c.notches);
  s.frames();
  EXPECT_NEAR(s.camera->orthographicSize, c.size, 1e-5);
  s.frames();
  EXPECT_NEAR(s.camera->orthographicSize, c.size, 1e-5) << "a notch counts once";
}

// One notch is worth 0.5, and positive notches zoom in. From 5.2 one notch would reach 4.7 and
// stops at 5; from 7, thirty notches out would reach 22 and stop at 10.5.
INSTANTIATE_TEST_SUITE_P(Gameplay, Wheel,
                         ::testing::Values(WheelCase{"AwayZoomsIn", 7, 1, 6.5f},
                                           WheelCase{"TowardZoomsOut", 7, -1, 7.5f}, WheelCase{"TwoNotches", 7, 2, 6},
                                           WheelCase{"InStopsAtOpeningSize", 5.2f, 1, 5},
                                           WheelCase{"OutStopsAtTenAndAHalf", 10.3f, -1, 10.5f},
                                           WheelCase{"FarOutStopsAtTenAndAHalf", 7, -30, 10.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(WheelTiming, OnceInAFrameOfTwoStepsAndNeverWhilePaused) {
  ZoomScene s;
  s.wheel(1);
  // If the notch were applied in each physics step, this frame would end at 6 instead of 6.5.
  s.frames(1, 2.0f / 60);
  EXPECT_NEAR(s.camera->orthographicSize, 6.5f, 1e-5);

  // The wheel needs its own check here: a pinch stops because no physics step runs, but the wheel
  // is not counted per step.
  s.ctx.setTimeScale(0);
  s.wheel(1);
  s.frames();
  EXPECT_NEAR(s.camera->orthographicSize, 6.5f, 1e-5) << "behind the pause panel the view keeps still";
}

}  // namespace
