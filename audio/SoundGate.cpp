#include "audio/SoundGate.h"

#include "core/SavedKeys.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"

namespace {

// The holder of this context: a holder left over from another context is none of ours.
AudioManager* holderOf(engine::Context& ctx) {
  AudioManager* am = AudioManager::Instance();
  return am && &am->context() == &ctx ? am : nullptr;
}

}  // namespace

bool SoundGate::canPlay(engine::Context& ctx) {
  return ctx.prefs().getInt(SavedKeys::SOUND, 0) == 1 && holderOf(ctx) != nullptr;
}

bool SoundGate::play(engine::Context& ctx, Member member) {
  if (!canPlay(ctx)) return false;
  engine::AudioSource* src = holderOf(ctx)->*member;
  if (!src) return false;
  src->play();
  return true;
}
