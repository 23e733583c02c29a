#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Context.h"

namespace tween {

namespace {

// Sums of 1/60 s frames land a hair off round numbers; a 1 s tween must end on frame 60, not 61.
constexpr double kEpsilon = 1e-6;

engine::GameObject* objectOf(engine::Object& o) {
  if (auto* go = dynamic_cast<engine::GameObject*>(&o)) return go;
  if (auto* c = dynamic_cast<engine::Component*>(&o)) return &c->gameObject();
  if (auto* t = dynamic_cast<engine::Transform*>(&o)) return &t->gameObject();
  return nullptr;
}

}  // namespace

TweenCore::TweenCore(engine::Context& ctx, engine::Object& target, float duration)
    : ctx_(ctx), target_(&target), targetObject_(objectOf(target)), duration_(std::max(0.0f, duration)) {}

void TweenCore::setDelay(float seconds) {
  if (running_) return;
  delay_ = std::max(0.0f, seconds);
}

void TweenCore::setLoops(int count, LoopType type) {
  loops_ = count < 0 ? -1 : std::max(1, count);
  loopType_ = type;
}

void TweenCore::setRelative(bool on) {
  if (running_ || relative_ == on) return;
  relative_ = on;
  if (targetAlive()) relativeChanged();
}

void TweenCore::from() {
  if (running_ || !targetAlive()) return;
  if (swapFrom()) {
    started_ = true;
  } else {
    ctx_.log().warning("tween: from() has no meaning for this kind of tween");
  }
}

void TweenCore::from(const StartValue& v) {
  if (running_ || !targetAlive()) return;
  if (giveFrom(v)) {
    started_ = true;
  } else {
    ctx_.log().warning("tween: the from value does not match what this tween changes");
  }
}

void TweenCore::setOnComplete(std::function<void()> f) {
  if (!dead_) onComplete_ = std::move(f);
}

void TweenCore::setOnUpdate(std::function<void()> f) {
  if (!dead_) onUpdate_ = std::move(f);
}

bool TweenCore::targetAlive() const {
  const engine::Object* o = target_.get();
  if (!o || o->destroyRequested()) return false;
  // Destroy is deferred to the end of the frame, and a parent takes its children along: an
  // object on its way out is already dead to its tweens.
  for (const engine::GameObject* go = targetObject_.get(); go; go = go->parentObject())
    if (go->destroyRequested()) return false;
  return true;
}

float TweenCore::elapsed() const {
  if (!running_) return 0;
  return static_cast<float>(std::min(passElapsed_, static_cast<double>(duration_)));
}

bool TweenCore::belongsTo(const engine::Object& target, const engine::GameObject* asObject) const {
  const engine::Object* mine = target_.get();
  if (!mine) return false;
  return mine == &target || (asObject && targetObject_.get() == asObject);
}

void TweenCore::startRunning() {
  running_ = true;
  if (!started_) {
    started_ = true;
    begin();
  }
}

void TweenCore::advance(float dt) {
  if (dead_ || paused_ || !(dt > 0)) return;
  double left = dt;
  if (!running_) {
    delayElapsed_ += left;
    if (delayElapsed_ + kEpsilon < delay_) return;
    left = std::max(0.0, delayElapsed_ - delay_);
    startRunning();
  }
  passElapsed_ += left;
  if (duration_ <= 0) {
    // An endless loop of nothing must not spin: it ends one pass per frame.
    if (lastPass()) return finish();
    ++pass_;
    passElapsed_ = 0;
    applyEnd(pass_ - 1, passForward(pass_ - 1));
    runOnUpdate();
    return;
  }
  if (passElapsed_ + kEpsilon >= duration_) {
    // A long frame may cross several short passes at once.
    double whole = std::floor((passElapsed_ + kEpsilon) / duration_);
    if (loops_ >= 0 && pass_ + whole >= loops_) {
      pass_ = loops_ - 1;
      return finish();
    }
    pass_ += static_cast<int>(whole);
    passElapsed_ = std::max(0.0, passElapsed_ - whole * duration_);
  }
  float t = engine::clamp01(static_cast<float>(passElapsed_ / duration_));
  bool forward = passForward(pass_);
  apply(evaluate(ease_, forward ? t : 1 - t), pass_);
  runOnUpdate();
}

void TweenCore::finish() {
  // Dead first: a callback that kills or completes this tween (or its whole target) finds it over.
  dead_ = true;
  passElapsed_ = duration_;
  applyEnd(pass_, passForward(pass_));
  runOnUpdate();
  std::function<void()> done = std::move(onComplete_);
  dispose();
  if (done && targetAlive()) done();
}

void TweenCore::runOnUpdate() {
  if (!onUpdate_) return;
  // Moved out while it runs, so that it may replace itself or kill the tween safely.
  std::function<void()> f = std::move(onUpdate_);
  onUpdate_ = nullptr;
  f();
  if (!dead_ && !onUpdate_) onUpdate_ = std::move(f);
}

void TweenCore::dispose() {
  dead_ = true;
  onComplete_ = nullptr;
  onUpdate_ = nullptr;
}

bool TweenCore::complete() {
  if (dead_) return false;
  if (!targetAlive()) {
    dispose();
    return false;
  }
  if (!running_) startRunning();
  if (loops_ >= 0) pass_ = loops_ - 1;
  finish();
  return true;
}

bool TweenCore::kill() {
  if (dead_) return false;
  dispose();
  return true;
}

}  // namespace tween
