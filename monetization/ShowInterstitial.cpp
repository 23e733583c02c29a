/*
 * Requests an interstitial on each activation, if a manager is live.
 */
#include "monetization/ShowInterstitial.h"

#include "monetization/AdsLovingManager.h"

void ShowInterstitial::onEnable() {
  if (AdsLovingManager* m = AdsLovingManager::Instance(context())) m->ShowInterstitial();
}
