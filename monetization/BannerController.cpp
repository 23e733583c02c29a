/*
 * Ties the banner to its object's active state through the live ads manager, and does nothing
 * without one.
 */
#include "monetization/BannerController.h"

#include "monetization/AdsLovingManager.h"

void BannerController::onEnable() {
  if (AdsLovingManager* m = AdsLovingManager::Instance(context())) m->ShowBanner(ads::AdPosition::BottomCenter);
}

void BannerController::onDisable() {
  if (AdsLovingManager* m = AdsLovingManager::Instance(context())) m->HideBanner();
}
