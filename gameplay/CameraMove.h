#pragma once
// A pointer-drag tracker left on the level camera: it notes when a drag started, where the
// pointer last was, and a drag speed that builds up while the player could be aiming. Nothing
// reads it and it moves nothing; the camera is moved by the follow, zoom and home tweens only.
#include <functional>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class CameraMove : public engine::Component {
 public:
  static constexpr float kSpeedStep = 0.002f;  // per held frame
  static constexpr float kMaxSpeed = 0.1f;

  bool isDragging = false;
  float dragStartTime = 0;    // scaled game time of the latest pointer-down
  engine::Vec2 lastPosition;  // reference-screen pixels
  float dragSpeed = 0;

  // When the speed may build up. Left empty, start() fills it with the level's own test: the
  // scene's slingshot is Idle and the level phase is Playing. A scene without a slingshot never
  // builds up speed.
  std::function<bool()> aimingAllowed;

  void start() override;
  void update() override;
};
