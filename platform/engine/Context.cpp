/*
 * Owns the game objects and drives them through frames, scene loads and destruction. New
 * components go through registerComponent() and activateComponent(), or wait for endBatch() while
 * a batch is open; their first start() comes from runStarts(). runFrame() fixes the order of
 * physics, updates, delayed calls and sequences. Destroying only marks and queues: flushDestroys()
 * runs the last hooks and then frees, so raw pointers stay usable between flushes. Scene changes
 * asked for with loadScene() or loadSceneAsync() likewise wait until the end of a frame.
 */
#include "platform/engine/Context.h"

#include <algorithm>

#include "platform/engine/PrefStore.h"
#include "platform/engine/StartTimes.h"
#include "platform/engine/Text.h"

namespace engine {

Context::Context() : log_(trace_) { trace_.attach(&time_); }

Context::~Context() {
  // Tear everything down with hooks, so components release what they hold in order.
  for (auto& go : objects_)
    if (!go->parentObject()) destroy(go.get());
  // Services are still registered at this point because teardown() reports each object to them;
  // they are cleared last.
  flushDestroys();
  for (auto& e : sequences_)
    if (e->root) destroyChain(e->root);
  sequences_.clear();
  services_.clear();
}

// ---------------------------------------------------------------- objects

GameObject* Context::createObject(std::string name, Transform* parent) {
  auto go = std::make_unique<GameObject>(*this, std::move(name));
  GameObject* raw = go.get();
  raw->sceneSerial = sceneSerial_;
  objects_.push_back(std::move(go));
  if (parent) {
    raw->transform_.parent_ = parent;
    parent->children_.push_back(&raw->transform_);
  }
  // Inside a batch the object is only noted. Its components stay asleep until endBatch() walks
  // this list in creation order.
  if (inBatch()) {
    raw->createdInBatch_ = raw->building_ = true;
    batchObjects_.push_back(raw);
  }
  return raw;
}

void Context::destroy(GameObject* go, float delay) {
  if (!go || go->destroyRequested_) return;
  // A delayed request leaves the object unmarked, so a later immediate destroy still works. With
  // the game clock at 10, a delay of 2 falls due at 12, and scaling time stretches the wait. The
  // Ref lets flushDestroys() drop the entry if the object is gone by then.
  if (delay > 0) {
    delayedDestroys_.push_back({Ref<GameObject>(go), time_.time + delay});
    return;
  }
  go->destroyRequested_ = true;
  destroyQueue_.push_back(go);
}

void Context::destroy(Component* c) {
  if (!c || c->destroyRequested_) return;
  c->destroyRequested_ = true;
  componentDestroyQueue_.push_back(c);
}

void Context::dontDestroyOnLoad(GameObject* go) {
  if (!go) return;
  // unloadSceneObjects() looks at the persistent flag on root objects only, and a child is torn
  // down with its parent, so the object has to become a root first.
  if (go->parentObject()) go->transform().setParent(nullptr, true);
  go->persistent = true;
}

void Context::beginBatch() { ++batchDepth_; }

void Context::endBatch() {
  // Batches nest: a template instantiated by a scene builder takes the depth from 1 to 2 and back,
  // and only the outermost end wakes anything.
  if (--batchDepth_ > 0) return;
  std::vector<GameObject*> batch;
  batch.swap(batchObjects_);
  std::vector<Ref<Component>> extras;
  extras.swap(batchExtras_);
  // Cleared on the whole batch before the first hook runs. If a hook opens a new batch and adds a
  // component to one of these objects, registerComponent() then files it under the extras instead
  // of taking it for part of a new object.
  for (GameObject* go : batch) go->createdInBatch_ = false;
  for (GameObject* go : batch) {
    if (go->destroyRequested_ || !go->activeInHierarchy()) continue;
    // The size is read again on each turn because awake() may add components to the same object.
    // One that was activated on being added is passed over by the flags in activateComponent().
    for (size_t i = 0; i < go->components_.size(); ++i) activateComponent(go->components_[i].get());
  }
  // Components a batch added to objects that existed before it.
  for (auto& r : extras)
    if (Component* c = r.get(); c && !c->destroyRequested_ && c->owner_->activeInHierarchy()) activateComponent(c);
  // The build is done: every label it made reports its text once, hidden ones too, so a text
  // that never changes is in the trace as well. Changes from here on report themselves.
  for (GameObject* go : batch) {
    go->building_ = false;
    if (go->destroyRequested_) continue;
    for (Text* t : go->getComponents<Text>())
      if (!t->destroyRequested()) t->traceText();
  }
}

void Context::registerComponent(Component* c) {
  components_.push_back(c);
  for (auto& [type, list] : typeLists_) {
    if (!list.valid) continue;
    void* t = list.cast(c);
    if (!t) continue;
    // On the newest object it is the last of its kind; anywhere else the list is made again.
    if (!objects_.empty() && objects_.back().get() == c->owner_) {
      list.components.push_back(c);
      list.items.push_back(t);
    } else {
      // Lists follow object order: with objects A and B, a component added to A belongs before
      // those of B, so appending it would put it in the wrong place.
      list.valid = false;
    }
  }
  // Most components (drawing, physics) never run per frame; asking once keeps frames cheap.
  if (c->wantsUpdate()) updatables_.push_back(c);
  if (inBatch()) {
    // Objects made in this batch are walked whole by endBatch(); only older owners need their new
    // components remembered one by one.
    if (!c->owner_->createdInBatch_) batchExtras_.emplace_back(c);
  } else if (c->owner_->activeInHierarchy()) {
    activateComponent(c);
  }
}

void Context::activateComponent(Component* c) {
  if (c->destroyedCalled_) return;
  // awake() runs even for a disabled component. It may also switch off the component or its
  // object, which is why both are tested again below.
  if (!c->awoken_) {
    c->awoken_ = true;
    c->awake();
  }
  if (c->enabled_ && !c->enabledCalled_ && c->owner_->activeInHierarchy()) {
    c->enabledCalled_ = true;
    c->onEnable();
    // Queued on each enable until start() has run, so a component switched off and on again may be
    // queued twice; runStarts() skips the second entry by its started flag.
    if (!c->started_) pendingStart_.emplace_back(c);
  }
}

void Context::componentBecameInactive(Component* c) {
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    c->onDisable();
  }
  stopSequence(c, 0);
  cancelInvoke(c, {});
}

