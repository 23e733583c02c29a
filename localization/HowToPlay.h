#pragma once
// The title of the how-to-play panel: when created it fills its label with the how-to-play
// title of the player's language.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

class HowToPlay : public engine::Component {
 public:
  engine::Ref<engine::Text> howToPlay;

  void awake() override;
  bool wantsUpdate() const override { return false; }
};
