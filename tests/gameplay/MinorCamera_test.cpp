// The camera components no level relies on: the drag tracker, the empty pan component, and the
// orbiting camera with its touch pad.
#include <gtest/gtest.h>

#include <ostream>

#include "CameraScene.h"
#include "gameplay/AdCamera.h"
#include "gameplay/CameraMove.h"
#include "gameplay/GameManager.h"
#include "gameplay/PanMove.h"
#include "gameplay/SimpleTouchPad.h"
#include "gameplay/SlingShot.h"

using engine::InputEvent;
using engine::Vec2;
using engine::Vec3;

namespace {

// Where the drag tracker learns whether the player could be aiming.
enum class Aiming { WiredYes, Level, LevelWithoutSlingshot };

// One run of the drag test. The sling state is used only when the source is Level; the other two
// sources put no slingshot in the scene.
struct DragCase {
  const char* name;
  Aiming source;
  SlingshotState sling;
  GameState phase;
  int heldFrames;
  float speed;
};
void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
struct CameraMoveDrag : ::testing::TestWithParam<DragCase> {
  // The phase is a static that outlives the scene, so it is put back here; otherwise the Playing
  // set by one case would still hold in the next test of the same process.
  void TearDown() override { GameManager::gameState = GameState::Start; }
};

TEST_P(CameraMoveDrag, RecordsTheDragAndBuildsSpeedOnlyWhileAiming) {
  const DragCase& c = GetParam();
  CameraScene s({4, 0, -10});
  if (c.source == Aiming::Level) {
    // Switched off so that it does not take the drag as a grab of its ball.
    auto* sling = s.add<SlingShot>(s.object("slingshot", {0, 0, 0}));
    sling->setEnabled(false);
    sling->slingShootState = c.sling;
  }
  GameManager::gameState = c.phase;
  auto* move = s.add<CameraMove>(s.cameraObject, [&](CameraMove& m) {
    if (c.source == Aiming::WiredYes) m.aimingAllowed = [] { return true; };
  });
  // Two idle frames put the press into the third one, which is why the drag is expected to start
  // at 3/60 s.
  s.frames(2);
  s.pointer(InputEvent::Kind::PointerDown, {300, 200});
  s.frames();  // held from the frame it went down
  EXPECT_TRUE(move->isDragging);
  EXPECT_NEAR(move->dragStartTime, 3.0f / 60, 1e-6);
  // The frame of the press counts as the first held frame, so the loop starts at 1: ten held
  // frames are one press and nine moves, ending at x = 309.
  for (int i = 1; i < c.heldFrames; ++i) {
    s.pointer(InputEvent::Kind::PointerMove, {300.0f + i, 200});
    s.frames();
  }
  EXPECT_NEAR(move->dragSpeed, c.speed, 1e-5);
  EXPECT_EQ(move->lastPosition, (Vec2{300.0f + c.heldFrames - 1, 200}));
  // The release lies far from the last drag point, so a speed or a camera that reacted to that
  // jump would show below.
  s.pointer(InputEvent::Kind::PointerUp, {0, 0});
  s.frames(3);
  EXPECT_FALSE(move->isDragging);
  EXPECT_NEAR(move->dragSpeed, c.speed, 1e-5) << "kept after the drag; nothing reads it";
  EXPECT_EQ(s.cameraPosition(), (Vec3{4, 0, -10})) << "moves nothing";
}

constexpr auto kIdle = SlingshotState::Idle;
constexpr auto kPlaying = GameState::Playing;
// Ten held frames give 0.02; at that rate 80 frames would give 0.16, so 0.1 shows the cap. The
// wired check builds the same 0.02 even in the Start phase and without a slingshot, because its
// answer stands in for both.
INSTANTIATE_TEST_SUITE_P(
    Gameplay, CameraMoveDrag,
    ::testing::Values(DragCase{"SlingshotIdleWhilePlaying", Aiming::Level, kIdle, kPlaying, 10, 0.02f},
                      DragCase{"LongDragCapped", Aiming::Level, kIdle, kPlaying, 80, 0.1f},
                      DragCase{"BallFlying", Aiming::Level, SlingshotState::BirdFlying, kPlaying, 10, 0},
                      DragCase{"BallOnItsWay", Aiming::Level, kIdle, GameState::BirdMovingToSlingshot, 10, 0},
                      DragCase{"NoSlingshot", Aiming::LevelWithoutSlingshot, kIdle, kPlaying, 10, 0},
                      DragCase{"WiredCheck", Aiming::WiredYes, kIdle, GameState::Start, 10, 0.02f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PanMove, LeavesTheCameraAlone) {
  CameraScene s({4, 1, -10});
  s.add<PanMove>(s.cameraObject);
  s.pointer(InputEvent::Kind::PointerDown, {600, 300});
  s.frames();
  s.pointer(InputEvent::Kind::PointerMove, {200, 100});
  s.frames(2);
  EXPECT_EQ(s.cameraPosition(), (Vec3{4, 1, -10}));
  EXPECT_EQ(s.camera->orthographicSize, 5.0f);
}

// Members are initialised in the order they are declared, so the object must stay above the pad
// that is added to it.
struct TouchPadScene : CameraScene {
  engine::GameObject* padObject = object("touchPad", {0, 0, 0});
  SimpleTouchPad* pad = add<SimpleTouchPad>(padObject, [](SimpleTouchPad& p) {
    p.touchZone = {0, 0, 300, 300};
    p.smoothing = 0.5f;
  });
  // Every move gets its own frame, so the pad sees a steady 20 pixels per frame. Long drags leave
  // the zone (move 11 from x = 100 is at 320) and must still count.
  void dragRight(Vec2 from, int moves) {
    pointer(InputEvent::Kind::PointerDown, from);
    frames();
    for (int i = 1; i <= moves; ++i) {
      pointer(InputEvent::Kind::PointerMove, {from.x + 20.0f * i, from.y});
      frames();
    }
  }
};

TEST(SimpleTouchPad, GivesASmoothedDirectionForADragStartedOnThePad) {
  TouchPadScene s;
  s.dragRight({100, 100}, 1);
  EXPECT_NEAR(s.pad->GetDirection().x, 0.5f, 1e-6) << "half way to full speed in one frame";
  s.pointer(InputEvent::Kind::PointerMove, {160, 100});
  s.frames();
  // The smoothing is a fixed step of 0.5 per frame: 0.5, then 1. Closing half of the remaining gap
  // would give 0.75 here.
  EXPECT_NEAR(s.pad->GetDirection().x, 1.0f, 1e-6);
  EXPECT_NEAR(s.pad->GetDirection().y, 0.0f, 1e-6);
  s.pointer(InputEvent::Kind::PointerUp, {160, 100});
  s.frames();
  // Letting go drops the direction to zero at once, with no easing back.
  EXPECT_EQ(s.pad->GetDirection(), (Vec2{}));
  EXPECT_FALSE(s.pad->isTouched());

  s.dragRight({800, 100}, 3);  // starts off the pad
  EXPECT_FALSE(s.pad->isTouched());
  EXPECT_EQ(s.pad->GetDirection(), (Vec2{}));
}

TEST(AdCamera, CirclesItsTargetAsThePadIsDragged) {
  TouchPadScene s;
  engine::GameObject* target = s.object("target", {2, 1, 0});
  auto* orbit = s.add<AdCamera>(s.cameraObject, [&](AdCamera& a) {
    a.target = &target->transform();
    a.touchPad = s.pad;
    a.distance = 10;
    a.turnSpeed = 90;
  });
  s.frames();
  // At angle 0 the camera sits 10 units to the right of the target at (2, 1) and keeps its own z.
  EXPECT_EQ(s.cameraPosition(), (Vec3{12, 1, -10}));

  s.dragRight({100, 100}, 61);  // half speed for a frame, then a second at full speed
  // 60.5 full-speed frames at 90 degrees a second make 90.75 degrees. The sum holds only if the
  // orbit uses the pad's direction in the frame it is made; one frame of lag would give 89.25.
  EXPECT_NEAR(orbit->angle, (0.5f + 60) * 90 / 60, 1e-3);
  Vec3 p = s.cameraPosition();
  EXPECT_NEAR(Vec2::distance(p.xy(), {2, 1}), 10, 1e-4);
  EXPECT_GT(p.y, 1) << "a drag to the right turns counter-clockwise";
  EXPECT_EQ(p.z, -10);

  // The pointer is still down from the drag above, so the pad goes on taking moves and only the
  // lost target can stop the angle.
  s.ctx.destroy(target);
  s.frames(2);
  float held = orbit->angle;
  s.pointer(InputEvent::Kind::PointerMove, {2000, 100});
  s.frames();
  EXPECT_EQ(orbit->angle, held) << "no target, no orbit";
}

}  // namespace
