#pragma once
// A plain button back to the main menu, which then opens on the world selection.
#include "platform/engine/Component.h"

class GoToMainMenu : public engine::Component {
 public:
  bool wantsUpdate() const override { return false; }
  void GoToMenu();
};
