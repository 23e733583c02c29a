#pragma once
// A platform that swings between its start A and the marker B forever; the same steps as
// MoveLeftandRight, kept as its own component because levels name it. The direction is
// whatever the marker makes it, up and down in the levels that use it.
#include "gameplay/MoveLeftandRight.h"

class MoveUpandDown : public engine::Component {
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
  void changeDestination();

 private:
  movers::MovedObject moved_;
};
