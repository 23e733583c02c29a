/*
 * Keeps an object's own active flag apart from its effective state, which also needs every
 * ancestor active. setActive() and hierarchyChanged() pass changes of the effective state to
 * propagateActivity(), which takes them down the subtree through the context.
 */
#include "platform/engine/GameObject.h"

#include "platform/engine/Context.h"

namespace engine {

GameObject::GameObject(Context& ctx, std::string name) : ctx_(ctx), name_(std::move(name)), transform_(*this) {}

GameObject::~GameObject() = default;

GameObject* GameObject::parentObject() const {
  return transform_.parent() ? &transform_.parent()->gameObject() : nullptr;
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* g = this; g; g = g->parentObject())
    if (!g->active_) return false;
  return true;
}

void GameObject::attach(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // Owner and storage are set before registration, so the context receives a component that is
  // already attached.
  raw->owner_ = this;
  components_.push_back(std::move(c));
  ctx_.registerComponent(raw);
}

void GameObject::setActive(bool on) {
  if (active_ == on) return;
  bool parentActive = !parentObject() || parentObject()->activeInHierarchy();
  active_ = on;
  ctx_.traceActive(*this);
  // Under an inactive parent the effective state stays false, so only flag and trace change.
  if (parentActive) propagateActivity(on);
}

void GameObject::hierarchyChanged(bool wasActiveInHierarchy) {
  bool now = activeInHierarchy();
  if (now != wasActiveInHierarchy) propagateActivity(now);
}

void GameObject::propagateActivity(bool nowActive) {
  // Children below an inactive object of their own are not affected.
  for (size_t i = 0; i < components_.size(); ++i) {
    // Indexed access survives a hook adding components, which may reallocate the vector.
    Component* c = components_[i].get();
    if (nowActive)
      ctx_.activateComponent(c);
    else
      ctx_.componentBecameInactive(c);
  }
  // Copied so that hooks which reparent children cannot disturb the loop.
  std::vector<Transform*> kids = transform_.children();
  for (Transform* t : kids)
    if (t->gameObject().active_) t->gameObject().propagateActivity(nowActive);
}

}  // namespace engine
