#pragma once
// The sound and music switches that the main menu and the pause panel share.
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

namespace SoundSwitches {

// Writes "SOUND" and shows `sound` (on) or `mute` (off). The click comes first, so switching
// sound on is silent and switching it off is still heard.
void setEffects(engine::Context& ctx, const engine::Ref<engine::GameObject>& sound,
                const engine::Ref<engine::GameObject>& mute, bool on);
// Flips "Music" (default on) and returns whether music is on now.
bool toggleMusic(engine::Context& ctx);

}  // namespace SoundSwitches
