#pragma once
// The tweening library: what game code includes to animate objects.
//
//   tween::move(bird.transform(), target, 0.5f).setEase(tween::Ease::InOutSine).onComplete([&] { land(); });
//   tween::fade(*img, [img] { return img->color; }, [img](engine::Color c) { img->color = c; }, 0, 0.3f);
//   tween::shakePosition(camera.transform(), 0.4f, 0.3f);
//
// Every tween has a target that decides its life: destroy the target (or its game object) and
// the tween ends at once, silently. Tweens follow scaled game time unless set unscaled, ease
// with OutQuad unless told otherwise, read their start value when they start (after their
// delay), and set the exact end value before onComplete runs. See Handle.h for the settings and
// TweenManager.h for when in the frame all this happens.
//
// Angles are plain degrees: rotating from 0 to 360 turns a full circle, not a no-op.
#include <functional>
#include <memory>
#include <type_traits>

#include "platform/engine/Math.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Handle.h"
#include "platform/tween/LoopType.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/ValueTween.h"

namespace engine {
class Context;
class Object;
class Transform;
}  // namespace engine

namespace tween {

// ---- transforms ----
Handle move(engine::Transform& t, engine::Vec3 to, float duration);       // world position
Handle localMove(engine::Transform& t, engine::Vec3 to, float duration);  // local position
Handle moveX(engine::Transform& t, float to, float duration);             // one world axis
Handle moveY(engine::Transform& t, float to, float duration);
Handle localMoveX(engine::Transform& t, float to, float duration);  // one local axis
Handle localMoveY(engine::Transform& t, float to, float duration);
Handle rotate(engine::Transform& t, float toDegrees, float duration);  // world z angle
Handle localRotate(engine::Transform& t, float toDegrees, float duration);
Handle scale(engine::Transform& t, engine::Vec3 to, float duration);  // local scale
Handle scale(engine::Transform& t, float to, float duration);         // all three axes to `to`

// ---- values through accessors ----
// Fades the alpha of a colour reached through `get` and `set`; the colour's r, g, b are read
// afresh each frame, so a tint changed meanwhile is kept. Renderers, images and labels wrap this.
Handle fade(engine::Object& owner, std::function<engine::Color()> get, std::function<void(engine::Color)> set,
            float toAlpha, float duration);

// Any float, Vec2, Vec3 or Color; `owner` decides the tween's life (a component or object that
// the accessors belong to).
template <Tweenable T>
Handle to(engine::Object& owner, std::type_identity_t<std::function<T()>> get,
          std::type_identity_t<std::function<void(T)>> set, T end, float duration);

// ---- shakes and punches (ease Linear by default; see ShakeTween.h and PunchTween.h) ----
// Shakes the local position around its start and ends exactly there. vibrato: shakes per
// second; randomness: 0..180 degrees of spread in each new direction; snapping: whole units.
Handle shakePosition(engine::Transform& t, float duration, engine::Vec3 strength, int vibrato = 10,
                     float randomness = 90, bool snapping = false, bool fadeOut = true);
Handle shakePosition(engine::Transform& t, float duration, float strength = 1, int vibrato = 10, float randomness = 90,
                     bool snapping = false, bool fadeOut = true);
// Punches the local scale towards start + punch and springs back, ending exactly at the start.
// vibrato: swings per second; elasticity 0..1: how far it swings past the start the other way.
Handle punchScale(engine::Transform& t, engine::Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// ---- plumbing for tween kinds of one's own ----
// The context that an object (game object, component or transform) belongs to.
engine::Context& contextOf(engine::Object& o);
// Hands a new tween to its context's manager.
Handle add(std::shared_ptr<TweenCore> tween);

// ---- by target (the target must still exist; hold a Handle to ask about a tween later) ----
// Ends every tween of `target` (for a game object also those of its transform and components);
// with `complete` each jumps to its end and runs its onComplete first. Returns how many.
int kill(engine::Object& target, bool complete = false);
int killAll(engine::Context& ctx, bool complete = false);
bool isTweening(engine::Object& target);

// ---------------------------------------------------------------- inline

template <Tweenable T>
Handle to(engine::Object& owner, std::type_identity_t<std::function<T()>> get,
          std::type_identity_t<std::function<void(T)>> set, T end, float duration) {
  return add(std::make_shared<ValueTween<T>>(contextOf(owner), owner, std::move(get), std::move(set), end, duration));
}

}  // namespace tween
