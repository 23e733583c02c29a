#pragma once
// Loads the timed mode in the background from the main menu, showing a loading object meanwhile.
#include <memory>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

class LevelLoader : public engine::Component {
 public:
  engine::Ref<engine::GameObject> loadingScene;  // shown while the timed mode loads
  static inline engine::Ref<LevelLoader> _instance;
  std::shared_ptr<engine::AsyncOperation> asyncLoad;

  void start() override;
  void onDestroy() override;
  bool wantsUpdate() const override { return false; }
  void LoadLevel();

 private:
  engine::Sequence loadTimeMode();
};

inline const ProcessState::Registration levelLoaderState{"LevelLoader", [] { LevelLoader::_instance.reset(); }};
