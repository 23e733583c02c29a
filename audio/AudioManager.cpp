#include "audio/AudioManager.h"

#include <string>

#include "audio/GameSounds.h"
#include "core/SavedKeys.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"

const AudioManager::Slot AudioManager::kSlots[kSourceCount] = {
    {"BGMusic", &AudioManager::BGMusic},
    {"Nmusic", &AudioManager::Nmusic},
    {"Dmusic", &AudioManager::Dmusic},
    {"Smusic", &AudioManager::Smusic},
    {"LevClear", &AudioManager::LevClear},
    {"LevFail", &AudioManager::LevFail},
    {"ClickSound", &AudioManager::ClickSound},
    {"SlingPull", &AudioManager::SlingPull},
    {"GroundTap", &AudioManager::GroundTap},
    {"WoodTap", &AudioManager::WoodTap},
    {"bottleBottle", &AudioManager::bottleBottle},
    {"ballToBottle", &AudioManager::ballToBottle},
};

namespace {

struct Recipe {
  const GameSounds::Clip& clip;
  bool loop;
  float volume;
  // Made in the background from the start. A world's song is made only when its level first
  // plays it: each song is megabytes of samples, and the menus need none of them.
  bool early = true;
};

// The songs sit at half volume and their peaks well under the effects', so a
// knock or a burst always stands out over the music.
constexpr float kMusicVolume = 0.5f;

const Recipe* recipes() {
  static const Recipe table[AudioManager::kSourceCount] = {
      {GameSounds::menuMusic(), true, kMusicVolume},
      {GameSounds::natureMusic(), true, kMusicVolume, false},
      {GameSounds::desertMusic(), true, kMusicVolume, false},
      {GameSounds::snowMusic(), true, kMusicVolume, false},
      {GameSounds::won(), false, 1.0f},
      {GameSounds::lost(), false, 1.0f},
      {GameSounds::click(), false, 0.8f},
      {GameSounds::pull(), false, 0.8f},
      {GameSounds::knock(), false, 0.9f},  // GroundTap: the ball on a plank or box
      {GameSounds::thud(), false, 0.9f},   // WoodTap: the ball on the ground
      {GameSounds::clink(), false, 0.7f},
      {GameSounds::clink(), false, 0.9f},
  };
  return table;
}

bool isMenuScene(const std::string& name) {
  return name == AudioManager::kLevelSelectScene || name == AudioManager::kMainMenuScene ||
         name == AudioManager::kTutorialScene;
}

}  // namespace

AudioManager* AudioManager::Instance(engine::Context& ctx) {
  AudioManager* live = instance.get();
  return live && &live->context() == &ctx ? live : nullptr;
}

void AudioManager::resetStatics() { instance.reset(); }

AudioManager* AudioManager::create(engine::Context& ctx) {
  engine::Context::Batch batch(ctx);
  engine::GameObject* go = ctx.createObject("AudioManager");
  const Recipe* r = recipes();
  for (int i = 0; i < kSourceCount; ++i) {
    auto* src = go->addComponent<engine::AudioSource>();
    src->clip = r[i].clip;
    src->loop = r[i].loop;
    src->volume = r[i].volume;
    src->playOnAwake = false;
    src->traceName = kSlots[i].name;
    // With a sound device the samples are made in the background from now on,
    // in this order: the menu music first, since it is heard first (unless the
    // game starts in a level, where it is not heard at all).
    const bool menuSong = kSlots[i].field == &AudioManager::BGMusic;
    if (r[i].early && (!menuSong || isMenuScene(ctx.activeScene().name)))
      ctx.service<engine::AudioSystem>().prefetch(src->clip);
  }
  auto* holder = go->addComponent<AudioManager>();
  holder->assignSources();
  return holder;
}

void AudioManager::awake() {
  if (AudioManager* live = instance.get(); live && &live->gameObject() != &gameObject()) {
    context().destroy(&gameObject());
    return;
  }
  instance = this;
  context().dontDestroyOnLoad(&gameObject());
}

void AudioManager::start() {
  if (instance.get() != this) return;  // a copy on its way out
  assignSources();
  if (!BGMusic) return;
  if (context().prefs().getInt(SavedKeys::Music, 1) == 1)
    BGMusic->play();
  else
    BGMusic->stop();
}

void AudioManager::update() {
  if (instance.get() != this) return;
  engine::Context& ctx = context();
  if (isMenuScene(ctx.activeScene().name)) {
    // A world track the level left playing ends when the player is back in the
    // menus.
    for (engine::AudioSource* world : {Nmusic, Dmusic, Smusic})
      if (world) world->stop();
    if (!BGMusic) return;
    if (ctx.prefs().getInt(SavedKeys::Music, 1) == 1) {
      if (!BGMusic->isPlaying()) BGMusic->play();
    } else {
      BGMusic->stop();
    }
  } else if (BGMusic) {
    BGMusic->stop();
  }
}

void AudioManager::assignSources() {
  std::vector<engine::AudioSource*> sources = gameObject().getComponents<engine::AudioSource>();
  // Fewer than twelve is an authoring error; the missing ones stay null and are
  // skipped by the gate.
  for (int i = 0; i < kSourceCount; ++i)
    this->*(kSlots[i].field) = i < static_cast<int>(sources.size()) ? sources[static_cast<size_t>(i)] : nullptr;
}
