#pragma once
// Keeps a piece of scenery (a sign, a cloud in front of the sky) at its place on the screen while
// the player zooms. Camera moves without a zoom change leave it where it is in the world.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class NoZoomMove : public engine::Component {
 public:
  float orthoOrg = 0;   // zoom when the level started
  float orthoCurr = 0;  // last zoom seen
  engine::Vec3 posOrg;  // viewport position when the level started
  engine::Vec3 diffAdd;

  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Camera> camera_;
};
