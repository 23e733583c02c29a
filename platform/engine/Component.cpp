/*
 * Passes a component's requests on to its owner object and, through that, to the Context, which
 * holds the timers and sequences. Only the enabled switch and the lookup of a method by name are
 * worked out here. Timer and sequence calls reach the Context through the owner, so they need a
 * component that has already been added to an object.
 */
#include "platform/engine/Component.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

namespace engine {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }
Context& Component::context() const { return owner_->context(); }
const std::string& Component::name() const { return owner_->name(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->activeInHierarchy(); }

void Component::setEnabled(bool on) {
  if (enabled_ == on) return;
  enabled_ = on;
  // The flag is kept even when no hook may run now; for components built in a batch, endBatch()
  // reads it later.
  if (!owner_ || !owner_->activeInHierarchy() || context().inBatch()) return;
  if (on)
    context().activateComponent(this);
  else if (enabledCalled_) {
    // Cleared before the hook, so a nested disable cannot run onDisable() twice.
    enabledCalled_ = false;
    onDisable();
  }
}

void Component::invoke(std::string_view name, float delay) { context().scheduleInvoke(this, name, delay, 0); }
void Component::invokeRepeating(std::string_view name, float delay, float repeatRate) {
  context().scheduleInvoke(this, name, delay, repeatRate);
}
void Component::cancelInvoke(std::string_view name) { context().cancelInvoke(this, name); }
void Component::cancelInvoke() { context().cancelInvoke(this, {}); }
bool Component::isInvoking(std::string_view name) const { return context().isInvoking(this, name); }

bool Component::callByName(std::string_view name) {
  for (const NamedMethod& m : methods())
    if (name == m.name) {
      m.call(*this);
      return true;
    }
  return false;
}

int Component::startCoroutine(Sequence seq) { return context().startSequence(this, std::move(seq)); }
void Component::stopCoroutine(int id) {
  if (id > 0) context().stopSequence(this, id);
}
void Component::stopAllCoroutines() { context().stopSequence(this, 0); }

}  // namespace engine
