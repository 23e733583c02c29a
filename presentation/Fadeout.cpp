#include "presentation/Fadeout.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"

void Fadeout::start() {
  startTime = static_cast<float>(context().time().time);
  fadeTime = 12;
}

void Fadeout::update() {
  const float remaining = static_cast<float>(fadeTime) - (static_cast<float>(context().time().time) - startTime);
  timeLeft = remaining;
  if (remaining <= 0) return;  // the sprite keeps its last alpha
  if (auto* r = gameObject().getComponent<engine::SpriteRenderer>()) {
    engine::Color c = r->getColor();
    c.a = remaining / static_cast<float>(fadeTime);
    r->setColor(c);
  }
}

void Fadeout::startFading(int fadeTimeInput) {
  startTime = static_cast<float>(context().time().time);
  fadeTime = fadeTimeInput;
}
