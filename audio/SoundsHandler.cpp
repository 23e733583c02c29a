/*
 * Drives one music source and two effect sources from clip lists, with static mute flags shared by
 * all instances. Waking publishes the instance and may start the music; the enable and disable
 * calls change a flag together with the state of the sources it covers. Unset sources are skipped
 * quietly.
 */
#include "audio/SoundsHandler.h"

#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

namespace {

// The clip at `index`, or null for an index outside the list.
std::shared_ptr<engine::AudioClip> entry(const SoundsHandler::Clips& clips, int index) {
  // The size is cast to int so that a negative index is compared as signed; an empty list gives
  // null even for index 0.
  if (index < 0 || index >= static_cast<int>(clips.size())) return nullptr;
  return clips[static_cast<size_t>(index)];
}

void setOn(engine::AudioSource* s, bool on) {
  if (!s) return;
  s->setEnabled(on);
  s->mute = !on;
}

}  // namespace

void SoundsHandler::resetStatics() {
  ismutemusic = false;
  ismutesound = false;
  Instance.reset();
}

void SoundsHandler::awake() {
  Instance = this;
  if (PlayMusicDefault) PlayMusic(PlayMusicLoop, bgMusicDelay);
  context().dontDestroyOnLoad(&gameObject());
}

void SoundsHandler::PlayMusic(bool loop, float delay) {
  if (ismutemusic) return;
  engine::AudioSource* music = MusicSource.get();
  if (!music) return;
  // With no music clips this assigns null, replacing whatever clip the source had.
  music->clip = entry(music_clips, 0);
  music->loop = loop;
  music->playDelayed(delay);
}

void SoundsHandler::StopMusic() {
  if (ismutemusic) return;
  if (engine::AudioSource* music = MusicSource.get()) music->stop();
}

void SoundsHandler::EnableMusic() {
  setOn(MusicSource.get(), true);
  // Must be cleared before PlayMusic, which returns at once while the flag is set.
  ismutemusic = false;
  // Restarts looping without delay, whatever PlayMusicLoop and bgMusicDelay say.
  PlayMusic(true, 0);
  context().log().info("EnableMusic");
}

void SoundsHandler::DisableMusic() {
  context().log().info("DisableMusic");
  ismutemusic = true;
  setOn(MusicSource.get(), false);
}

void SoundsHandler::EnableSounds() {
  ismutesound = false;
  setOn(AudioSource1.get(), true);
  setOn(AudioSource2.get(), true);
}

void SoundsHandler::DisableSounds() {
  ismutesound = true;
  setOn(AudioSource1.get(), false);
  setOn(AudioSource2.get(), false);
}

void SoundsHandler::PlaySource1Clip(int index, float delay) {
  engine::AudioSource* s = AudioSource1.get();
  auto clip = entry(source1clips, index);
  if (!s || !clip) return;
  s->clip = clip;
  s->playDelayed(delay);
}

void SoundsHandler::PlaySource2Clip(int index, float delay) {
  engine::AudioSource* s = AudioSource2.get();
  auto clip = entry(source2clips, index);
  if (!s || !clip || ismutesound) return;
  s->clip = clip;
  s->playDelayed(delay);
}
