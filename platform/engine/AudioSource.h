#pragma once
// A component that plays a clip. Its state (playing, position, delayed start) is kept by the
// AudioSystem service, so it is the same whichever backend makes the sound.
//
// A source that starts playing writes the trace line {"ev":"sound","src":NAME}, where NAME is
// `traceName` when set (the game's audio holder names its sources after its fields) and the
// owning object's name otherwise. Mute only silences: a muted source still plays, advances and
// traces, so unmuting mid-song picks the song up where it is.
//
// Audio follows unscaled time: pausing the game with time scale 0 does not stop the music.
// A source stops when it is disabled, its object leaves the active hierarchy, or it is destroyed.
#include <memory>
#include <string>

#include "platform/engine/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
 public:
  std::shared_ptr<AudioClip> clip;
  float volume = 1;  // 0..1
  float pitch = 1;   // playback speed, kept within 0.1..10; a one-shot lasts length / pitch
  bool mute = false;
  bool loop = false;
  bool playOnAwake = true;  // plays `clip` each time the source becomes enabled and active
  std::string traceName;    // the name this source goes by in the trace; the object's name when empty

  // Plays `clip` from its start (restarting it if it already plays). Nothing happens without a
  // clip or on a source that is not active and enabled.
  void play();
  // Starts `clip` after `seconds` of unscaled time; the trace line comes when it starts.
  void playDelayed(float seconds);
  // Stops the clip, every one-shot and a pending delayed start.
  void stop();
  void pause();
  void unPause();
  // True while the clip or a one-shot is sounding (false while paused or waiting for a delay).
  bool isPlaying() const;
  // Plays `other` once over whatever this source is playing, at volume × volumeScale.
  void playOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale = 1);
  // Playback position in the clip, seconds (wraps when looping); 0 when stopped.
  float time() const;

  // The name written to the trace when this source starts.
  const std::string& displayName() const;

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;
  void onApplicationPause(bool paused) override;
  bool wantsUpdate() const override { return false; }

 private:
  AudioSystem& system() const;
  AudioSystem* existingSystem() const;
};

}  // namespace engine
