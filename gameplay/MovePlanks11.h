#pragma once
// A plank that first travels from wherever it stands to marker B, then swings B <-> C forever.
// Carries like MoveLeftandRight: a kinematic body is moved inside the physics steps.
#include "gameplay/MoveLeftandRight.h"

class MovePlanks11 : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Transform> positionA;  // the moved plank
  engine::Ref<engine::Transform> positionB;
  engine::Ref<engine::Transform> positionC;
  engine::Vec3 posA;  // set at creation; kept for the scene's sake, the swing never returns there
  engine::Vec3 posB;  // set at creation
  engine::Vec3 posC;  // set at creation
  engine::Vec3 nextPosition;

  void awake() override;
  void fixedUpdate() override;
  void update() override;

  void Move();
  void changeDestination();

 private:
  movers::MovedObject moved_;
};
