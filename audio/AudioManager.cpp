#include "audio/AudioManager.h"

#include <string>

#include "platform/engine/AudioClip.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Synth.h"

const AudioManager::Slot AudioManager::kSlots[kSourceCount] = {
    {"BGMusic", &AudioManager::BGMusic},     {"Nmusic", &AudioManager::Nmusic},
    {"Dmusic", &AudioManager::Dmusic},       {"Smusic", &AudioManager::Smusic},
    {"LevClear", &AudioManager::LevClear},   {"LevFail", &AudioManager::LevFail},
    {"ClickSound", &AudioManager::ClickSound}, {"SlingPull", &AudioManager::SlingPull},
    {"GroundTap", &AudioManager::GroundTap}, {"WoodTap", &AudioManager::WoodTap},
    {"bottleBottle", &AudioManager::bottleBottle}, {"ballToBottle", &AudioManager::ballToBottle},
};

namespace {

struct Recipe {
  std::shared_ptr<engine::AudioClip> clip;
  bool loop;
  float volume;
};

// Clips never change once built, so every holder (one per scene copy, and one per test context)
// shares the same ones instead of synthesizing the music again.
const Recipe* recipes() {
  using engine::Synth;
  static const Recipe table[AudioManager::kSourceCount] = {
      {Synth::tune("C5 E5 G5 E5 | F5 A5 G5:2 | E5 G5 C6 G5 | F5 D5 C5:2", 132, Synth::Wave::Triangle, "BGMusic"),
       true, 0.6f},
      {Synth::tune("G4 B4 D5 B4 | C5 E5 D5:2 | B4 D5 G5 D5 | C5 A4 G4:2 | E4 G4 C5 G4 | A4 F#4 G4:2", 120,
                   Synth::Wave::Triangle, "Nmusic"),
       true, 0.5f},
      {Synth::tune("D4 Eb4 F#4 G4 | A4:2 Bb4 A4 | G4 F#4 Eb4 F#4 | D4:4", 110, Synth::Wave::Square, "Dmusic"), true,
       0.4f},
      {Synth::tune("E5 B4 G4 B4 | E5:2 D#5:2 | C#5 A4 F#4 A4 | B4:4", 90, Synth::Wave::Sine, "Smusic"), true, 0.5f},
      {Synth::jingle(), false, 1.0f},
      {Synth::fail(), false, 1.0f},
      {Synth::click(), false, 1.0f},
      {Synth::stretch(), false, 0.8f},
      {Synth::thud(), false, 0.8f},
      {Synth::thud(), false, 0.8f},
      {Synth::clink(), false, 0.7f},
      {Synth::clink(), false, 0.9f},
  };
  return table;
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
}

void AudioManager::assignSources() {
  std::vector<engine::AudioSource*> sources = gameObject().getComponents<engine::AudioSource>();
  // Fewer than twelve is an authoring error; the missing ones stay null and are skipped by the gate.
  for (int i = 0; i < kSourceCount; ++i)
    this->*(kSlots[i].field) = i < static_cast<int>(sources.size()) ? sources[static_cast<size_t>(i)] : nullptr;
}
