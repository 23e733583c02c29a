#include "gameplay/ParallaxScroll.h"

#include "platform/engine/Context.h"

void ParallaxScroll::start() {
  camera_ = engine::Camera::main(context());
  if (engine::Camera* cam = camera_.get()) previousCameraPosition = cam->transform().position();
}

void ParallaxScroll::update() {
  engine::Camera* cam = camera_.get();
  // A factor of 0 is a scene mistake; leaving the layer still beats sending it to infinity.
  if (!cam || parallaxFactor == 0) return;
  engine::Vec3 camPos = cam->transform().position();
  engine::Vec3 p = transform().position();
  p.x += (camPos.x - previousCameraPosition.x) / parallaxFactor;
  transform().setPosition(p);
  previousCameraPosition = camPos;
}
