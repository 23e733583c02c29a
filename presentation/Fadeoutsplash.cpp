/*
 * Drives a sprite's alpha from the time elapsed since the last start or restart.
 */
#include "presentation/Fadeoutsplash.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "presentation/FadeRule.h"

void Fadeoutsplash::start() {
  startTime = static_cast<float>(context().time().time);
  fadeTime = 0.5f;
}

void Fadeoutsplash::update() {
  // With a 0.5 s fade, 0.1 s in gives 0.4 / 0.5 = 0.8; once over, nothing is written.
  if (auto alpha = fadeOutAlpha(fadeTime, startTime, context().time().time, timeLeft))
    setAlpha(gameObject().getComponent<engine::SpriteRenderer>(), *alpha);
}

void Fadeoutsplash::startFading(float fadeTimeInput) {
  startTime = static_cast<float>(context().time().time);
  fadeTime = fadeTimeInput;
}
