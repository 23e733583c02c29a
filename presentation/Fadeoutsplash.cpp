#include "presentation/Fadeoutsplash.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

void Fadeoutsplash::start() {
  startTime = static_cast<float>(context().time().time);
  fadeTime = 0.5f;
}

void Fadeoutsplash::update() {
  float remaining = fadeTime - (static_cast<float>(context().time().time) - startTime);
  timeLeft = remaining;
  if (remaining <= 0) return;  // the sprite keeps its last alpha
  if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) {
    engine::Color c = r->getColor();
    c.a = remaining / fadeTime;
    r->setColor(c);
  }
}

void Fadeoutsplash::startFading(float fadeTimeInput) {
  startTime = static_cast<float>(context().time().time);
  fadeTime = fadeTimeInput;
}
