#include "platform/ads/MediationSdk.h"

namespace ads {

const char* formatName(Format f) {
  switch (f) {
    case Format::Interstitial:
      return "Interstitial";
    case Format::Rewarded:
      return "Rewarded";
    case Format::RewardedInterstitial:
      return "RewardedInterstitial";
    case Format::Banner:
      return "Banner";
    case Format::MRec:
      return "MRec";
  }
  return "?";
}

const char* positionName(AdPosition) { return "BottomCenter"; }

void MediationSdk::deliver() {
  // Handlers may cause new events (a failed load asks for another): those wait for the next frame.
  std::vector<Pending> due;
  due.swap(queue_);
  for (const Pending& p : due) {
    if (p.initialized) {
      if (initialized_) initialized_();
      continue;
    }
    // Copied: a handler may register more handlers while this runs.
    std::vector<Registered> sets = handlers_;
    for (const Registered& r : sets)
      if (r.format == p.format) p.fire(r.handlers);
  }
}

}  // namespace ads
