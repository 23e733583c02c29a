/*
 * Handles press, hold and release in that order, so a drag can build speed in its first frame.
 */
#include "gameplay/CameraMove.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "gameplay/SlingShot.h"
#include "platform/engine/Context.h"

void CameraMove::start() {
  if (aimingAllowed) return;
  engine::Ref<SlingShot> sling = context().findObjectOfType<SlingShot>(true);
  aimingAllowed = [sling] {
    // Resolved again at each call, so a slingshot that is gone yields false.
    const SlingShot* s = sling.get();
    return s && s->slingShootState == SlingshotState::Idle && GameManager::gameState == GameState::Playing;
  };
}

void CameraMove::update() {
  engine::Context& ctx = context();
  const engine::Input& in = ctx.input();
  if (in.pointerDown()) {
    isDragging = true;
    dragStartTime = static_cast<float>(ctx.time().time);
    lastPosition = in.pointerPosition();
  }
  if (isDragging && in.pointerHeld()) {
    lastPosition = in.pointerPosition();
    // Release leaves dragSpeed as it is; from 0, about 50 held frames reach the cap.
    if (aimingAllowed && aimingAllowed()) dragSpeed = std::min(dragSpeed + kSpeedStep, kMaxSpeed);
  }
  if (in.pointerUp()) isDragging = false;
}
