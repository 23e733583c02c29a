/*
 * Plays one looping song on an object that create() builds, with a check on every update deciding
 * whether it is heard. The check goes from the most final outcome to the mildest: a copy already
 * due for destruction does nothing, a scene other than kScene ends song and object together, a
 * closed sound gate stops playback, and only then is the mute flag worked out and an idle song
 * started.
 */
#include "progress/TimedRunMusic.h"

#include "audio/BGSoundScript.h"
#include "audio/GameSounds.h"
#include "audio/SoundGate.h"
#include "core/SavedKeys.h"
#include "gameplay/GameManager.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "progress/GamePlayController.h"
#include "progress/PlayScreenExitPopup.h"
#include "progress/TimerModeManager.h"

namespace {

bool shown(const engine::Ref<engine::GameObject>& go) { return go && go->activeInHierarchy(); }

}  // namespace

engine::GameObject* TimedRunMusic::create(engine::Context& ctx) {
  engine::GameObject* go = ctx.createObject(kObjectName);
  auto* src = go->addComponent<engine::AudioSource>();
  src->clip = GameSounds::timedMusic();
  src->loop = true;
  src->volume = 0.5f;
  // The switches decide when it starts, on the first frame.
  src->playOnAwake = false;
  ctx.service<engine::AudioSystem>().prefetch(src->clip);
  go->addComponent<BGSoundScript>();
  go->addComponent<TimedRunMusic>();
  return go;
}

engine::AudioSource* TimedRunMusic::source() const { return gameObject().getComponent<engine::AudioSource>(); }

void TimedRunMusic::update() {
  engine::Context& ctx = context();
  engine::AudioSource* song = source();
  // A later layout's copy is on its way out: the first one plays.
  if (!song || gameObject().destroyRequested()) return;
  if (ctx.activeScene().name != kScene) {
    song->stop();
    ctx.destroy(&gameObject());
    return;
  }
  if (!SoundGate::canPlay(ctx)) {
    song->stop();
    return;
  }
  GameManager* gm = GameManager::Instant.get();
  const TimerModeManager* run = TimerModeManager::Instance.get();
  const bool panel = (gm && (shown(gm->gameOverPanel) || shown(gm->gameFailed))) || GamePlayController::paused() ||
                     PlayScreenExitPopup::shown() || (run && shown(run->GameCompletePopup));
  // Recomputed on every pass, so no panel has to report that it opened or closed. Muting leaves
  // the source playing, unlike the stop() above, and a store without the key counts as music on.
  song->mute = ctx.prefs().getInt(SavedKeys::Music, 1) != 1 || panel;
  if (!song->isPlaying()) song->play();
}
