#pragma once
// The persistent audio holder: every shared sound of the game lives on this one object, which
// survives all scene loads. Scenes may carry their own copy; a later copy destroys itself, so
// the first holder's sources are the ones heard for the whole run.
//
// Its object carries at least twelve audio sources, taken by their order on the object when the
// holder starts (the won jingle comes before the lost one there, although the fields are
// declared the other way round). Each source goes by its field name in the trace.
//
// The world tracks are the level controller's to start, stop and mute (GameManager); the
// holder stops them once a menu scene is active.
#include <memory>

#include "core/ProcessState.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

class AudioManager : public engine::Component {
 public:
  engine::AudioSource* BGMusic = nullptr;       // menus
  engine::AudioSource* Nmusic = nullptr;        // nature world
  engine::AudioSource* Dmusic = nullptr;        // desert world
  engine::AudioSource* Smusic = nullptr;        // snow world
  engine::AudioSource* LevFail = nullptr;       // level lost
  engine::AudioSource* LevClear = nullptr;      // level won
  engine::AudioSource* ClickSound = nullptr;    // every button
  engine::AudioSource* SlingPull = nullptr;     // the player starts a pull
  engine::AudioSource* GroundTap = nullptr;     // ball on a plank, box or other obstacle
  engine::AudioSource* WoodTap = nullptr;       // ball on the ground
  engine::AudioSource* bottleBottle = nullptr;  // bottle on bottle
  engine::AudioSource* ballToBottle = nullptr;  // ball on bottle

  static constexpr int kSourceCount = 12;
  // The scenes where the menu music plays and no world track does.
  static constexpr const char* kMainMenuScene = "MainMenu";
  static constexpr const char* kLevelSelectScene = "LEVEL_SELECT_new";
  static constexpr const char* kTutorialScene = "Tutorial Scene";
  // The sources in their order on the object, with the name each goes by.
  struct Slot {
    const char* name;
    engine::AudioSource* AudioManager::*field;
  };
  static const Slot kSlots[kSourceCount];

  // The live holder of this context, or null: a holder left over from another context (another
  // test's, or a run before the last reset) is none of ours. Callers check before touching a source.
  static AudioManager* Instance(engine::Context& ctx);
  // Back to a fresh process: no holder.
  static void resetStatics();

  // Builds the holder object ("AudioManager") with its twelve sources and synthesized clips.
  // Its own awake() decides whether it stays (the first one) or destroys itself (a copy).
  static AudioManager* create(engine::Context& ctx);

  void awake() override;
  // Takes the sources by position, then starts the menu music when "Music" is on (stops it
  // when off).
  void start() override;
  // The menu music follows the scene every frame: in the menus it plays while "Music" is on
  // and every world track is stopped; anywhere else it is stopped. So it reacts within a frame
  // to a scene change or to the music switch.
  void update() override;

 private:
  // Fills the fields from the object's sources by position.
  void assignSources();

  static inline engine::Ref<AudioManager> instance;
};

inline const ProcessState::Registration audioManagerState{"AudioManager", &AudioManager::resetStatics};
