/*
 * Forwards calls to the tween behind a weak pointer and turns them into nothing once it is gone.
 * Setters and getters go through live(), which also filters out a tween that has ended but still
 * exists; kill() and complete() lock the pointer themselves. Setters return the handle either way,
 * so a chain on an ended tween runs through without effect.
 */
#include "platform/tween/Handle.h"

#include "platform/tween/TweenCore.h"

namespace tween {

std::shared_ptr<TweenCore> Handle::live() const {
  // Held for the length of the call: a setter may run user accessors (from()), which may kill.
  std::shared_ptr<TweenCore> c = core_.lock();
  // An ended tween may still be owned elsewhere, so a successful lock alone does not mean active.
  if (c && !c->active()) c.reset();
  return c;
}

Handle& Handle::setEase(Ease ease) {
  if (auto c = live()) c->setEase(ease);
  return *this;
}

Handle& Handle::setDelay(float seconds) {
  if (auto c = live()) c->setDelay(seconds);
  return *this;
}

Handle& Handle::from() {
  if (auto c = live()) c->from();
  return *this;
}

Handle& Handle::from(float value) {
  if (auto c = live()) c->from(StartValue{value});
  return *this;
}

Handle& Handle::from(engine::Vec2 value) {
  if (auto c = live()) c->from(StartValue{value});
  return *this;
}

Handle& Handle::from(engine::Vec3 value) {
  if (auto c = live()) c->from(StartValue{value});
  return *this;
}

Handle& Handle::from(engine::Color value) {
  if (auto c = live()) c->from(StartValue{value});
  return *this;
}

Handle& Handle::setLoops(int count, LoopType type) {
  if (auto c = live()) c->setLoops(count, type);
  return *this;
}

Handle& Handle::onComplete(std::function<void()> callback) {
  if (auto c = live()) c->setOnComplete(std::move(callback));
  return *this;
}

Handle& Handle::onUpdate(std::function<void()> callback) {
  if (auto c = live()) c->setOnUpdate(std::move(callback));
  return *this;
}

Handle& Handle::setUnscaled(bool unscaled) {
  if (auto c = live()) c->setUnscaled(unscaled);
  return *this;
}

Handle& Handle::setRelative(bool relative) {
  if (auto c = live()) c->setRelative(relative);
  return *this;
}

Handle& Handle::pause() {
  if (auto c = live()) c->setPaused(true);
  return *this;
}

Handle& Handle::play() {
  if (auto c = live()) c->setPaused(false);
  return *this;
}

void Handle::kill(bool complete) {
  // The local shared_ptr keeps the core alive through the call, even if a callback drops its other
  // owners.
  std::shared_ptr<TweenCore> c = core_.lock();
  if (!c) return;
  if (complete)
    c->complete();
  else
    c->kill();
}

void Handle::complete() {
  if (std::shared_ptr<TweenCore> c = core_.lock()) c->complete();
}

bool Handle::isActive() const { return live() != nullptr; }

bool Handle::isPlaying() const {
  auto c = live();
  return c && !c->paused();
}

// Zero also stands for an ended tween, so check isActive() when the difference matters; the same
// goes for duration() and completedLoops().
float Handle::elapsed() const {
  auto c = live();
  return c ? c->elapsed() : 0.0f;
}

float Handle::duration() const {
  auto c = live();
  return c ? c->duration() : 0.0f;
}

int Handle::completedLoops() const {
  auto c = live();
  return c ? c->completedLoops() : 0;
}

}  // namespace tween
