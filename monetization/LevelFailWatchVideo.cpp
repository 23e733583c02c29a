/*
 * Creates the continue offer under its own object, publishes itself through `instance` so that the
 * reward code can close it, and swaps the banner out while the offer is up.
 */
#include "monetization/LevelFailWatchVideo.h"

#include "monetization/AdsLovingManager.h"
#include "platform/engine/Context.h"

void LevelFailWatchVideo::awake() {
  engine::Context& ctx = context();
  instance = this;
  WatchVideoPanel = ctx.instantiate(kPanelTemplate, &transform());
  rewardText = ctx.instantiate(kTextTemplate, &transform());
  for (auto* go : {&WatchVideoPanel, &rewardText})
    if (*go) (*go)->setActive(true);
  // The offer sits where the banner would cover it.
  if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->HideBanner();
}

void LevelFailWatchVideo::HideDialogue() {
  // The objects are only deactivated and the references kept; a reference that is null is skipped.
  for (auto* go : {&WatchVideoPanel, &rewardText})
    if (*go) (*go)->setActive(false);
  if (AdsLovingManager* m = AdsLovingManager::Instance(context())) m->ShowBanner(ads::AdPosition::BottomCenter);
}
