#pragma once
// All of the engine's state for one running game: objects, time, delayed calls and sequences,
// scenes, input, the trace, the log, randomness, saved preferences and the services (physics,
// tweens, drawing, audio). Two contexts never share anything, so tests may run several.
//
// One frame, in this fixed order (runFrame):
//   1. input        queued events become this frame's input state
//   2. starts       start() of components that are new since the last frame
//   3. physics      for each due fixed step: fixedUpdate() hooks, the Box2D step, then the
//                   contact-begin and trigger-enter events gathered during that step
//   4. update       services' preUpdate() (UI events), update() hooks (starts of components
//                   created meanwhile run first), then lateUpdate() hooks
//   5. delayed      delayed calls by name that are due, then timed sequences that are due
//   6. tweens       services' frame hooks (tweens advance and complete here)
//   7. end of frame sequences waiting for the end of the frame, destroys, a pending scene
//                   load, the preference flush
//   8. drawing      the renderer draws the scene (nothing in headless runs)
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/Random.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Time.h"
#include "platform/engine/Trace.h"

namespace engine {

class PrefStore;

// A part of the engine that lives as long as the context and takes part in the frame.
class Service {
 public:
  virtual ~Service() = default;
  // Start of stage 4, before any update(): UI input (buttons, drags) is handled here.
  virtual void preUpdate() {}
  // Stage 6 of the frame: tweens and other per-frame machinery.
  virtual void frame() {}
  // Called before the objects of a scene are unloaded, and after a new scene was built.
  virtual void sceneUnloading() {}
  virtual void sceneLoaded() {}
  // Called when an object is about to be freed (its components' onDestroy have run).
  virtual void objectDestroyed(GameObject&) {}
};

// The physics hook the context drives at stage 3; implemented over Box2D in Physics.h.
class PhysicsStepper {
 public:
  virtual ~PhysicsStepper() = default;
  virtual void step(float dt) = 0;           // one Box2D step
  virtual void deliverEvents() = 0;          // contact and trigger events of that step
};

// Something the context draws after each frame; implemented by the drawing backends.
class FrameRenderer {
 public:
  virtual ~FrameRenderer() = default;
  virtual void render(Context& ctx) = 0;
};

using SceneBuilder = std::function<void(Context&)>;
using TemplateBuilder = std::function<GameObject*(Context&, Transform* parent)>;

struct SceneInfo {
  std::string name;
  int buildIndex = -1;
  bool valid() const { return buildIndex >= 0; }
};

// The handle of an asynchronous scene load; isDone turns true when the scene is in place.
struct AsyncOperation {
  bool isDone = false;
  float progress = 0;
  bool allowSceneActivation = true;
};

class Context {
 public:
  Context();
  ~Context();
  Context(const Context&) = delete;
  Context& operator=(const Context&) = delete;

  // ---- objects ----
  // Creates an active object (under `parent` when given). Inside a build batch (scene builds
  // and templates) its components are awoken when the batch ends.
  GameObject* createObject(std::string name, Transform* parent = nullptr);
  // Asks for destruction at the end of this frame (or after `delay` seconds of scaled time).
  void destroy(GameObject* go, float delay = 0);
  void destroy(Component* c);
  void dontDestroyOnLoad(GameObject* go);

  // Build batches: awake and enable hooks of everything created inside one batch run when the
  // outermost batch closes, in creation order; then every text label made in it writes its text
  // to the trace once (see Text.h).
  class Batch {
   public:
    explicit Batch(Context& c) : c_(c) { c_.beginBatch(); }
    ~Batch() { c_.endBatch(); }
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;

   private:
    Context& c_;
  };
  bool inBatch() const { return batchDepth_ > 0; }

