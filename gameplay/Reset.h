#pragma once
// The start zoom: shortly after a level starts, the view widens by `widening` (kWidening unless
// the level says otherwise) so the player sees a little more of the layout than the level data
// frame. The remaining fields mirror the pinch zoom's, which this camera once shared; the start
// zoom reads none of them.
#include <span>

#include "gameplay/BirdState.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class Reset : public engine::Component {
 public:
  static constexpr float kWidening = 0.8f;
  static constexpr float kDelay = 0.01f;

  float widening = kWidening;

  engine::Ref<engine::Camera> mainCamera;
  float defaultSize = 0;

  float zoomModifierSpeed = 0.01f;
  float touchesPrevPosDifference = 0;
  float touchesCurPosDifference = 0;
  float zoomModifier = 0;
  BirdState birdState = BirdState::BeforeThrown;
  engine::Vec2 firstTouchPrevPos;
  engine::Vec2 secondTouchPrevPos;
  engine::Ref<engine::GameObject> birdToThrow;
  engine::Ref<engine::GameObject> birdWaitPosition;
  // The object carrying the slingshot.
  engine::Ref<engine::GameObject> slingShot;

  void start() override;
  // Called by name kDelay seconds after the scene starts.
  void DefaultZoom();

  std::span<const engine::NamedMethod> methods() const override;
  bool wantsUpdate() const override { return false; }
};
