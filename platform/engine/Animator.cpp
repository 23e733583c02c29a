/*
 * Moves a clock through the current clip and poses the object from it. play() finds a state and
 * enter() resets the clock and poses at once, so the new pose does not wait for a frame. After
 * that update() advances the clock, sample() poses and notes the end of the clip, and update()
 * then follows `next`.
 */
#include "platform/engine/Animator.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Context.h"

namespace engine {

namespace {
const std::string kNone;
}

void Animator::addState(AnimatorState state) {
  for (auto& s : states_)
    if (s.name == state.name) {
      // Replaced in place, so current_ keeps pointing at the same entry.
      s = std::move(state);
      return;
    }
  states_.push_back(std::move(state));
}

bool Animator::hasState(std::string_view name) const {
  for (auto& s : states_)
    if (s.name == name) return true;
  return false;
}

const AnimatorState* Animator::current() const { return playing_ ? &states_[current_] : nullptr; }

const std::string& Animator::currentState() const { return playing_ ? states_[current_].name : kNone; }

bool Animator::play(std::string_view name, std::optional<float> normalizedTime) {
  for (size_t i = 0; i < states_.size(); ++i) {
    if (states_[i].name != name) continue;
    // Asking for the running state again (every frame, say) must not restart it.
    if (!normalizedTime && playing_ && i == current_ && !ended_) return true;
    enter(i, normalizedTime.value_or(0.0f));
    return true;
  }
  context().log().warning("Animator on " + gameObject().name() + " has no state " + std::string(name));
  return false;
}

void Animator::enter(size_t index, float normalizedTime) {
  current_ = index;
  playing_ = true;
  ended_ = false;
  // A time of 0.5 in a 0.4 s clip starts at 0.2 s; negative times start at 0.
  time_ = std::max(0.0f, normalizedTime) * states_[index].duration;
  sample();
}

float Animator::normalizedTime() const {
  const AnimatorState* s = current();
  if (!s) return 0;
  if (s->duration <= 0) return 1;
  float n = time_ / s->duration;
  return s->loop ? n : std::min(n, 1.0f);
}

bool Animator::isPlaying(std::string_view name) const {
  const AnimatorState* s = current();
  return s && s->name == name && !ended_;
}

void Animator::sample() {
  const AnimatorState* s = current();
  if (!s) return;
  float t;
  if (s->duration <= 0) {
    t = 1;
  } else if (s->loop) {
    t = std::fmod(time_ / s->duration, 1.0f);
    // fmod keeps the sign: -0.1 s in a 0.4 s clip gives -0.25, which becomes 0.75.
    if (t < 0) t += 1;  // played backwards
  } else {
    t = std::clamp(time_ / s->duration, 0.0f, 1.0f);
  }
  // Set before the callback runs, so a play() made inside the callback can clear it again.
  if (!s->loop && t >= 1) ended_ = true;
  if (s->sample) s->sample(gameObject(), t);
}

void Animator::start() {
  if (!playing_ && !states_.empty()) enter(0, 0);
}

void Animator::update() {
  if (!playing_ || ended_) return;
  const Time& tm = context().time();
  float dt = (updateMode == UpdateMode::Scaled ? tm.deltaTime : tm.unscaledDeltaTime) * speed;
  if (dt == 0) return;
  time_ += dt;
  sample();
  if (ended_) {
    const std::string next = states_[current_].next;
    if (!next.empty()) play(next, 0.0f);
  }
}

}  // namespace engine
