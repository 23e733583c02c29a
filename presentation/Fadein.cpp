#include "presentation/Fadein.h"

#include <memory>

#include "platform/engine/GameObject.h"

void Fadein::start() {
  rend = gameObject().getComponent<engine::Image>();
  setAlpha(0);
  startFadin();
}

void Fadein::startFadin() { startCoroutine(fadeIn()); }

void Fadein::setAlpha(float a) {
  engine::Image* image = rend.get();
  if (!image) return;
  if (!image->material) image->material = std::make_shared<engine::Material>();
  image->material->color.a = a;
}

engine::Sequence Fadein::fadeIn() {
  // Counted in steps rather than summed in floats, so the twentieth step is exactly 1.
  for (int step = 1; step <= 20; ++step) {
    setAlpha(static_cast<float>(step) * 0.05f);
    co_await engine::WaitForSeconds{0.05f};
  }
}
