#pragma once
// Put on an object that should bring an interstitial each time it becomes active.
#include "platform/engine/Component.h"

class ShowInterstitial : public engine::Component {
 public:
  void onEnable() override;
  bool wantsUpdate() const override { return false; }
};