  // ---- finding ----
  GameObject* find(std::string_view name) const;  // first active object with this name
  GameObject* findIncludingInactive(std::string_view name) const;
  GameObject* findWithTag(std::string_view tag) const;
  std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag) const;  // active, creation order
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (auto& go : objects_)
      if (!go->destroyRequested() && (includeInactive || go->activeInHierarchy()))
        if (auto* t = go->getComponent<T>()) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& go : objects_)
      if (!go->destroyRequested() && (includeInactive || go->activeInHierarchy()))
        for (T* t : go->getComponents<T>()) out.push_back(t);
    return out;
  }
  const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }
  // Every component of type T, in findObjectsOfType's order (objects in creation order, each
  // object's components in order), inactive and destroy-requested ones included: the caller
  // filters. Kept between frames and made again only once a component was added or something
  // was freed, for what is asked every frame (the canvases under the pointer, the main camera),
  // where a search of every component of the scene would cost more than the rest of the frame.
  template <class T>
  std::vector<T*> componentsOfType() const {
    const std::vector<void*>& found =
        componentsOfType(typeid(T), [](Component* c) -> void* { return dynamic_cast<T*>(c); });
    std::vector<T*> out;
    out.reserve(found.size());
    for (void* t : found) out.push_back(static_cast<T*>(t));
    return out;
  }

  // ---- templates ("loaded by name from resources") ----
  void registerTemplate(std::string name, TemplateBuilder builder);
  bool hasTemplate(std::string_view name) const;
  // Builds a copy of the template; null (and a logged error) when no such template exists.
  GameObject* instantiate(std::string_view name, Transform* parent = nullptr);

  // ---- scenes ----
  // Registration order is the build index.
  void registerScene(std::string name, SceneBuilder builder);
  bool hasScene(std::string_view name) const;
  int sceneCount() const { return static_cast<int>(scenes_.size()); }
  std::string sceneNameByIndex(int index) const;
  // Single-scene loads happen at the end of the current frame; false when no such scene.
  bool loadScene(std::string_view name);
  bool loadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> loadSceneAsync(std::string_view name);
  SceneInfo activeScene() const { return active_; }
  // A single-scene load has been asked for and takes effect at the end of a frame.
  bool sceneLoadPending() const { return pendingLoad_.has_value(); }
  // Counts the scenes loaded so far; it changes with every load, also of the same scene again.
  int sceneSerial() const { return sceneSerial_; }
  // Loads at once, outside the frame (used by the runner for the first scene and by tests).
  bool loadSceneNow(std::string_view name);

  // ---- time ----
  Time& time() { return time_; }
  const Time& time() const { return time_; }
  void setTimeScale(float s);
  float timeScale() const { return time_.timeScale; }

  // ---- one frame (see the top of this file) ----
  void runFrame(float dt);
  // Sends the application to the background (true) or back (false); hooks run at once.
  void setApplicationPaused(bool paused);
  // The game asked to quit; the runner ends the loop after this frame.
  void requestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

  // ---- input, trace, log, randomness, preferences ----
  Input& input() { return input_; }
  Trace& trace() { return trace_; }
  Log& log() { return log_; }
  Random& random() { return random_; }
  PrefStore& prefs();
  void setPrefs(std::unique_ptr<PrefStore> store);

  // ---- services ----
  template <class T>
  T& service() {
    auto key = std::type_index(typeid(T));
    auto it = serviceIndex_.find(key);
    if (it != serviceIndex_.end()) return static_cast<T&>(*services_[it->second]);
    auto s = std::make_unique<T>(*this);
    T& ref = *s;
    serviceIndex_.emplace(key, services_.size());
    services_.push_back(std::move(s));
    return ref;
  }
  template <class T>
  T* findService() const {
    auto it = serviceIndex_.find(std::type_index(typeid(T)));
    return it == serviceIndex_.end() ? nullptr : static_cast<T*>(services_[it->second].get());
  }
  void setPhysics(PhysicsStepper* p) { physics_ = p; }
  void setRenderer(FrameRenderer* r) { renderer_ = r; }
  FrameRenderer* renderer() const { return renderer_; }

  // ---- used by Component and GameObject ----
  void registerComponent(Component* c);
  void activateComponent(Component* c);  // awake + enable when its object is active
  void componentBecameInactive(Component* c);
  void scheduleInvoke(Component* owner, std::string_view name, float delay, float repeat);
  void cancelInvoke(Component* owner, std::string_view name);  // empty name: all
  bool isInvoking(const Component* owner, std::string_view name) const;
  int startSequence(Component* owner, Sequence seq);
  void stopSequence(Component* owner, int id);  // id 0: all of the owner's
  void traceActive(GameObject& go);

 private:
  struct InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double due;
    float repeat;  // 0: once
    uint64_t order;
  };
  struct SequenceEntry {
    Ref<Component> owner;
    Component* ownerRaw;
    int id;
    Sequence::Handle root;
    bool running = false;  // inside resume(): stopping it must wait until it suspends
    bool stopped = false;
  };
  struct DelayedDestroy {
    Ref<GameObject> target;
    double due;
  };
  struct PendingLoad {
    int index;
    std::shared_ptr<AsyncOperation> op;
    long long notBeforeFrame;
  };

  void beginBatch();
  void endBatch();
  void runStarts();
  const std::vector<void*>& componentsOfType(std::type_index type, void* (*cast)(Component*)) const;
  void runDelayed();
  void runSequences(bool endOfFrame);
  bool driveSequence(SequenceEntry& e, bool endOfFrame);  // false when finished
  void destroyChain(Sequence::Handle root);
  void flushDestroys();
  void teardown(GameObject* go);
  void teardown(Component* c, bool ownerActive);
  void performSceneLoad(int index);
  void unloadSceneObjects();
  void dropOwner(Component* c);

  std::vector<std::unique_ptr<GameObject>> objects_;  // creation order
  std::vector<Component*> components_;                // registration order (raw, pruned at destroy)
  std::vector<Component*> updatables_;                // those of components_ whose wantsUpdate() is true
  // componentsOfType's lists: kept up to date as components come (a new object's components
  // go at the end) and go (at the destroy flush); made again when asked after anything else.
  struct TypeList {
    void* (*cast)(Component*) = nullptr;
    bool valid = false;
    std::vector<Component*> components;
    std::vector<void*> items;  // the same, as the type asked for
  };
  mutable std::map<std::type_index, TypeList> typeLists_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<GameObject*> batchObjects_;
  std::vector<Ref<Component>> batchExtras_;
  int batchDepth_ = 0;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<InvokeEntry> invokes_;
  uint64_t invokeOrder_ = 0;
  std::vector<std::unique_ptr<SequenceEntry>> sequences_;
  int nextSequenceId_ = 1;

  struct SceneEntry {
    std::string name;
    SceneBuilder builder;
  };
  std::vector<SceneEntry> scenes_;
  std::map<std::string, TemplateBuilder, std::less<>> templates_;
  SceneInfo active_;
  int sceneSerial_ = 0;
  std::optional<PendingLoad> pendingLoad_;

  Time time_;
  Input input_;
  Trace trace_;
  Log log_;
  Random random_;
  std::unique_ptr<PrefStore> prefs_;
  std::vector<std::unique_ptr<Service>> services_;
  std::map<std::type_index, size_t> serviceIndex_;
  PhysicsStepper* physics_ = nullptr;
  FrameRenderer* renderer_ = nullptr;
  double fixedAccumulator_ = 0;
  bool quitRequested_ = false;
  bool inEndOfFrame_ = false;
  long long eofPass_ = 0;
  bool inFrame_ = false;
};

}  // namespace engine
