#pragma once
// Keeps the level camera on a flying ball, in x only and within [minCameraX, maxCameraX], and
// remembers the camera's home position. The level controller switches following on at the throw
// and off when the camera is home again; it also reads startingPosition for its home tweens.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class CameraFollow : public engine::Component {
 public:
  float maxCameraX = 12;
  engine::Vec3 startingPosition;
  float minCameraX = 0;
  bool isFollowing = false;
  engine::Ref<engine::Transform> birdToFollow;

  void awake() override;
  void update() override;
};
