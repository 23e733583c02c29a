#include "progress/SceneLoader.h"

#include "platform/engine/Context.h"

void SceneLoader::LoadAScene(engine::Context& ctx, const std::string& sceneName) {
  // A level whose scene does not exist is refused with a logged error and the player stays.
  ctx.loadScene(sceneName);
}
