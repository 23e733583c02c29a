#include "platform/tween/TweenManager.h"

#include <algorithm>

namespace tween {

TweenManager::TweenManager(engine::Context& ctx) : ctx_(ctx) {
  // A busy level runs a few dozen at once; growing past this is rare.
  tweens_.reserve(64);
}

TweenManager::~TweenManager() = default;

Handle TweenManager::add(std::shared_ptr<TweenCore> tween) {
  Handle h{tween};
  tweens_.push_back(std::move(tween));
  return h;
}

int TweenManager::kill(const engine::Object& target, bool complete) {
  const auto* asObject = dynamic_cast<const engine::GameObject*>(&target);
  int ended = 0;
  // By index and over the tweens of now: an onComplete may add tweens, which must survive.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& t = *tweens_[i];
    if (t.dead() || !t.belongsTo(target, asObject)) continue;
    if (complete ? t.complete() : t.kill()) ++ended;
  }
  return ended;
}

int TweenManager::killAll(bool complete) {
  int ended = 0;
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& t = *tweens_[i];
    if (t.dead()) continue;
    if (complete ? t.complete() : t.kill()) ++ended;
  }
  return ended;
}

bool TweenManager::isTweening(const engine::Object& target) const {
  const auto* asObject = dynamic_cast<const engine::GameObject*>(&target);
  return std::any_of(tweens_.begin(), tweens_.end(),
                     [&](const auto& t) { return t->active() && t->belongsTo(target, asObject); });
}

int TweenManager::activeCount() const {
  return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [](const auto& t) { return t->active(); }));
}

void TweenManager::frame() {
  const engine::Time& time = ctx_.time();
  // Tweens added from here on (by callbacks) wait for the next frame. Elements are only
  // appended during the loop, so the index stays valid and each TweenCore stays where it is.
  const size_t n = tweens_.size();
  for (size_t i = 0; i < n; ++i) {
    TweenCore& t = *tweens_[i];
    if (t.dead()) continue;
    if (!t.targetAlive()) {
      t.kill();
      continue;
    }
    t.advance(t.unscaled() ? time.unscaledDeltaTime : time.deltaTime);
  }
  std::erase_if(tweens_, [](const std::shared_ptr<TweenCore>& t) { return t->dead(); });
}

void TweenManager::objectDestroyed(engine::GameObject& go) {
  // Let go of callbacks (and what they hold) now rather than at the next frame.
  for (auto& t : tweens_)
    if (!t->dead() && t->targetObject() == &go) t->kill();
}

}  // namespace tween
