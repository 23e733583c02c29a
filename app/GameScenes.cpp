#include "app/GameScenes.h"

#include "app/Showcase.h"
#include "core/Content.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TimeModeScene.h"

namespace app {

void registerGameScenes(engine::Context& ctx) {
  // The splash is the first scene of the build; the engine showcase stays reachable by name.
  registerSplashScene(ctx);
  registerMainMenuScene(ctx);
  registerLevelSelectScene(ctx);
  LevelScene::registerAll(ctx, contentRoot() / "levels");
  registerTimeModeScene(ctx);
  registerShowcase(ctx);
}

}  // namespace app
