#include "gameplay/ZoomInOut.h"

#include <algorithm>

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

using engine::Vec2;

void ZoomInOut::start() {
  mainCamera = gameObject().getComponent<engine::Camera>();
  // Taken before the start zoom widens the view, so the player may zoom back in past it.
  if (mainCamera) defaultSize = mainCamera->orthographicSize;
}

bool ZoomInOut::zoomAllowed() const { return birdState != BirdState::Thrown && mainCamera; }

void ZoomInOut::clampSize(engine::Camera& cam) const {
  if (cam.orthographicSize < defaultSize)
    cam.orthographicSize = defaultSize;
  else
    cam.orthographicSize = std::min(cam.orthographicSize, maxSize);
}

// Runs per physics step on purpose: the fingers' movement is per frame, so a frame with two steps
// zooms twice as far and a frame with none not at all, as the game has always felt.
void ZoomInOut::fixedUpdate() {
  engine::Input& in = context().input();
  if (!zoomAllowed() || in.touchCount() != 2) return;
  engine::Camera& cam = *mainCamera;
  const engine::Touch& t0 = in.touch(0);
  const engine::Touch& t1 = in.touch(1);

  firstTouchPrevPos = t0.position - t0.deltaPosition;
  secondTouchPrevPos = t1.position - t1.deltaPosition;
  touchesPrevPosDifference = Vec2::distance(firstTouchPrevPos, secondTouchPrevPos);
  touchesCurPosDifference = Vec2::distance(t0.position, t1.position);
  zoomModifier = (t0.deltaPosition - t1.deltaPosition).length() * zoomModifierSpeed;

  if (touchesPrevPosDifference > touchesCurPosDifference) cam.orthographicSize += zoomModifier;
  if (touchesPrevPosDifference < touchesCurPosDifference) cam.orthographicSize -= zoomModifier;
  clampSize(cam);
}

// A wheel notch is an event of one frame, so it is applied once per frame here rather than per
// physics step, where a frame with two steps would double it and one with none would drop it.
// A stopped clock (pause panel, tutorial) holds it back, as it holds back the pinch, which gets
// no physics steps then.
void ZoomInOut::update() {
  engine::Context& ctx = context();
  float notches = ctx.input().wheel();
  if (notches == 0 || !zoomAllowed() || ctx.timeScale() <= 0) return;
  engine::Camera& cam = *mainCamera;
  cam.orthographicSize -= notches * wheelZoomStep;
  clampSize(cam);
}
