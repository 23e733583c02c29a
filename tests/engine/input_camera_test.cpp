// Input state as the game reads it, and the camera's coordinate conversions.
#include <gtest/gtest.h>

#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"

using namespace engine;

namespace {

// Fills in only what a pointer event needs; the other fields keep their defaults.
InputEvent pointer(InputEvent::Kind k, Vec2 at) {
  InputEvent e;
  e.kind = k;
  e.screen = at;
  return e;
}

TEST(Input, PointerDrivesTouchZeroWithMovementAndTime) {
  Context ctx;
  Input& in = ctx.input();
  // A queued event is seen by the game in the next runFrame, so each step here queues first, then
  // runs a frame, then looks.
  in.queueEvent(pointer(InputEvent::Kind::PointerDown, {100, 200}));
  ctx.runFrame(1.0f / 60);
  EXPECT_TRUE(in.pointerDown());
  EXPECT_TRUE(in.pointerHeld());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Began);

  ctx.runFrame(1.0f / 60);  // no movement
  // Down holds for the one frame of the press, while the touch itself goes on.
  EXPECT_FALSE(in.pointerDown());
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Stationary);

  in.queueEvent(pointer(InputEvent::Kind::PointerMove, {130, 190}));
  ctx.runFrame(1.0f / 60);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  // Measured from the press at (100, 200): 130 - 100 = 30 and 190 - 200 = -10.
  EXPECT_EQ(in.touch(0).deltaPosition, (Vec2{30, -10}));
  // The still frame counts too, so two frames of 1/60 add up.
  EXPECT_NEAR(in.touch(0).deltaTime, 2.0f / 60, 1e-6) << "time since the finger last moved";

  in.queueEvent(pointer(InputEvent::Kind::PointerUp, {130, 190}));
  ctx.runFrame(1.0f / 60);
  EXPECT_TRUE(in.pointerUp());
  EXPECT_FALSE(in.pointerHeld());
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
  // An ended touch stays readable for one frame, then it is gone.
  ctx.runFrame(1.0f / 60);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.pointerUp());
}

TEST(Input, RawTouchesForAPinchAndTheBackKey) {
  Context ctx;
  Input& in = ctx.input();
  InputEvent t;
  t.kind = InputEvent::Kind::Touches;
  t.touches = {{600, 300}, {700, 300}};
  in.queueEvent(t);
  ctx.runFrame(1.0f / 60);
  ASSERT_EQ(in.touchCount(), 2);
  // The new list gives positions, not movements: the second finger goes from 700 to 720, hence the
  // delta of 20 below.
  t.touches = {{590, 300}, {720, 300}};
  in.queueEvent(t);
  InputEvent back;
  back.kind = InputEvent::Kind::Back;
  in.queueEvent(back);
  ctx.runFrame(1.0f / 60);
  EXPECT_EQ(in.touch(1).deltaPosition, (Vec2{20, 0}));
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Moved);
  EXPECT_TRUE(in.backDown());
  // An empty list lifts both fingers. They are still counted in this frame, with the phase Ended.
  t.touches = {};
  in.queueEvent(t);
  ctx.runFrame(1.0f / 60);
  EXPECT_FALSE(in.backDown()) << "the back key goes down for one frame only";
  ASSERT_EQ(in.touchCount(), 2);
  EXPECT_EQ(in.touch(0).phase, TouchPhase::Ended);
}

struct CameraCase {
  const char* name;
  Vec3 world;
  Vec2 screen;
};
void PrintTo(const CameraCase& c, std::ostream* os) { *os << c.name; }
struct CameraConversions : ::testing::TestWithParam<CameraCase> {};

// The camera shows 10 units over 720 pixels, so one unit is 72 pixels, and its own position (2, 1)
// lands in the middle of the screen at (640, 360).
TEST_P(CameraConversions, WorldToScreenAndBack) {
  Context ctx;
  GameObject* go = ctx.createObject("Main Camera");
  go->setTag("MainCamera");
  go->transform().setLocalPosition({2, 1, -10});
  auto* cam = go->addComponent<Camera>();
  cam->orthographicSize = 5;  // 10 units tall, 17.78 wide
  ASSERT_EQ(Camera::main(ctx), cam);
  Vec3 s = cam->worldToScreenPoint(GetParam().world);
  EXPECT_NEAR(s.x, GetParam().screen.x, 1e-3);
  EXPECT_NEAR(s.y, GetParam().screen.y, 1e-3);
  // Only x and y are compared on the way back; the depth is not part of the check.
  Vec3 back = cam->screenToWorldPoint({GetParam().screen.x, GetParam().screen.y, 0});
  EXPECT_NEAR(back.x, GetParam().world.x, 1e-4);
  EXPECT_NEAR(back.y, GetParam().world.y, 1e-4);
  Vec3 v = cam->worldToViewportPoint(GetParam().world);
  // Viewport coordinates are fractions of the screen, so scaling them by 1280 x 720 must give the
  // same pixels.
  EXPECT_NEAR(v.x * 1280, GetParam().screen.x, 1e-3);
  EXPECT_NEAR(v.y * 720, GetParam().screen.y, 1e-3);
}

// Screen y grows upwards: the top edge, 1 + 5 = 6, is at 720. Half the width is 5 * 16 / 9 = 80 /
// 9 units, which puts the left edge at 2 - 80 / 9.
INSTANTIATE_TEST_SUITE_P(Engine, CameraConversions,
                         ::testing::Values(CameraCase{"Centre", {2, 1, 0}, {640, 360}},
                                           CameraCase{"TopEdge", {2, 6, 0}, {640, 720}},
                                           CameraCase{"BottomLeft", {2 - 80.0f / 9, -4, 0}, {0, 0}},
                                           CameraCase{"OneUnitRight", {3, 1, 0}, {640 + 72, 360}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
