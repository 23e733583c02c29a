/*
 * Recomputes the sprite's alpha each frame from the clock and a stored start time, so a restart
 * just resets two fields.
 */
#include "presentation/Fadeout.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SpriteRenderer.h"
#include "presentation/FadeRule.h"

void Fadeout::start() {
  startTime = static_cast<float>(context().time().time);
  // Replaces any duration that startFading() set before start() ran.
  fadeTime = 12;
}

void Fadeout::update() {
  if (auto alpha = fadeOutAlpha(static_cast<float>(fadeTime), startTime, context().time().time, timeLeft))
    setAlpha(gameObject().getComponent<engine::SpriteRenderer>(), *alpha);
}

void Fadeout::startFading(int fadeTimeInput) {
  startTime = static_cast<float>(context().time().time);
  fadeTime = fadeTimeInput;
}
