#pragma once
// Scenery (a big cloud, a drifting prop) that travels from its start A to marker B, jumps back
// to A and travels again. A kinematic body on the moved object is carried as MoveLeftandRight
// describes; the jump back is a placement, not a step.
#include "gameplay/MoveLeftandRight.h"

class cBigMove : public engine::Component {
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
