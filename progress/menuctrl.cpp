/*
 * Sends each panel button to a scene load, with the play mode choosing between two routes. In
 * timed mode the active scene is loaded again and only the saved layout index decides what
 * appears; otherwise the level number is turned into a scene name and handed to SceneLoader.
 * nextScene() does more than look up a name, as it can also change the global world and the play
 * mode.
 */
#include "progress/menuctrl.h"

#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/LevelRules.h"
#include "core/Levels.h"
#include "core/SavedKeys.h"
#include "monetization/AdsLovingManager.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "progress/MyGameManager.h"
#include "progress/SceneLoader.h"

namespace {

bool timedMode(engine::Context& ctx) {
  // No manager counts as not timed, so the buttons fall back to the level route.
  MyGameManager* m = MyGameManager::Instance(ctx);
  return m && m->PlayMode == MyGameManager::Modetype::Timer;
}

}  // namespace

void menuctrl::Load(int) {
  engine::Context& ctx = context();
  if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->HideBanner();
  if (timedMode(ctx)) {
    SoundGate::click(ctx);
    if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->ShowInterstitial();
    // The saved index is left alone here, so the reload brings the same layout back.
    ctx.loadScene(ctx.activeScene().buildIndex);
    return;
  }
  Global::tutorialDisplaye = true;
  SoundGate::click(ctx);
  SceneLoader::LoadAScene(ctx, Levels::sceneName(Global::currentLevel));
}

std::string menuctrl::nextScene(engine::Context& ctx, int level) {
  std::optional<int> next = LevelRules::next(level);
  // Two cases have no successor: a real level is the end of the chain, while a number that is no
  // level simply gets the name for level + 1.
  if (!next) {
    // The last level: the chain ends at level selection.
    if (Levels::isLevel(level)) return "LEVEL_SELECT_new";
    return Levels::sceneName(level + 1);
  }
  // Where the chain jumps (from the end of a world's range to the start of another), the world
  // and the mode follow the level it jumps to.
  if (*next != level + 1) {
    const Levels::World world = Levels::worldOf(*next);
    Global::world = std::string(1, Levels::worldCode(world));
    if (MyGameManager* mode = MyGameManager::Instance(ctx)) mode->PlayMode = MyGameManager::modeOf(world);
  }
  return Levels::sceneName(*next);
}

void menuctrl::NextLevel(int) {
  engine::Context& ctx = context();
  if (timedMode(ctx)) {
    // Must come before the reload, which reads the saved index to choose its layout.
    SavedKeys::advanceTimerLevel(ctx.prefs());
    SoundGate::click(ctx);
    ctx.loadScene(ctx.activeScene().buildIndex);
    return;
  }
  SoundGate::click(ctx);
  SceneLoader::LoadAScene(ctx, nextScene(ctx, Global::currentLevel));
}

void menuctrl::GoBack() {
  SoundGate::click(context());
  context().loadScene("LEVEL_SELECT_new");
}
