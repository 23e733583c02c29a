#include "progress/GamePlayController.h"

#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/SavedKeys.h"
#include "monetization/AdsLovingManager.h"
#include "platform/analytics/Events.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "presentation/UIBase.h"
#include "progress/MyGameManager.h"
#include "progress/PlayScreenExitPopup.h"
#include "progress/SceneLoader.h"
#include "progress/SoundSwitches.h"

namespace {

bool timedMode(engine::Context& ctx) {
  MyGameManager* m = MyGameManager::Instance(ctx);
  return m && m->PlayMode == MyGameManager::Modetype::Timer;
}

// The pause panel moves in and out (presentation/UIBase.h); other controls are simply switched.
void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (on)
    UIBase::open(go.get());
  else
    UIBase::close(go.get());
}

}  // namespace

void GamePlayController::start() {
  Instant = this;
  // A level opens with its pause panel and exit popup closed, so a clock stopped by the scene
  // that loaded it (a replay of the timed run from the pause panel) would never run again here.
  // The tutorial overlay stops it again for itself.
  context().setTimeScale(1);
  engine::PrefStore& prefs = context().prefs();
  if (!prefs.hasKey(SavedKeys::SOUND)) {
    show(sound, true);
    show(mute, false);
    prefs.setInt(SavedKeys::SOUND, 1);
  } else {
    bool on = prefs.getInt(SavedKeys::SOUND) == 1;
    show(sound, on);
    show(mute, !on);
  }
  showMusicImage();
}

void GamePlayController::showMusicImage() {
  MyGameManager* m = MyGameManager::Instance(context());
  if (!MusicBtn || !m) return;
  bool on = context().prefs().getInt(SavedKeys::Music, 1) == 1;
  if (auto s = on ? m->MusicOn : m->MusicOff) MusicBtn->sprite = s;
}

void GamePlayController::pause() {
  SoundGate::click(context());
  context().setTimeScale(0);
  show(pauseBtn, false);
  show(replayBtn, false);
  show(gamePausePanel, true);
}

void GamePlayController::resume() {
  SoundGate::click(context());
  context().setTimeScale(1);
  show(gamePausePanel, false);
  show(pauseBtn, true);
  show(replayBtn, true);
}

void GamePlayController::Sound() { SoundSwitches::setEffects(context(), sound, mute, true); }

void GamePlayController::Mute() { SoundSwitches::setEffects(context(), sound, mute, false); }

void GamePlayController::MusicBtnClick() {
  SoundSwitches::toggleMusic(context());
  showMusicImage();
}

void GamePlayController::Load(int) {
  engine::Context& ctx = context();
  if (timedMode(ctx)) {
    SoundGate::click(ctx);
    ctx.loadScene(ctx.activeScene().buildIndex);
    return;
  }
  Global::tutorialDisplaye = true;
  SoundGate::click(ctx);
  ctx.setTimeScale(1);
  ++Global::retryCount;
  GameScript::sceneName = "LEVEL" + std::to_string(Global::currentLevel);
  SceneLoader::LoadAScene(ctx, GameScript::sceneName);
}

void GamePlayController::GoBack() {
  if (AdsLovingManager* m = AdsLovingManager::Instance(context())) m->ShowInterstitial();
  if (PlayScreenExitPopup* p = PlayScreenExitPopup::Instance.get()) p->OpenThisPopUp();
}

void GamePlayController::YesGoback() {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  if (timedMode(ctx)) {
    ctx.loadScene("MainMenu");
    return;
  }
  try {
    analytics::Events::homeButton(ctx, Global::world, Global::currentLevel);
  } catch (...) {
    // Analytics never stop the player from leaving.
  }
  ctx.setTimeScale(1);
  ctx.loadScene("LEVEL_SELECT_new");
}

void GamePlayController::GoToMain() {
  SoundGate::click(context());
  context().setTimeScale(1);
  context().loadScene("LEVEL_SELECT_new");
}

bool GamePlayController::paused() {
  GamePlayController* g = Instant.get();
  // A pause panel on its way out no longer holds the level: resume has set the clock going.
  return g && UIBase::isOpen(g->gamePausePanel.get());
}
