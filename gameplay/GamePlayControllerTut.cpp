#include "gameplay/GamePlayControllerTut.h"

#include "audio/SoundGate.h"
#include "core/Global.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/GameManager.h"
#include "gameplay/LevelBuildup.h"
#include "platform/engine/Context.h"

namespace {

void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->setActive(on);
}

}  // namespace

void GamePlayControllerTut::start() {
  gm = context().findObjectOfType<GameManager>();
  // The level waits frozen under the overlay from its first frame, before the camera has gone
  // home: show it from where it will be played, so the slingshot and every waiting ball are in
  // sight while the hand shows the pull.
  if (TutorialPanel && TutorialPanel->activeInHierarchy())
    if (CameraFollow* follow = context().findObjectOfType<CameraFollow>())
      follow->transform().setPosition(follow->startingPosition);
}

void GamePlayControllerTut::update() {
  // Anything that resumes time while the panel is up (a closed popup) is undone here. A load
  // asked for this frame (the back key) leaves the level: freezing then would hand a stopped
  // clock to the next scene, where nothing lifts it.
  engine::Context& ctx = context();
  if (TutorialPanel && TutorialPanel->activeInHierarchy() && !ctx.sceneLoadPending()) ctx.setTimeScale(0);
}

void GamePlayControllerTut::doneSelected() {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  show(pauseBtn, true);
  show(replayBtn, true);
  show(TutorialPanel, false);
  show(doneBtn, false);
  show(rewardBG, false);
  ctx.setTimeScale(1);
  if (GameManager* g = GameManager::Instant.get()) g->AnimateBirdToSlingshot();
  if (LevelBuildup* up = LevelBuildup::Instance.get()) up->startCoroutine(up->BuildIt());
}

void GamePlayControllerTut::GoBack() {
  GameScript::sceneName = "LEVEL_SELECT_new";
  context().setTimeScale(0);
}
