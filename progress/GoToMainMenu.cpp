/*
 * Resets the current level and leaves the flag that makes the menu open on WorldPanel.
 */
#include "progress/GoToMainMenu.h"

#include "core/Global.h"
#include "platform/engine/Context.h"

void GoToMainMenu::GoToMenu() {
  Global::currentLevel = 1;
  Global::fromLevelSelection = true;
  context().loadScene("MainMenu");
}
