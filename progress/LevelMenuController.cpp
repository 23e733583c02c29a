/*
 * Paints the level buttons once in start from the saved preferences; after that the class only
 * answers buttons, the back key and the app being paused. PlayGame trusts the lock objects that
 * start has hidden, while LoadLevel asks the saved progress again. Both ways to the main menu set
 * the same globals before loading, because the next scene reads them.
 */
#include "progress/LevelMenuController.h"

#include <string>

#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/Levels.h"
#include "core/SavedKeys.h"
#include "monetization/AdsLovingManager.h"
#include "platform/analytics/Events.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Text.h"
#include "progress/SceneLoader.h"

void LevelMenuController::show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (engine::GameObject* g = go.get()) g->setActive(on);
}

void LevelMenuController::start() {
  engine::Context& ctx = context();
  engine::PrefStore& prefs = ctx.prefs();
  // Nothing on this screen lifts a stopped clock, and its page snaps run on game time.
  ctx.setTimeScale(1);
  if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->HideBanner();
  Global::tutorialDisplaye = false;

  if (engine::Text* t = nStarCount.get()) t->setText(std::to_string(SavedKeys::getNatureStars(prefs)));
  if (engine::Text* t = dStartCount.get()) t->setText(std::to_string(SavedKeys::getDesertStars(prefs)));
  if (engine::Text* t = sStarCount.get()) t->setText(std::to_string(SavedKeys::getSnowStars(prefs)));

  if (Global::world == "N") {
    show(nWorld, true);
    show(sWorld, false);
    show(dWorld, false);
  } else if (Global::world == "S") {
    show(sWorld, true);
    show(nWorld, false);
    show(dWorld, false);
  } else if (Global::world == "D") {
    show(dWorld, true);
    show(nWorld, false);
    show(sWorld, false);
  }

  for (int level : Levels::playOrder()) {
    const bool open = SavedKeys::isLevelUnlocked(prefs, level);
    // Locks are only hidden here, so a closed level keeps the state the scene gave its lock. A
    // level missing from the map gets an empty reference, which show ignores.
    if (open) show(lock[level], false);
    auto& stars = levelStars[level];
    const std::string key = Levels::starKey(level);
    if (prefs.hasKey(key)) {
      const int v = prefs.getInt(key);
      // A saved 2 shows stars[2] and hides stars[0]; a value outside 1 to 3 shows stars[0]
      // instead. The test also keeps the index inside the four-element array.
      if (v >= 1 && v <= 3) {
        show(stars[static_cast<size_t>(v)], true);
        show(stars[0], false);
      } else {
        show(stars[0], true);
      }
    } else if (open) {
      show(stars[0], true);
    }
  }
}

void LevelMenuController::PlayGame(int level) {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  auto it = lock.find(level);
  // A level with no lock entry, or with an empty reference, counts as open.
  if (it != lock.end() && it->second && it->second->activeSelf()) return;
  SceneLoader::LoadAScene(ctx, Levels::sceneName(level));
}

void LevelMenuController::LoadLevel(int level) {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  if (SavedKeys::isLevelUnlocked(ctx.prefs(), level)) SceneLoader::LoadAScene(ctx, Levels::sceneName(level));
}

void LevelMenuController::GoBack() {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  ctx.loadScene("LEVEL_SELECT_new");
}

void LevelMenuController::GoToMenu() {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  // Copy the level before resetting it: from level 7, exitLevel becomes 7 and currentLevel 1. The
  // menu's quit reports exitLevel.
  Global::exitLevel = Global::currentLevel;
  Global::currentLevel = 1;
  Global::fromLevelSelection = true;
  ctx.loadScene("MainMenu");
}

void LevelMenuController::update() {
  engine::Context& ctx = context();
  if (!ctx.input().backDown()) return;
  Global::exitLevel = Global::currentLevel;
  Global::currentLevel = 1;
  Global::fromLevelSelection = true;
  SceneLoader::LoadAScene(ctx, "MainMenu");
}

void LevelMenuController::onApplicationPause(bool paused) {
  if (!paused) return;
  // Analytics never keep the player from going on.
  try {
    analytics::Events::levelSelectDeviceHome(context(), Global::world);
  } catch (...) {
  }
}
