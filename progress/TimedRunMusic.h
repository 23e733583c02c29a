#pragma once
// The timed run's own song. It stands on the run's scene beside a BGSoundScript, so the first
// layout's copy outlives the reloads of "TimeMode" (one per layout) and the song plays on across
// the whole run instead of starting over at every layout. The world tracks and the menu music are
// not heard in the run (no world's list holds its scene, and the menu music plays only in the
// menus), so the song follows the same two switches as a world track: it runs only while "SOUND"
// is 1 and is muted unless "Music" is 1, and while the lost, pause, exit or end-of-run panel is
// up. Once the run's scene is left the song stops and its object goes, so the menus are heard
// alone and the next run starts the song from its beginning.
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

class TimedRunMusic : public engine::Component {
 public:
  static constexpr const char* kObjectName = "TimeModeMusic";
  static constexpr const char* kScene = "TimeMode";

  // Builds the song's object (source, keep-alive holder and this) in the scene being built; a
  // copy made by a later load of the run's scene goes away at once.
  static engine::GameObject* create(engine::Context& ctx);

  void update() override;

 private:
  engine::AudioSource* source() const;
};
