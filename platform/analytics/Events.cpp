#include "platform/analytics/Events.h"

#include "core/Global.h"
#include "platform/analytics/Analytics.h"

namespace analytics {

namespace {

Analytics& service(engine::Context& ctx) { return ctx.service<Analytics>(); }
std::string level() { return std::to_string(Global::currentLevel); }

}  // namespace

void Events::levelStart(engine::Context& ctx) {
  service(ctx).logEvent(Global::world + " 2 ", "LEVEL", Global::currentLevel);
}

void Events::levelDeviceHome(engine::Context& ctx) {
  service(ctx).logEvent(level() + "_DeviceHome", "DeviceHome", Global::retryCount);
}

void Events::levelDeviceHomeBall(engine::Context& ctx, int ballIndex) {
  service(ctx).logEvent(Global::world + "_DeviceHome_" + std::to_string(ballIndex), "DeviceHome", Global::count);
}

void Events::homeButton(engine::Context& ctx) {
  service(ctx).logEvent(Global::world + "_HomeButton", "HomeLevel", Global::currentLevel);
}

void Events::levelCompleted(engine::Context& ctx) {
  service(ctx).logEvent(level() + "- Completed2 ", "LEVEL", Global::retryCount);
}

void Events::skipReward(engine::Context& ctx) {
  service(ctx).logEvent(" SkipReward ", "SkipReward", Global::currentLevel);
}

void Events::levelSelectDeviceHome(engine::Context& ctx) {
  service(ctx).logEvent(Global::world + "_DeviceHome", "DeviceHome", "Level Select Scene");
}

void Events::mainMenuDeviceHome(engine::Context& ctx) {
  service(ctx).logEvent(Global::world + "_DeviceHome", "DeviceHome", "Main Menu");
}

void Events::exitGame(engine::Context& ctx) { service(ctx).logEvent(" EXIT ", "LEVEL", Global::exitLevel); }

void Events::proFromMenu(engine::Context& ctx) { service(ctx).logEvent(" PRO ", "PRO", "MENU"); }

void Events::proFromPlayStore(engine::Context& ctx) { service(ctx).logEvent(" PRO ", "PRO", "PLAYSTORE"); }

}  // namespace analytics
