#pragma once
// Plays audio sources. The service keeps the exact state of every voice (which sources play,
// their positions, delayed starts) and, with the Mixer backend, also sends them to SDL2_mixer.
// The state is the same with either backend, so game logic never depends on which one runs.
//
//   Silent  plays nothing; the default, used by tests and headless runs. Deterministic.
//   Mixer   SDL2_mixer at 44100 Hz stereo. Without a sound card (ALSA fails, as on a server) it
//           retries with SDL's "dummy" driver, and failing that falls back to Silent with one
//           warning in the log.
//
// Clock: at the start of each frame's update stage (preUpdate) playing voices advance by the
// frame's unscaled time × pitch; a voice started during a frame first advances in the next
// one. Non-looping voices end when their clip's length has played, delayed starts happen once
// their delay of unscaled time has passed (and trace then). Time scale 0 does not stop sound;
// pauseAll() (the application in the background) does.
//
// A clip whose samples are still being made (AudioClip's deferred clips) never holds a frame
// up: its voice runs in the game's count at once and sounds once the samples arrive (a loop from
// its start, a one-shot only within a moment of its start, otherwise not at all).
//
// Volume × master volume and mute reach the mixer in frame() (stage 6) when they change, so a
// mute switch takes effect in the frame it is flipped.
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/engine/Ref.h"

namespace engine {

class AudioClip;
class AudioSource;

class AudioSystem : public Service {
 public:
  enum class Backend { Silent, Mixer };

  // How the Mixer backend opens the device. `drivers` are tried in order; an empty name means
  // SDL's own choice (the SDL_AUDIODRIVER variable or its default driver).
  struct MixerSettings {
    std::vector<std::string> drivers = {"", "dummy"};
    int channels = 32;  // mixing channels, one per sounding voice; grows on demand up to maxChannels
    int maxChannels = 256;
  };

  explicit AudioSystem(Context& ctx);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // Chosen at start-up by the runner. Returns the backend in use, which is Silent when the
  // mixer could not be opened. Switching drops the sound of voices already playing, never
  // their state. Only one context at a time can own the sound device; another gets Silent.
  Backend useBackend(Backend b);
  Backend useBackend(Backend b, const MixerSettings& settings);
  Backend backend() const { return backend_; }

  // In a forked copy of the process (the autoplay bot's trial runs) the sound device belongs to
  // the parent: switch to silent bookkeeping without a single call into SDL.
  void forgetDeviceAfterFork();

  // With the mixer, starts making a deferred clip's samples in the background so it is ready
  // when first played; without one (silent, tests) it does nothing, and no sample is ever made.
  void prefetch(const std::shared_ptr<AudioClip>& clip);

  void setMasterVolume(float v);
  float masterVolume() const { return master_; }
  // For the application going to the background: everything holds its place.
  void pauseAll();
  void resumeAll();
  bool pausedAll() const { return pausedAll_; }

  // ---- used by AudioSource ----
  void play(AudioSource& src);
  void playDelayed(AudioSource& src, double seconds);
  void playOneShot(AudioSource& src, std::shared_ptr<AudioClip> clip, float volumeScale);
  void stop(AudioSource& src);
  void pause(AudioSource& src);
  void unPause(AudioSource& src);
  bool isPlaying(const AudioSource& src) const;
  double time(const AudioSource& src) const;

  // Voices sounding right now (not paused or waiting), for tests and the developer overlay.
  int playingVoices() const;
  // Mixer channels in use; 0 with the Silent backend.
  int mixerChannelsInUse() const;

  void preUpdate() override;
  void frame() override;

 private:
  enum class State { Waiting, Playing };
  struct Voice {
    Ref<AudioSource> source;
    AudioSource* sourceRaw;  // identity only, for stop() from onDestroy (when the Ref reads null)
    std::shared_ptr<AudioClip> clip;
    bool main;  // the source's own clip, as opposed to a one-shot
    float volumeScale = 1;
    State state = State::Playing;
    bool paused = false;
    double delay = 0;       // seconds left while waiting
    double position = 0;    // seconds into the clip
    double startClock = 0;  // unscaled time when it started sounding
    int channel = -1;       // mixer channel, -1 when none
    bool awaitingClip = false;  // sounding in the game's count, silent until its samples exist
    float appliedVolume = -1;
  };
  class Mixer;

  void start(Voice& v);
  void release(Voice& v);  // frees its mixer channel
  void removeVoices(const AudioSource* src, bool mainOnly);
  float effectiveVolume(const Voice& v) const;
  static float effectivePitch(const AudioSource& src);
  const Voice* mainVoice(const AudioSource& src) const;

  Context& ctx_;
  Backend backend_ = Backend::Silent;
  std::unique_ptr<Mixer> mixer_;
  std::vector<Voice> voices_;  // start order
  float master_ = 1;
  bool pausedAll_ = false;
};

}  // namespace engine
