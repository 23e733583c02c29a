#pragma once
// Owns and drives every tween of one context. Made on first use by ctx.service<TweenManager>()
// (the factory functions in Tween.h do this), and advanced in stage 6 of the frame, after the
// delayed calls and sequences (see Context.h): scaled tweens by ctx.time().deltaTime, so time
// scale 0 stops them, unscaled ones by unscaledDeltaTime.
//
// Tweens advance in the order they were made. One made before the tween stage of a frame takes
// its first step in that stage; one made by a tween callback (inside the stage) takes its first
// step in the next frame. Completion callbacks run inside frame(); ended tweens are dropped at
// the end of it, so callbacks may start, kill and complete tweens and destroy objects freely.
// Per frame the manager allocates nothing.
#include <memory>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/tween/Handle.h"
#include "platform/tween/TweenCore.h"

namespace tween {

class TweenManager : public engine::Service {
 public:
  explicit TweenManager(engine::Context& ctx);
  ~TweenManager() override;

  engine::Context& context() const { return ctx_; }

  // Takes a new tween in; it starts advancing with the frame (see above).
  Handle add(std::shared_ptr<TweenCore> tween);

  // Ends every tween of `target` (for a game object also those of its transform and
  // components); with `complete` each first jumps to its end and runs its onComplete.
  // Returns how many were ended.
  int kill(const engine::Object& target, bool complete = false);
  int killAll(bool complete = false);
  bool isTweening(const engine::Object& target) const;
  // Tweens that are still going (for tests and the debug overlay).
  int activeCount() const;

  void frame() override;
  void objectDestroyed(engine::GameObject& go) override;

 private:
  engine::Context& ctx_;
  std::vector<std::shared_ptr<TweenCore>> tweens_;  // creation order
};

}  // namespace tween
