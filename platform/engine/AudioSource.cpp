#include "platform/engine/AudioSource.h"

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

namespace engine {

AudioSystem& AudioSource::system() const { return context().service<AudioSystem>(); }
AudioSystem* AudioSource::existingSystem() const { return context().findService<AudioSystem>(); }

const std::string& AudioSource::displayName() const { return traceName.empty() ? gameObject().name() : traceName; }

void AudioSource::play() { system().play(*this); }

void AudioSource::playDelayed(float seconds) { system().playDelayed(*this, seconds); }

void AudioSource::stop() {
  if (AudioSystem* s = existingSystem()) s->stop(*this);
}

void AudioSource::pause() {
  if (AudioSystem* s = existingSystem()) s->pause(*this);
}

void AudioSource::unPause() {
  if (AudioSystem* s = existingSystem()) s->unPause(*this);
}

bool AudioSource::isPlaying() const {
  const AudioSystem* s = existingSystem();
  return s && s->isPlaying(*this);
}

void AudioSource::playOneShot(const std::shared_ptr<AudioClip>& other, float volumeScale) {
  system().playOneShot(*this, other, volumeScale);
}

float AudioSource::time() const {
  const AudioSystem* s = existingSystem();
  return s ? static_cast<float>(s->time(*this)) : 0.0f;
}

void AudioSource::onEnable() {
  if (playOnAwake && clip) play();
}

// A sound never outlives the source that plays it, nor plays from a hidden object.
void AudioSource::onDisable() { stop(); }
void AudioSource::onDestroy() { stop(); }

// The application in the background holds every sound where it is, as a phone does.
void AudioSource::onApplicationPause(bool paused) {
  AudioSystem& s = system();
  if (paused)
    s.pauseAll();
  else
    s.resumeAll();
}

}  // namespace engine
