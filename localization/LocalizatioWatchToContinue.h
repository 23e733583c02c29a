#pragma once
// The label of a continue offer: when created it fills its own label with the continue prompt of
// the player's language. (The per-language font sizes come with the other languages; English
// keeps the label's own size.)
#include "platform/engine/Component.h"

class LocalizatioWatchToContinue : public engine::Component {
 public:
  void awake() override;
  bool wantsUpdate() const override { return false; }
};
