#pragma once
// The base of every behaviour attached to a GameObject, and the one place that documents the
// whole lifecycle.
//
// Lifecycle of a component, in this order:
//   awake()        once, when its object is first active in the hierarchy. Components created
//                  by a scene builder or a template are awoken when the whole batch has been
//                  built, so scene data set by the builder is already in place.
//   onEnable()     right after awake(), and again every time the component becomes enabled
//                  and active in the hierarchy.
//   start()        once, before the component's first fixedUpdate() or update(), at the
//                  beginning of the next frame stage that runs components.
//   fixedUpdate()  every physics step, before Box2D steps.
//   onCollisionEnter() / onTriggerEnter()
//                  after the physics step that made the contact begin; the handler may
//                  create and destroy objects freely.
//   update()       every frame; lateUpdate() after all update() calls of the frame.
//   onApplicationPause(paused)
//                  when the application goes to the background (true) and comes back (false).
//   onDisable()    when the component is disabled or its object leaves the active hierarchy,
//                  and before onDestroy() if it was enabled.
//   onDestroy()    once, at the end of the frame in which Destroy was asked for it or its object.
// No hook runs on an inactive object or a disabled component, except onDestroy().
// A frame runs in the order documented in Context.h.
#include <coroutine>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Ref.h"

namespace engine {

class Context;
class GameObject;
class Transform;
class Component;
class Collider;
struct Collision;
class Sequence;

// A method that can be called later by its name (see Component::invoke).
struct NamedMethod {
  const char* name;
  std::function<void(Component&)> call;
};

// Builds the name table of one class: methodTable<GameManager>({{"checkResult", &GameManager::checkResult}}).
template <class T>
struct MethodEntry {
  const char* name;
  void (T::*fn)();
};
template <class T>
std::vector<NamedMethod> methodTable(std::initializer_list<MethodEntry<T>> entries) {
  std::vector<NamedMethod> out;
  for (const auto& e : entries) {
    auto fn = e.fn;
    out.push_back({e.name, [fn](Component& c) { (static_cast<T&>(c).*fn)(); }});
  }
  return out;
}

class Component : public Object {
 public:
  ~Component() override;

  GameObject& gameObject() const { return *owner_; }
  Transform& transform() const;
  Context& context() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void setEnabled(bool on);
  bool isActiveAndEnabled() const;

  // Calls the method `name` of this component's method table after `delay` seconds of scaled
  // game time. Dropped when the component is destroyed or its object deactivated.
  void invoke(std::string_view name, float delay);
  void invokeRepeating(std::string_view name, float delay, float repeatRate);
  void cancelInvoke(std::string_view name);
  void cancelInvoke();
  bool isInvoking(std::string_view name) const;
  // Calls a method of the table at once; false when the class has no such name.
  bool callByName(std::string_view name);

  // Runs a timed sequence owned by this component; it runs up to its first wait at once.
  // The returned id can stop it; sequences stop with the component or its object's deactivation.
  int startCoroutine(Sequence seq);
  void stopCoroutine(int id);
  void stopAllCoroutines();

  // The names this class answers to for invoke(); a class declares its own.
  virtual std::span<const NamedMethod> methods() const { return {}; }

  // ---- lifecycle hooks (see the top of this file) ----
  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  virtual void fixedUpdate() {}
  virtual void update() {}
  virtual void lateUpdate() {}
  virtual void onCollisionEnter(const Collision&) {}
  virtual void onTriggerEnter(Collider&) {}
  virtual void onApplicationPause(bool) {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

  // Which hooks a class overrides is unknown to the engine, so it asks once, when the component
  // is added. Components that never run fixedUpdate/update/lateUpdate (most drawing and
  // physics components) return false to keep frames cheap.
  virtual bool wantsUpdate() const { return true; }

 private:
  friend class GameObject;
  friend class Context;
  GameObject* owner_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enabledCalled_ = false;  // onEnable ran and onDisable has not yet
  bool destroyedCalled_ = false;
};

}  // namespace engine
