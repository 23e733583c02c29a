#pragma once
// A cloud that drifts from its start A to marker B, jumps back to A and drifts again, so the
// sky never runs out of clouds.
#include "gameplay/MoveLeftandRight.h"

class moveClouds : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Transform> childTransf;
  engine::Ref<engine::Transform> transfB;
  engine::Vec3 posA;  // set at creation
  engine::Vec3 posB;  // set at creation
  engine::Vec3 nextPosition;

  void awake() override;
  void fixedUpdate() override;
  void update() override;

  void Move();

 private:
  movers::MovedObject moved_;
};
