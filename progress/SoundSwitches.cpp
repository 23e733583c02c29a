/*
 * Stores the sound and music choices as 1 or 0 in the preferences; only the effects switch also
 * updates its two icons.
 */
#include "progress/SoundSwitches.h"

#include "audio/SoundGate.h"
#include "core/SavedKeys.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"

namespace SoundSwitches {

void setEffects(engine::Context& ctx, const engine::Ref<engine::GameObject>& sound,
                const engine::Ref<engine::GameObject>& mute, bool on) {
  SoundGate::click(ctx);
  if (sound) sound->setActive(on);
  if (mute) mute->setActive(!on);
  ctx.prefs().setInt(SavedKeys::SOUND, on ? 1 : 0);
}

bool toggleMusic(engine::Context& ctx) {
  engine::PrefStore& prefs = ctx.prefs();
  // An unset key reads as 1, so the first toggle turns music off.
  bool on = prefs.getInt(SavedKeys::Music, 1) != 1;
  prefs.setInt(SavedKeys::Music, on ? 1 : 0);
  return on;
}

}  // namespace SoundSwitches
