#pragma once
// A small, copyable, weak handle to one tween. It never keeps a tween alive: once the tween has
// ended (completed, killed, or its target destroyed) the handle reads as inactive and every
// call on it does nothing. Setters return the handle, so they chain:
//
//   tween::move(star, {0, 2, 0}, 0.4f).setEase(tween::Ease::OutBack).setDelay(0.1f).onComplete([] { ... });
//
// Set a tween up in the frame that creates it: start values are read when it starts (after its
// delay), and settings that shape the start (from, relative, delay) are ignored after that.
#include <functional>
#include <memory>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace tween {

class TweenCore;

class Handle {
 public:
  Handle() = default;
  explicit Handle(std::weak_ptr<TweenCore> core) : core_(std::move(core)) {}

  Handle& setEase(Ease ease);  // default OutQuad (Linear for shakes and punches)
  Handle& setDelay(float seconds);
  // Swaps the ends: the target jumps to the given end value now and tweens back to the value
  // it has now.
  Handle& from();
  // Starts at `value` (shown now) and tweens to the end value. The type must match the tween's.
  Handle& from(float value);
  Handle& from(engine::Vec2 value);
  Handle& from(engine::Vec3 value);
  Handle& from(engine::Color value);
  // `count` passes in all (1: play once), -1 for endless; endless tweens never complete.
  Handle& setLoops(int count, LoopType type = LoopType::Restart);
  // Runs once, after the exact end value is set, in the tween stage of the frame. It may start,
  // kill and complete tweens and destroy objects. Never runs when the target was destroyed.
  Handle& onComplete(std::function<void()> callback);
  // Runs after each frame's value is set.
  Handle& onUpdate(std::function<void()> callback);
  // Unscaled tweens follow real frame time and keep moving while the game is paused (time scale 0).
  Handle& setUnscaled(bool unscaled = true);
  // The end value is an offset from the start value.
  Handle& setRelative(bool relative = true);
  Handle& pause();
  Handle& play();

  // Ends the tween; with `complete` it first jumps to its end and runs onComplete.
  void kill(bool complete = false);
  // Jumps to the end (of the current pass for endless loops) and runs onComplete.
  void complete();

  bool isActive() const;
  bool isPlaying() const;      // active and not paused
  float elapsed() const;       // seconds into the current pass (0 during the delay)
  float duration() const;      // seconds of one pass
  int completedLoops() const;  // passes finished so far

 private:
  std::shared_ptr<TweenCore> live() const;
  std::weak_ptr<TweenCore> core_;
};

}  // namespace tween
