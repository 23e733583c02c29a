#pragma once
// The timing half of every tween: delay, passes and loops, easing, pause, callbacks, and the
// check that its target still lives. What a tween changes (a value through accessors, a shake, a
// punch) lives in the subclasses; the manager and the handles only talk to this class.
//
// A tween's life is its target's: once the target (or the game object it belongs to, or any
// parent of that object) is destroyed or asked to be, the tween ends without a callback and
// never touches the target again. The target is checked before every access, also after each
// callback, since a callback may destroy objects or even unload the scene.
#include <functional>
#include <variant>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/LoopType.h"

namespace engine {
class Context;
class GameObject;
}  // namespace engine

namespace tween {

// A start value given to Handle::from(value).
using StartValue = std::variant<float, engine::Vec2, engine::Vec3, engine::Color>;

class TweenCore {
 public:
  TweenCore(engine::Context& ctx, engine::Object& target, float duration);
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // ---- settings (see Handle for their meaning) ----
  void setEase(Ease e) { ease_ = e; }
  void setDelay(float seconds);
  void setLoops(int count, LoopType type);
  void setUnscaled(bool on) { unscaled_ = on; }
  void setRelative(bool on);
  void from();
  void from(const StartValue& v);
  void setOnComplete(std::function<void()> f);
  void setOnUpdate(std::function<void()> f);
  void setPaused(bool on) { paused_ = on; }

  // ---- state ----
  engine::Context& context() const { return ctx_; }
  bool dead() const { return dead_; }
  bool targetAlive() const;
  bool active() const { return !dead_ && targetAlive(); }
  bool paused() const { return paused_; }
  bool unscaled() const { return unscaled_; }
  bool started() const { return started_; }
  bool relative() const { return relative_; }
  LoopType loopType() const { return loopType_; }
  float duration() const { return duration_; }
  float elapsed() const;  // time spent in the current pass
  int completedLoops() const { return pass_; }
  engine::Object* target() const { return target_.get(); }
  engine::GameObject* targetObject() const { return targetObject_.get(); }
  // True for tweens of `target` itself, and of a game object's own parts when it is one.
  bool belongsTo(const engine::Object& target, const engine::GameObject* asObject) const;

  // ---- driving (the manager) ----
  void advance(float dt);
  // Jumps to the final value (of the current pass for endless loops) and runs onComplete;
  // false when the tween was already over.
  bool complete();
  // Ends it without callbacks; false when it was already over.
  bool kill();

 protected:
  // Reads the start values; runs once, when the delay is over (or at from()).
  virtual void begin() = 0;
  // The value of one frame: `eased` is the eased progress of pass `pass` (0 start, 1 end, may
  // overshoot), already reversed for the backward passes of a yoyo.
  virtual void apply(float eased, int pass) = 0;
  // The exact value at the end of pass `pass` (a backward yoyo pass ends at the start).
  virtual void applyEnd(int pass, bool forward) = 0;
  // from() and from(value); false when this kind of tween has no such thing.
  virtual bool swapFrom() { return false; }
  virtual bool giveFrom(const StartValue&) { return false; }
  // setRelative changed before the start (a from() may need to be worked out again).
  virtual void relativeChanged() {}

 private:
  void startRunning();
  void finish();
  void runOnUpdate();
  void dispose();
  bool passForward(int pass) const { return loopType_ != LoopType::Yoyo || pass % 2 == 0; }
  bool lastPass() const { return loops_ >= 0 && pass_ >= loops_ - 1; }

  engine::Context& ctx_;
  engine::Ref<engine::Object> target_;
  engine::Ref<engine::GameObject> targetObject_;  // the object the target is part of, if any
  float duration_;
  float delay_ = 0;
  double delayElapsed_ = 0;
  double passElapsed_ = 0;
  int pass_ = 0;
  int loops_ = 1;  // -1: endless
  LoopType loopType_ = LoopType::Restart;
  Ease ease_ = kDefaultEase;
  bool unscaled_ = false;
  bool relative_ = false;
  bool paused_ = false;
  bool started_ = false;  // start values are known
  bool running_ = false;  // past the delay
  bool dead_ = false;
  std::function<void()> onComplete_;
  std::function<void()> onUpdate_;
};

}  // namespace tween