void Context::traceActive(GameObject& go) {
  if (trace_.enabled()) trace_.emit("active", {{"obj", go.name()}, {"on", go.activeSelf()}});
}

// ---------------------------------------------------------------- finding

GameObject* Context::find(std::string_view name) const {
  // Creation order decides between equal names: the oldest active object wins, and one already
  // marked for destruction no longer counts.
  for (auto& go : objects_)
    if (!go->destroyRequested_ && go->name() == name && go->activeInHierarchy()) return go.get();
  return nullptr;
}

GameObject* Context::findIncludingInactive(std::string_view name) const {
  for (auto& go : objects_)
    if (!go->destroyRequested_ && go->name() == name) return go.get();
  return nullptr;
}

GameObject* Context::findWithTag(std::string_view tag) const {
  for (auto& go : objects_)
    if (!go->destroyRequested_ && go->tag() == tag && go->activeInHierarchy()) return go.get();
  return nullptr;
}

std::vector<GameObject*> Context::findGameObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& go : objects_)
    if (!go->destroyRequested_ && go->tag() == tag && go->activeInHierarchy()) out.push_back(go.get());
  return out;
}

// ---------------------------------------------------------------- templates

void Context::registerTemplate(std::string name, TemplateBuilder builder) {
  templates_[std::move(name)] = std::move(builder);
}

bool Context::hasTemplate(std::string_view name) const { return templates_.find(name) != templates_.end(); }

GameObject* Context::instantiate(std::string_view name, Transform* parent) {
  auto it = templates_.find(name);
  if (it == templates_.end()) {
    log_.error("no template named " + std::string(name));
    return nullptr;
  }
  Batch batch(*this);
  return it->second(*this, parent);
}

// ---------------------------------------------------------------- scenes

void Context::registerScene(std::string name, SceneBuilder builder) {
  for (auto& s : scenes_)
    if (s.name == name) {
      // Replacing the builder in place keeps the build index of the scene, which callers may use
      // to load it.
      s.builder = std::move(builder);
      return;
    }
  scenes_.push_back({std::move(name), std::move(builder)});
}

