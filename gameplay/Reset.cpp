#include "gameplay/Reset.h"

void Reset::start() {
  mainCamera = gameObject().getComponent<engine::Camera>();
  if (mainCamera) defaultSize = mainCamera->orthographicSize;
  // Late enough that the pinch zoom has taken its lower bound from the unwidened view.
  invoke("DefaultZoom", kDelay);
}

void Reset::DefaultZoom() {
  if (engine::Camera* cam = mainCamera.get()) cam->orthographicSize += widening;
}

std::span<const engine::NamedMethod> Reset::methods() const {
  static const auto table = engine::methodTable<Reset>({{"DefaultZoom", &Reset::DefaultZoom}});
  return table;
}
