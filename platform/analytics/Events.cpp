/*
 * Builds the name and parameter of the game's analytics events and passes them to the context's
 * Analytics service. Nothing is stored here, so an event reports just what its caller hands over.
 */
#include "platform/analytics/Events.h"

#include "platform/analytics/Analytics.h"

namespace analytics {

namespace {

Analytics& service(engine::Context& ctx) { return ctx.service<Analytics>(); }

}  // namespace

void Events::levelStart(engine::Context& ctx, const std::string& world, int level) {
  // The 2 is fixed text, not the level: world "N" at level 12 sends "N 2 " with LEVEL = 12.
  service(ctx).logEvent(world + " 2 ", "LEVEL", level);
}

void Events::levelDeviceHome(engine::Context& ctx, int level, int retryCount) {
  service(ctx).logEvent(std::to_string(level) + "_DeviceHome", "DeviceHome", retryCount);
}

void Events::levelDeviceHomeBall(engine::Context& ctx, const std::string& world, int ballIndex, int bottlesDown) {
  // Ball 3 in world "N" gives "N_DeviceHome_3"; the bottle count travels as the value.
  service(ctx).logEvent(world + "_DeviceHome_" + std::to_string(ballIndex), "DeviceHome", bottlesDown);
}

void Events::homeButton(engine::Context& ctx, const std::string& world, int level) {
  service(ctx).logEvent(world + "_HomeButton", "HomeLevel", level);
}

void Events::levelCompleted(engine::Context& ctx, int level, int retryCount) {
  // The level sits in the name and LEVEL carries the retries: level 7 after 2 retries sends "7-
  // Completed2 " with LEVEL = 2.
  service(ctx).logEvent(std::to_string(level) + "- Completed2 ", "LEVEL", retryCount);
}

void Events::skipReward(engine::Context& ctx, int level) { service(ctx).logEvent(" SkipReward ", "SkipReward", level); }

void Events::levelSelectDeviceHome(engine::Context& ctx, const std::string& world) {
  // Shares its name and parameter with mainMenuDeviceHome; only the value tells the two screens
  // apart.
  service(ctx).logEvent(world + "_DeviceHome", "DeviceHome", "Level Select Scene");
}

void Events::mainMenuDeviceHome(engine::Context& ctx, const std::string& world) {
  service(ctx).logEvent(world + "_DeviceHome", "DeviceHome", "Main Menu");
}

void Events::exitGame(engine::Context& ctx, int exitLevel) { service(ctx).logEvent(" EXIT ", "LEVEL", exitLevel); }

void Events::proFromMenu(engine::Context& ctx) { service(ctx).logEvent(" PRO ", "PRO", "MENU"); }

void Events::proFromPlayStore(engine::Context& ctx) { service(ctx).logEvent(" PRO ", "PRO", "PLAYSTORE"); }

}  // namespace analytics