bool Context::hasScene(std::string_view name) const {
  return std::any_of(scenes_.begin(), scenes_.end(), [&](auto& s) { return s.name == name; });
}

std::string Context::sceneNameByIndex(int index) const {
  if (index < 0 || index >= sceneCount()) return {};
  return scenes_[static_cast<size_t>(index)].name;
}

static int indexOfScene(const auto& scenes, std::string_view name) {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i].name == name) return static_cast<int>(i);
  return -1;
}

bool Context::loadScene(std::string_view name) {
  int i = indexOfScene(scenes_, name);
  if (i < 0) {
    log_.error("there is no scene named " + std::string(name));
    return false;
  }
  return loadScene(i);
}

bool Context::loadScene(int buildIndex) {
  if (buildIndex < 0 || buildIndex >= sceneCount()) {
    log_.error("there is no scene with build index " + std::to_string(buildIndex));
    return false;
  }
  // Only records the wish; runFrame() carries it out after the destroys of the frame. A later
  // request made before then replaces this one.
  pendingLoad_ = PendingLoad{buildIndex, nullptr, time_.frameCount};
  return true;
}

std::shared_ptr<AsyncOperation> Context::loadSceneAsync(std::string_view name) {
  auto op = std::make_shared<AsyncOperation>();
  int i = indexOfScene(scenes_, name);
  if (i < 0) {
    log_.error("there is no scene named " + std::string(name));
    return op;  // never completes, as nothing is loading
  }
  // Called in frame 7, the progress is 0.1 now, 0.9 at the end of frame 7, and 1 once the scene
  // has been built at the end of frame 8.
  op->progress = 0.1f;
  // Loads in the background: the scene is ready at the end of the next frame.
  pendingLoad_ = PendingLoad{i, op, time_.frameCount + 1};
  return op;
}

bool Context::loadSceneNow(std::string_view name) {
  int i = indexOfScene(scenes_, name);
  if (i < 0) {
    log_.error("there is no scene named " + std::string(name));
    return false;
  }
  performSceneLoad(i);
  // Frees what the builder or the first hooks of the new scene asked to destroy, as runFrame()
  // does after a queued load.
  flushDestroys();
  return true;
}

void Context::unloadSceneObjects() {
  // Children need no check of their own: they go with their root, or stay with it when it is
  // persistent. Destroying only queues, so the list does not change under this loop.
  for (auto& go : objects_)
    if (!go->parentObject() && !go->persistent) destroy(go.get());
  flushDestroys();
}

void Context::performSceneLoad(int index) {
  for (auto& s : services_) s->sceneUnloading();
  unloadSceneObjects();
  // Raised after the old objects are gone and before the builder runs, so new objects carry the
  // new number and persistent ones keep the number they were made with.
  ++sceneSerial_;
  active_ = {scenes_[static_cast<size_t>(index)].name, index};
  StartTimes::sceneLoading(active_.name);
  trace_.emit("scene", {{"name", active_.name}, {"index", index}});
  {
    Batch batch(*this);
    // Copy: a builder may register scenes.
    SceneBuilder builder = scenes_[static_cast<size_t>(index)].builder;
    if (builder) builder(*this);
  }
  // The batch has closed, so awake() and onEnable() have run on the active new objects; their
  // start() still waits for the next runStarts().
  for (auto& s : services_) s->sceneLoaded();
  StartTimes::sceneBuilt(active_.name);
}

// ---------------------------------------------------------------- time and frames

void Context::setTimeScale(float s) {
  if (s < 0) s = 0;
  if (s == time_.timeScale) return;
  time_.timeScale = s;
  trace_.emit("timescale", {{"value", s}});
}

void Context::setApplicationPaused(bool paused) {
  // Handlers may add components, which can move the storage of the live list, so the loop walks a
  // copy.
  std::vector<Component*> snapshot = components_;
  for (Component* c : snapshot)
    if (!c->destroyedCalled_ && c->awoken_ && c->isActiveAndEnabled()) c->onApplicationPause(paused);
}

