#pragma once
// The watch button of the continue offer. A press stores this button's Reward as the ad
// manager's reward receiver and asks for a rewarded video; with none ready nothing shows and a
// load starts, so the player may press again later. The reward revives the level with 15
// seconds on the clock. A reward that arrives after the button's scene has gone is dropped: the
// stored receiver holds the button weakly.
#include "platform/engine/Component.h"

class Watchvideo : public engine::Component {
 public:
  void TaskOnClick();
  void Reward();
  bool wantsUpdate() const override { return false; }
};
