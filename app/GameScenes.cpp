#include "app/GameScenes.h"

#include <exception>

#include "app/Showcase.h"
#include "core/Content.h"
#include "platform/device/Device.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TimeModeScene.h"

namespace app {

void registerGameScenes(engine::Context& ctx) {
  // Who the game is to its store; a file that cannot be used is reported and the defaults hold.
  try {
    ctx.service<device::Device>().configure(
        device::DeviceSettings::load(contentRoot() / device::DeviceSettings::fileName));
  } catch (const std::exception& e) {
    ctx.log().error(e.what());
  }
  // The splash is the first scene of the build; the engine showcase stays reachable by name.
  registerSplashScene(ctx);
  registerMainMenuScene(ctx);
  registerLevelSelectScene(ctx);
  LevelScene::registerAll(ctx, contentRoot() / "levels");
  registerTimeModeScene(ctx);
  registerShowcase(ctx);
}

}  // namespace app