void Context::runStarts() {
  // A start() may create objects that need starting too, so this repeats until the queue stays
  // empty. A component that is disabled when its turn comes is dropped here and queued again by
  // activateComponent() when it is enabled.
  while (!pendingStart_.empty()) {
    std::vector<Ref<Component>> batch;
    batch.swap(pendingStart_);
    for (auto& r : batch) {
      Component* c = r.get();
      if (!c || c->started_ || c->destroyedCalled_ || !c->isActiveAndEnabled()) continue;
      c->started_ = true;
      c->start();
    }
  }
}

void Context::runFrame(float dt) {
  inFrame_ = true;
  time_.unscaledDeltaTime = dt;
  time_.unscaledTime += dt;
  time_.deltaTime = dt * time_.timeScale;
  time_.time += time_.deltaTime;

  // 1. input
  input_.beginFrame(dt);
  // 2. starts
  runStarts();
  // 3. physics
  fixedAccumulator_ += time_.deltaTime;
  float frameDelta = time_.deltaTime;
  int steps = 0;
  // Frame time is saved up and spent in fixed steps. If a step were 0.02 s, a frame of 0.05 s
  // would run two and carry 0.01 over. At time scale 0 nothing is added, so physics stands still.
  while (fixedAccumulator_ + Time::epsilon >= Time::fixedDeltaTime && steps < 8) {
    fixedAccumulator_ -= Time::fixedDeltaTime;
    ++steps;
    // Code run from fixedUpdate() and the collision handlers reads the step length as its delta;
    // the frame's own value is put back after the loop.
    time_.deltaTime = Time::fixedDeltaTime;
    // The count is taken beforehand so components added by a hook wait for a later pass. Indexing,
    // unlike iterators, survives the list growing.
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updatables_[i];
      if (c->started_ && !c->destroyedCalled_ && c->isActiveAndEnabled()) c->fixedUpdate();
    }
    if (physics_) {
      physics_->step(Time::fixedDeltaTime);
      physics_->deliverEvents();
    }
  }
  if (steps == 8) fixedAccumulator_ = 0;  // far behind: drop the backlog rather than spiral
  // The epsilon in the loop test lets a step run a hair early, which can leave a tiny negative
  // rest.
  if (fixedAccumulator_ < 0) fixedAccumulator_ = 0;
  time_.deltaTime = frameDelta;

  // 4. update
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->preUpdate();
  // Run a second time so objects created by physics handlers or a service's preUpdate() get their
  // start() before this frame's update().
  runStarts();
  {
    size_t n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updatables_[i];
      if (c->started_ && !c->destroyedCalled_ && c->isActiveAndEnabled()) c->update();
    }
    n = updatables_.size();
    for (size_t i = 0; i < n; ++i) {
      Component* c = updatables_[i];
      if (c->started_ && !c->destroyedCalled_ && c->isActiveAndEnabled()) c->lateUpdate();
    }
  }
  // 5. delayed calls and sequences
  runDelayed();
  runSequences(false);
  // 6. services (tweens)
  for (size_t i = 0; i < services_.size(); ++i) services_[i]->frame();
  // 7. end of frame
  inEndOfFrame_ = true;
  runSequences(true);
  inEndOfFrame_ = false;
  flushDestroys();
  if (pendingLoad_ && pendingLoad_->notBeforeFrame <= time_.frameCount) {
    PendingLoad load = *pendingLoad_;
    // Cleared before loading, so a loadScene() call made by a hook of the new scene is kept and
    // handled at the end of the next frame.
    pendingLoad_.reset();
    performSceneLoad(load.index);
    flushDestroys();
    if (load.op) {
      load.op->isDone = true;
      load.op->progress = 1;
    }
  } else if (pendingLoad_ && pendingLoad_->op) {
    pendingLoad_->op->progress = 0.9f;
  }
  if (prefs_ && prefs_->dirty()) prefs_->save();
  trace_.flush();
  // 8. drawing
  if (renderer_) renderer_->render(*this);
  StartTimes::finishedFrame();
  // Counted up last: a wait that began in this frame is held back by its frame number until the
  // next one.
  ++time_.frameCount;
  inFrame_ = false;
}

// ---------------------------------------------------------------- delayed calls

