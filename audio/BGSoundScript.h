#pragma once
// Keeps one background sound object alive across scene loads: the first one
// stays, a copy in a later scene destroys itself, so a sound its scene set
// playing is never cut off or doubled by the next scene. Whatever its object
// carries plays as the scene set it up.
#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

class BGSoundScript : public engine::Component {
 public:
  // The live one of this context, or null.
  static BGSoundScript* Instance(engine::Context& ctx);
  static void resetStatics();

  void awake() override;
  bool wantsUpdate() const override { return false; }

 private:
  static inline engine::Ref<BGSoundScript> instance;
};

inline const ProcessState::Registration bgSoundScriptState{"BGSoundScript", &BGSoundScript::resetStatics};
