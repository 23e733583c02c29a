#pragma once
// Put on an object of a screen that wants a banner: while the object is active the banner shows
// at the bottom centre; when it goes inactive the banner goes away.
#include "platform/engine/Component.h"

class BannerController : public engine::Component {
 public:
  void onEnable() override;
  void onDisable() override;
  bool wantsUpdate() const override { return false; }
};