void Context::scheduleInvoke(Component* owner, std::string_view name, float delay, float repeat) {
  if (!owner || owner->destroyRequested_) return;
  // A negative delay counts as none. The running order number settles ties between calls due at
  // the same time and tells runDelayed() which entries are new.
  invokes_.push_back({Ref<Component>(owner), std::string(name), time_.time + std::max(0.0f, delay), repeat,
                      invokeOrder_++});
}

void Context::cancelInvoke(Component* owner, std::string_view name) {
  std::erase_if(invokes_, [&](const InvokeEntry& e) {
    Component* c = e.owner.get();
    // An empty name matches every call of the owner. Matching entries whose owner has died are
    // swept out along the way.
    return (c == owner || !c) && (name.empty() || e.name == name);
  });
}

bool Context::isInvoking(const Component* owner, std::string_view name) const {
  return std::any_of(invokes_.begin(), invokes_.end(), [&](const InvokeEntry& e) {
    return e.owner.get() == owner && (name.empty() || e.name == name);
  });
}

void Context::runDelayed() {
  const uint64_t limit = invokeOrder_;  // calls scheduled from here on wait for the next frame
  for (;;) {
    auto best = invokes_.end();
    for (auto it = invokes_.begin(); it != invokes_.end(); ++it) {
      if (it->order >= limit || time_.time + Time::epsilon < it->due) continue;
      // Earliest due time first, then the order of scheduling. The search starts over after each
      // call because the called method may schedule or cancel others, which would invalidate any
      // saved position.
      if (best == invokes_.end() || it->due < best->due || (it->due == best->due && it->order < best->order)) best = it;
    }
    if (best == invokes_.end()) return;
    Ref<Component> owner = best->owner;
    std::string name = best->name;
    if (best->repeat > 0) {
      // Counts from the old due time rather than from now, so the rhythm does not drift with the
      // frame rate. The fresh order number limits it to one call per frame: due at 1.0 with a
      // repeat of 0.1, in a frame at 1.35, it runs once and is next due at 1.1, in the following
      // frame.
      best->due += best->repeat;
      best->order = invokeOrder_++;
    } else {
      invokes_.erase(best);
    }
    Component* c = owner.get();
    if (!c || c->destroyedCalled_) continue;
    if (!c->callByName(name)) log_.warning("cannot invoke " + name + " on " + c->name() + ": no such method");
  }
}

// ---------------------------------------------------------------- timed sequences

int Context::startSequence(Component* owner, Sequence seq) {
  // From here the coroutine handle is owned by this function, so a refused sequence has to be
  // destroyed by hand.
  Sequence::Handle h = seq.release();
  if (!h || !owner || owner->destroyRequested_ || !owner->owner_->activeInHierarchy()) {
    if (h) h.destroy();
    return 0;
  }
  int id = nextSequenceId_++;
  sequences_.push_back(std::make_unique<SequenceEntry>(SequenceEntry{Ref<Component>(owner), owner, id, h}));
  SequenceEntry* e = sequences_.back().get();
  // Runs the sequence to its first wait at once. If it already ends here, its frames are freed but
  // the empty entry stays until runSequences() removes it, since this call may come from inside
  // that loop.
  if (!driveSequence(*e, false)) {
    if (e->root) destroyChain(e->root);
    e->root = {};
  }
  return id;
}

void Context::stopSequence(Component* owner, int id) {
  for (auto& e : sequences_) {
    if (!e->root || e->ownerRaw != owner || (id != 0 && e->id != id)) continue;
    if (e->running) {
      // A coroutine that is executing cannot be destroyed from within itself; driveSequence() sees
      // the flag after the resume and reports it as over.
      e->stopped = true;  // destroyed once it suspends
    } else {
      destroyChain(e->root);
      e->root = {};
    }
  }
}

void Context::destroyChain(Sequence::Handle root) {
  std::vector<Sequence::Handle> chain;
  // The links to child sequences live in the coroutine frames, so they are collected before any
  // frame is destroyed; then the innermost goes first.
  for (Sequence::Handle h = root; h; h = h.promise().child) chain.push_back(h);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) it->destroy();
}

