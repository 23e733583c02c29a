#pragma once
// A big and a small cloud drifting toward the same marker B at one speed; each starts over from
// its own start once it gets there, so the pair drifts apart and back over the loops.
// Clouds carry nothing: their transforms are set every frame.
#include "gameplay/MoveLeftandRight.h"

class moveClouds1 : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Transform> childTransf;
  engine::Ref<engine::Transform> cloudSmall;
  engine::Ref<engine::Transform> transfB;
  engine::Vec3 posA;           // set at creation
  engine::Vec3 posB;           // set at creation
  engine::Vec3 posCloudSmall;  // set at creation
  engine::Vec3 nextPosition;

  void awake() override;
  void update() override;

  void Move();
};
