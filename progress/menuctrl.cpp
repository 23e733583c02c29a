#include "progress/menuctrl.h"

#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/Levels.h"
#include "core/SavedKeys.h"
#include "platform/ads/AdClient.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "progress/MyGameManager.h"
#include "progress/SceneLoader.h"

namespace {

bool timedMode(engine::Context& ctx) {
  MyGameManager* m = MyGameManager::Instance(ctx);
  return m && m->PlayMode == MyGameManager::Modetype::Timer;
}

}  // namespace

void menuctrl::Load(int) {
  engine::Context& ctx = context();
  ctx.service<ads::AdClient>().HideBanner();
  if (timedMode(ctx)) {
    SoundGate::click(ctx);
    ctx.service<ads::AdClient>().ShowInterstitial();
    ctx.loadScene(ctx.activeScene().buildIndex);
    return;
  }
  Global::tutorialDisplaye = true;
  SoundGate::click(ctx);
  SceneLoader::LoadAScene(ctx, Levels::sceneName(Global::currentLevel));
}

std::string menuctrl::nextScene(engine::Context& ctx, int level) {
  MyGameManager* mode = MyGameManager::Instance(ctx);
  auto cross = [&](const char* world, MyGameManager::Modetype m) {
    Global::world = world;
    if (mode) mode->PlayMode = m;
  };
  switch (level) {
    case 12: cross("N", MyGameManager::Modetype::Nature); return "LEVEL113";
    case 150: cross("D", MyGameManager::Modetype::Desert); return "LEVEL13";
    case 24: cross("D", MyGameManager::Modetype::Desert); return "LEVEL213";
    case 224: cross("S", MyGameManager::Modetype::Snow); return "LEVEL25";
    case 36: return "LEVEL_SELECT_new";  // the last level: the chain ends at level selection
    default: return "LEVEL" + std::to_string(level + 1);
  }
}

void menuctrl::NextLevel(int) {
  engine::Context& ctx = context();
  if (timedMode(ctx)) {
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
