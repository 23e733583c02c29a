#pragma once
// Scenery that travels to marker B and then restarts from a second marker, not from where it
// stood: the first pass may start anywhere (on screen, say) and every later pass comes in from
// the restart point.
#include "gameplay/MoveLeftandRight.h"

class cSmallMove : public engine::Component {
 public:
  float speed = 0;
  engine::Ref<engine::Transform> childTransf;
  engine::Ref<engine::Transform> transfB;
  engine::Ref<engine::Transform> nextLoopObj;
  engine::Vec3 posA;           // set at creation
  engine::Vec3 posB;           // set at creation
  engine::Vec3 nextLoopStart;  // set at creation: where every pass after the first begins
  engine::Vec3 nextPosition;

  void awake() override;
  void fixedUpdate() override;
  void update() override;

  void Move();

 private:
  movers::MovedObject moved_;
};
