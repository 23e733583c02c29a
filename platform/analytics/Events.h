#pragma once
// The game's eleven analytics events. The names are read by dashboards that already exist, so
// they keep their exact spelling and spacing (" 2 ", " SkipReward ", " EXIT ", " PRO " begin and
// end with a space, "- Completed2 " ends with one). Values come from Global at the moment of
// sending; world-prefixed names use Global::world ("N", "D" or "S").
#include <string>

namespace engine {
class Context;
}

namespace analytics {

struct Events {
  // world + " 2 ", LEVEL = current level: a level scene has been set up.
  static void levelStart(engine::Context& ctx);
  // current level + "_DeviceHome", DeviceHome = retry counter: the app went to the background in a level.
  static void levelDeviceHome(engine::Context& ctx);
  // world + "_DeviceHome_" + ball index, DeviceHome = bottles down: right after levelDeviceHome, level 1 only.
  static void levelDeviceHomeBall(engine::Context& ctx, int ballIndex);
  // world + "_HomeButton", HomeLevel = current level: the player left a level for level selection.
  static void homeButton(engine::Context& ctx);
  // current level + "- Completed2 ", LEVEL = retry counter: the target was reached.
  static void levelCompleted(engine::Context& ctx);
  // " SkipReward ", SkipReward = current level: the reward offer was declined.
  static void skipReward(engine::Context& ctx);
  // world + "_DeviceHome", DeviceHome = "Level Select Scene": background on level selection.
  static void levelSelectDeviceHome(engine::Context& ctx);
  // world + "_DeviceHome", DeviceHome = "Main Menu": background on the main menu.
  static void mainMenuDeviceHome(engine::Context& ctx);
  // " EXIT ", LEVEL = Global::exitLevel: the main menu's exit button.
  static void exitGame(engine::Context& ctx);
  // " PRO ", PRO = "MENU": the paid-edition popup opened from the main menu.
  static void proFromMenu(engine::Context& ctx);
  // " PRO ", PRO = "PLAYSTORE": the paid-edition store link.
  static void proFromPlayStore(engine::Context& ctx);
};

}  // namespace analytics