// Returns true while the sequence is waiting and false once it has ended or been stopped, in which
// case the caller frees the chain. The innermost child is the one that runs; its parents stay
// suspended.
bool Context::driveSequence(SequenceEntry& e, bool endOfFrame) {
  for (;;) {
    if (e.stopped || !e.owner) return false;
    Sequence::Handle leaf = e.root;
    while (leaf.promise().child) leaf = leaf.promise().child;
    auto& p = leaf.promise();
    if (p.done) {
      if (leaf == e.root) return false;
      Sequence::Handle parent = p.parent;
      // The parent forgets the finished child before the child is freed, and with no wait left it
      // resumes in this same pass rather than a frame later.
      parent.promise().child = {};
      parent.promise().wait = WaitKind::None;
      leaf.destroy();
      continue;
    }
    // Between frames (a sequence started by a test or a tool) no clock moves, so no wait can be
    // over: the sequence runs to its first wait and goes on in the next frame.
    if (!inFrame_ && p.wait != WaitKind::None) return true;
    bool ready = false;
    switch (p.wait) {
      case WaitKind::None: ready = true; break;
      // The frame test makes even a zero wait last until the next frame. A wait of 0.5 begun at
      // time 2.0 in frame 10 goes on in the first later frame whose clock has reached 2.5.
      case WaitKind::Scaled: ready = !endOfFrame && time_.frameCount > p.frame && time_.time + Time::epsilon >= p.until; break;
      case WaitKind::Realtime: ready = !endOfFrame && time_.frameCount > p.frame && time_.unscaledTime + Time::epsilon >= p.until; break;
      // This wait also needs game time to move, so it holds while the time scale is 0; the
      // unscaled kind goes on regardless.
      case WaitKind::Frame: ready = !endOfFrame && time_.frameCount > p.frame && time_.deltaTime > 0; break;
      case WaitKind::FrameUnscaled: ready = !endOfFrame && time_.frameCount > p.frame; break;
      // Counts end-of-frame passes instead of frames. A wait begun during update() ends in the
      // same frame's pass, while one begun inside that pass lasts until the next.
      case WaitKind::EndOfFrame: ready = endOfFrame && eofPass_ > p.frame; break;
      case WaitKind::Child: ready = false; break;
    }
    if (!ready) return true;
    p.wait = WaitKind::None;
    e.running = true;
    leaf.resume();
    e.running = false;
    if (e.stopped) return false;
    // Between frames (a sequence started by a test or the runner) the wait began "in" the
    // frame that just ended, so the next frame already counts as the next one.
    const long long waitFrame = inFrame_ ? time_.frameCount : time_.frameCount - 1;
    switch (p.wait) {
      case WaitKind::Scaled: p.until = time_.time + p.waitSeconds; p.frame = waitFrame; break;
      case WaitKind::Realtime: p.until = time_.unscaledTime + p.waitSeconds; p.frame = waitFrame; break;
      case WaitKind::Frame:
      case WaitKind::FrameUnscaled: p.frame = waitFrame; break;
      case WaitKind::EndOfFrame: p.frame = eofPass_; break;
      default: break;
    }
  }
}

void Context::runSequences(bool endOfFrame) {
  if (endOfFrame) ++eofPass_;
  // Sequences started during the loop have already run to their first wait and are left for the
  // next pass. Finished entries are erased only afterwards, so the indexes stay right.
  size_t n = sequences_.size();
  for (size_t i = 0; i < n; ++i) {
    SequenceEntry* e = sequences_[i].get();
    if (!e->root) continue;
    if (!driveSequence(*e, endOfFrame)) {
      if (e->root) destroyChain(e->root);
      e->root = {};
    }
  }
  std::erase_if(sequences_, [](const std::unique_ptr<SequenceEntry>& e) { return !e->root; });
}

// ---------------------------------------------------------------- destruction

void Context::dropOwner(Component* c) {
  stopSequence(c, 0);
  std::erase_if(invokes_, [&](const InvokeEntry& e) { return e.owner.get() == c || !e.owner; });
}

