#pragma once
// The animated loader of level loads. Until its picture and canvas exist in a scene, a load
// simply goes ahead without the animation.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

class SceneLoader : public engine::Component {
 public:
  static inline engine::Ref<SceneLoader> Instance;

  // Plays the loader animation when a loader exists, and in every case requests the load.
  static void LoadAScene(engine::Context& ctx, const std::string& sceneName);
  bool wantsUpdate() const override { return false; }
};
