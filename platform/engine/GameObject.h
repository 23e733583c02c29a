#pragma once
// A named object of a scene: tag, active flag, transform and components.
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

namespace engine {

class Context;

class GameObject : public Object {
 public:
  GameObject(Context& ctx, std::string name);
  ~GameObject() override;

  Context& context() const { return ctx_; }
  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string t) { tag_ = std::move(t); }
  bool compareTag(std::string_view t) const { return tag_ == t; }
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parentObject() const;

  bool activeSelf() const { return active_; }
  bool activeInHierarchy() const;
  // Changes the object's own flag; enable and disable hooks run for every object of the
  // subtree whose place in the active hierarchy changes.
  void setActive(bool on);

  // Survives single-scene loads (only meaningful on a root object).
  bool persistent = false;
  // Created for the scene with this load number; lets the context find what to unload.
  int sceneSerial = 0;
  // True from its creation inside a build (a scene, a template) until that build has finished
  // with the awake and enable hooks of everything it made.
  bool building() const { return building_; }

  template <class T, class... Args>
  T* addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>);
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    attach(std::move(c));
    return raw;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (!c->destroyRequested())
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    return out;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) {
    std::vector<T*> all = getComponentsInChildren<T>(includeInactive);
    return all.empty() ? nullptr : all.front();
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) {
    std::vector<T*> out;
    collect<T>(*this, includeInactive, out);
    return out;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Context;
  friend class Transform;
  friend class Component;
  template <class T>
  static void collect(GameObject& go, bool includeInactive, std::vector<T*>& out) {
    if (!includeInactive && !go.activeInHierarchy()) return;
    for (auto& c : go.components_)
      if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
    for (Transform* ch : go.transform_.children()) collect<T>(ch->gameObject(), includeInactive, out);
  }
  void attach(std::unique_ptr<Component> c);
  // Called after the parent changed; runs hooks if the hierarchy activity changed.
  void hierarchyChanged(bool wasActiveInHierarchy);
  void propagateActivity(bool nowActive);

  Context& ctx_;
  std::string name_;
  std::string tag_ = "Untagged";
  bool active_ = true;
  bool dead_ = false;  // torn down, freed at the end of the destroy flush
  bool createdInBatch_ = false;
  bool building_ = false;
  Transform transform_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace engine
