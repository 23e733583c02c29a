#pragma once
// The skip-level offer's label: when created it takes the offer's words in the player's
// language, with the font size and weight that language's words need on the button.
#include "platform/engine/Component.h"

class TextLocalization : public engine::Component {
 public:
  void awake() override;
  bool wantsUpdate() const override { return false; }
};
