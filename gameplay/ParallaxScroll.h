#pragma once
// Scrolls a layer of scenery after the camera by 1 / parallaxFactor of the camera's x movement:
// a factor of 1 moves with the camera, larger factors lag behind and read as farther away.
#include "platform/engine/Camera.h"
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

class ParallaxScroll : public engine::Component {
 public:
  float parallaxFactor = 1;  // scene data; never 0
  engine::Vec3 previousCameraPosition;

  void start() override;
  void update() override;

 private:
  engine::Ref<engine::Camera> camera_;
};
