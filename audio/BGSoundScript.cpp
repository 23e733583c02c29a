/*
 * The first object to wake claims a process-wide reference; later copies on other objects give way
 * while it lives.
 */
#include "audio/BGSoundScript.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

BGSoundScript* BGSoundScript::Instance(engine::Context& ctx) {
  BGSoundScript* live = instance.get();
  // An instance belonging to another context is reported as null.
  return live && &live->context() == &ctx ? live : nullptr;
}

void BGSoundScript::resetStatics() { instance.reset(); }

void BGSoundScript::awake() {
  if (BGSoundScript* live = instance.get(); live && &live->gameObject() != &gameObject()) {
    context().destroy(&gameObject());
    return;
  }
  instance = this;
  context().dontDestroyOnLoad(&gameObject());
}
