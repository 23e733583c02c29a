#pragma once
// A small self-contained player for a scene that wants its own music and
// effects: one music source and two effect sources, each with a list of clips,
// and two process-wide switches (not saved) that silence them. Scene buttons
// and scene set-up call its operations.
//
// Unlike the audio holder it never checks for copies: each one created becomes
// `Instance`.
#include <memory>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SoundsHandler : public engine::Component {
 public:
  using Clips = std::vector<std::shared_ptr<engine::AudioClip>>;

  engine::Ref<engine::AudioSource> MusicSource;
  engine::Ref<engine::AudioSource> AudioSource1;
  engine::Ref<engine::AudioSource> AudioSource2;
  Clips music_clips;
  Clips source1clips;  // empty until the scene fills it
  Clips source2clips;  // empty until the scene fills it
  bool PlayMusicDefault = true;
  bool PlayMusicLoop = true;
  float bgMusicDelay = 0;  // seconds

  static inline bool ismutemusic = false;
  static inline bool ismutesound = false;
  static inline engine::Ref<SoundsHandler> Instance;
  static void resetStatics();

  // Becomes `Instance`, starts the music when `PlayMusicDefault`, and survives
  // scene loads.
  void awake() override;
  bool wantsUpdate() const override { return false; }

  // The first music clip, looping or not, after `delay` seconds; nothing while
  // music is muted.
  void PlayMusic(bool loop, float delay);
  void StopMusic();
  void EnableMusic();
  void DisableMusic();
  void EnableSounds();
  void DisableSounds();
  // Clip `index` of source1clips on AudioSource1 after `delay`; an index
  // outside the list plays nothing.
  void PlaySource1Clip(int index, float delay);
  // Clip `index` of source2clips on AudioSource2 after `delay`, unless effects
  // are muted or the index is outside the list.
  void PlaySource2Clip(int index, float delay);
};

inline const ProcessState::Registration soundsHandlerState{"SoundsHandler", &SoundsHandler::resetStatics};
