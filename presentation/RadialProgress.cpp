/*
 * Turns elapsed time into a ring's fill and then ends the offer.
 */
#include "presentation/RadialProgress.h"

#include "monetization/LevelFailWatchVideo.h"
#include "platform/engine/Context.h"

void RadialProgress::update() {
  if (currentValue < 100) currentValue += speed * context().time().deltaTime;
  if (engine::Image* ring = LoadingBar.get()) ring->fillAmount = currentValue / 100;
  // Stays true once passed, so further updates can call HideDialogue() again.
  if (currentValue > 100)
    if (LevelFailWatchVideo* offer = LevelFailWatchVideo::instance.get()) offer->HideDialogue();
}
