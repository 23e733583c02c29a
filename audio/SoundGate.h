#pragma once
// The rule every sound effect of the game follows: it plays only when the saved "SOUND" switch
// reads 1 and the audio holder exists. Without a holder nothing plays and nothing fails.
#include "audio/AudioManager.h"

namespace engine {
class Context;
}

class SoundGate {
 public:
  using Member = engine::AudioSource* AudioManager::*;

  static bool canPlay(engine::Context& ctx);
  // Plays the holder's source (from its start, restarting it if it plays) when the gate is
  // open; true when it was asked to play.
  static bool play(engine::Context& ctx, Member member);
  // Button handlers open with this.
  static bool click(engine::Context& ctx) { return play(ctx, &AudioManager::ClickSound); }
};
