/*
 * Records the object's viewport position at start and, whenever the camera's orthographic size
 * changes, moves the object back to that same viewport position.
 */
#include "gameplay/NoZoomMove.h"

#include "platform/engine/Context.h"

void NoZoomMove::start() {
  camera_ = engine::Camera::main(context());
  engine::Camera* cam = camera_.get();
  if (!cam) return;
  orthoOrg = orthoCurr = cam->orthographicSize;
  posOrg = cam->worldToViewportPoint(transform().position());
}

void NoZoomMove::update() {
  engine::Camera* cam = camera_.get();
  if (!cam || cam->orthographicSize == orthoCurr) return;
  orthoCurr = cam->orthographicSize;
  transform().setPosition(cam->viewportToWorldPoint(posOrg));
}
