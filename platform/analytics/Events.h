#pragma once
// The game's eleven analytics events. The names are read by dashboards that already exist, so
// they keep their exact spelling and spacing (" 2 ", " SkipReward ", " EXIT ", " PRO " begin and
// end with a space, "- Completed2 " ends with one). The caller gives what each event reports
// (the level, the world code "N", "D" or "S", a counter) as it stands at the moment of sending.
#include <string>

namespace engine {
class Context;
}

namespace analytics {

struct Events {
  // world + " 2 ", LEVEL = level: a level scene has been set up.
  static void levelStart(engine::Context& ctx, const std::string& world, int level);
  // level + "_DeviceHome", DeviceHome = retry counter: the app went to the background in a level.
  static void levelDeviceHome(engine::Context& ctx, int level, int retryCount);
  // world + "_DeviceHome_" + ball index, DeviceHome = bottles down: right after levelDeviceHome.
  static void levelDeviceHomeBall(engine::Context& ctx, const std::string& world, int ballIndex, int bottlesDown);
  // world + "_HomeButton", HomeLevel = level: the player left a level for level selection.
  static void homeButton(engine::Context& ctx, const std::string& world, int level);
  // level + "- Completed2 ", LEVEL = retry counter: the target was reached.
  static void levelCompleted(engine::Context& ctx, int level, int retryCount);
  // " SkipReward ", SkipReward = level: the reward offer was declined.
  static void skipReward(engine::Context& ctx, int level);
  // world + "_DeviceHome", DeviceHome = "Level Select Scene": background on level selection.
  static void levelSelectDeviceHome(engine::Context& ctx, const std::string& world);
  // world + "_DeviceHome", DeviceHome = "Main Menu": background on the main menu.
  static void mainMenuDeviceHome(engine::Context& ctx, const std::string& world);
  // " EXIT ", LEVEL = the level the player last left level selection from: the main menu's exit button.
  static void exitGame(engine::Context& ctx, int exitLevel);
  // " PRO ", PRO = "MENU": the paid-edition popup opened from the main menu.
  static void proFromMenu(engine::Context& ctx);
  // " PRO ", PRO = "PLAYSTORE": the paid-edition store link.
  static void proFromPlayStore(engine::Context& ctx);
};

}  // namespace analytics
