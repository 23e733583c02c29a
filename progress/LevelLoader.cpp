/*
 * LoadLevel starts a coroutine that pauses briefly, begins the scene load and keeps loadingScene
 * active until the load is done.
 */
#include "progress/LevelLoader.h"

void LevelLoader::start() {
  _instance = this;
  if (loadingScene) loadingScene->setActive(false);
}

void LevelLoader::onDestroy() {
  // An older loader destroyed late must not clear its successor's registration.
  if (_instance == this) _instance.reset();
}

void LevelLoader::LoadLevel() { startCoroutine(loadTimeMode()); }

engine::Sequence LevelLoader::loadTimeMode() {
  co_await engine::WaitForSeconds{0.1f};
  asyncLoad = context().loadSceneAsync("TimeMode");
  while (asyncLoad && !asyncLoad->isDone) {
    if (loadingScene) loadingScene->setActive(true);
    co_await engine::NextFrame{};
  }
}
