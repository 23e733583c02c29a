/*
 * Checks switch and holder on each call, then starts the chosen source.
 */
#include "audio/SoundGate.h"

#include "core/SavedKeys.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"

bool SoundGate::canPlay(engine::Context& ctx) {
  // A missing switch reads 0, so sound needs a saved 1.
  return ctx.prefs().getInt(SavedKeys::SOUND, 0) == 1 && AudioManager::Instance(ctx) != nullptr;
}

bool SoundGate::play(engine::Context& ctx, Member member) {
  if (!canPlay(ctx)) return false;
  engine::AudioSource* src = AudioManager::Instance(ctx)->*member;
  if (!src) return false;
  src->play();
  return true;
}
