#pragma once
// Two-finger pinch zoom of the level camera, and the mouse wheel for the same on the desktop.
// The orthographic size never goes below its value before the first frame (the opening view
// of the level data) nor above maxSize, which the level sets so that the widest view still ends
// inside its ground.
#include "gameplay/BirdState.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ZoomInOut : public engine::Component {
 public:
  static constexpr float kMaxSize = 10.5f;
  float maxSize = kMaxSize;

  float zoomModifierSpeed = 0.01f;
  engine::Ref<engine::Camera> mainCamera;
  float touchesPrevPosDifference = 0;
  float touchesCurPosDifference = 0;
  float zoomModifier = 0;
  float defaultSize = 0;
  // Scene data; nothing in the game writes it. With Thrown the camera keeps its zoom.
  BirdState birdState = BirdState::BeforeThrown;
  engine::Vec2 firstTouchPrevPos;
  engine::Vec2 secondTouchPrevPos;
  engine::Ref<engine::GameObject> birdToThrow;
  engine::Ref<engine::GameObject> birdWaitPosition;

  // Size change per wheel notch; a notch away from the player zooms in, as fingers moving
  // apart do.
  float wheelZoomStep = 0.5f;

  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  bool zoomAllowed() const;
  void clampSize(engine::Camera& cam) const;
};