void Context::teardown(GameObject* go) {
  if (go->dead_) return;
  go->dead_ = true;
  go->destroyRequested_ = true;
  bool active = go->activeInHierarchy();
  for (size_t i = 0; i < go->components_.size(); ++i) teardown(go->components_[i].get(), active);
  // Copied because hooks run on the way down may change the parent's list of children. Parents are
  // torn down before their children.
  std::vector<Transform*> kids = go->transform_.children();
  for (Transform* t : kids) teardown(&t->gameObject());
  for (auto& s : services_) s->objectDestroyed(*go);
}

void Context::teardown(Component* c, bool ownerActive) {
  if (c->destroyedCalled_) return;
  c->destroyRequested_ = true;
  if (c->enabledCalled_ && ownerActive) {
    c->enabledCalled_ = false;
    c->onDisable();
  }
  // Set before onDestroy(), so enabling the component from that hook can no longer wake it. A
  // component that was never awoken gets no onDestroy() either.
  c->destroyedCalled_ = true;
  if (c->awoken_) c->onDestroy();
  dropOwner(c);
}

void Context::flushDestroys() {
  for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
    if (!it->target) {
      it = delayedDestroys_.erase(it);
    } else if (time_.time + Time::epsilon >= it->due) {
      GameObject* g = it->target.get();
      it = delayedDestroys_.erase(it);
      destroy(g);
    } else {
      ++it;
    }
  }
  if (destroyQueue_.empty() && componentDestroyQueue_.empty()) return;
  // Hooks may ask for further destroys, so this goes on until both queues are empty. Nothing is
  // freed before then, which keeps the pointers held by the hooks and queues valid.
  while (!destroyQueue_.empty() || !componentDestroyQueue_.empty()) {
    std::vector<GameObject*> gos;
    gos.swap(destroyQueue_);
    for (GameObject* g : gos) teardown(g);
    std::vector<Component*> comps;
    comps.swap(componentDestroyQueue_);
    for (Component* c : comps) teardown(c, c->owner_->activeInHierarchy());
  }
  // Nothing below runs hooks: unlink and free.
  for (auto& [type, list] : typeLists_) {
    if (!list.valid) continue;
    size_t kept = 0;
    // Closes the gaps in both parallel arrays while keeping their order: if the second of four
    // entries is dead, the third and fourth move to places two and three.
    for (size_t i = 0; i < list.components.size(); ++i) {
      Component* c = list.components[i];
      if (c->destroyedCalled_ || c->owner_->dead_) continue;
      list.components[kept] = c;
      list.items[kept++] = list.items[i];
    }
    list.components.resize(kept);
    list.items.resize(kept);
  }
  std::erase_if(components_, [](Component* c) { return c->destroyedCalled_; });
  std::erase_if(updatables_, [](Component* c) { return c->destroyedCalled_; });
  for (auto& go : objects_) {
    if (go->dead_) {
      GameObject* parent = go->parentObject();
      // Only a living parent needs its link cut; a dead one is freed in this same flush.
      if (parent && !parent->dead_) go->transform_.detach();
    } else {
      std::erase_if(go->components_, [](const std::unique_ptr<Component>& c) { return c->destroyedCalled_; });
    }
  }
  std::erase_if(objects_, [](const std::unique_ptr<GameObject>& g) { return g->dead_; });
}

const std::vector<void*>& Context::componentsOfType(std::type_index type, void* (*cast)(Component*)) const {
  TypeList& list = typeLists_[type];
  // Built on first request and then kept up by registerComponent() and flushDestroys(). It
  // includes inactive and disabled components. The caller gets the cached list itself, so it needs
  // a copy if it adds components or flushes while reading.
  if (!list.valid) {
    list.cast = cast;
    list.components.clear();
    list.items.clear();
    for (auto& go : objects_)
      for (auto& c : go->components_)
        if (void* t = cast(c.get())) {
          list.components.push_back(c.get());
          list.items.push_back(t);
        }
    list.valid = true;
  }
  return list.items;
}

// ---------------------------------------------------------------- preferences

PrefStore& Context::prefs() {
  // Made on first use, so a store handed to setPrefs() earlier is used instead, and a game that
  // keeps no preferences has none to save at the end of a frame.
  if (!prefs_) prefs_ = std::make_unique<PrefStore>(trace_, log_);
  return *prefs_;
}

void Context::setPrefs(std::unique_ptr<PrefStore> store) { prefs_ = std::move(store); }

}  // namespace engine
