/*
 * Builds tweens and hands them to the manager of the context their target belongs to. The
 * transform and fade functions wrap a getter and a setter in a ValueTween, while shakes and
 * punches have classes of their own; they all go through add(), which returns the handle. The
 * functions that end or look up tweens find the same manager through the context, but do not
 * create it.
 */
#include "platform/tween/Tween.h"

#include <stdexcept>

#include "platform/engine/Context.h"
#include "platform/tween/PunchTween.h"
#include "platform/tween/ShakeTween.h"

namespace tween {

using engine::Color;
using engine::Transform;
using engine::Vec3;

// An object of any other kind throws, so fade(), kill() and isTweening() throw for it too rather
// than reporting that nothing was found.
engine::Context& contextOf(engine::Object& o) {
  if (auto* go = dynamic_cast<engine::GameObject*>(&o)) return go->context();
  if (auto* c = dynamic_cast<engine::Component*>(&o)) return c->context();
  if (auto* t = dynamic_cast<engine::Transform*>(&o)) return t->gameObject().context();
  throw std::invalid_argument("a tween's owner must be a game object, a component or a transform");
}

Handle add(std::shared_ptr<TweenCore> tween) {
  // The manager is looked up before the move, because the tween that names the context is given
  // away on the next line.
  TweenManager& manager = tween->context().service<TweenManager>();
  return manager.add(std::move(tween));
}

namespace {

// The transform lives exactly as long as the tween's target check says, so the accessors can
// hold it by pointer.
template <class T>
Handle transformTween(Transform& t, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  // The transform itself is the target, so a later kill() finds the tween through either this
  // transform or its game object.
  return add(
      std::make_shared<ValueTween<T>>(t.gameObject().context(), t, std::move(get), std::move(set), to, duration));
}

}  // namespace

Handle move(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return transformTween<Vec3>(
      t, [p] { return p->position(); }, [p](Vec3 v) { p->setPosition(v); }, to, duration);
}

Handle localMove(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return transformTween<Vec3>(
      t, [p] { return p->localPosition(); }, [p](Vec3 v) { p->setLocalPosition(v); }, to, duration);
}

Handle moveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return transformTween<float>(
      t, [p] { return p->position().x; },
      [p](float x) {
        // The whole position is read again on every write and only x is replaced, so a moveX and a
        // moveY can run on one transform together. Writing back a position stored at the start
        // would undo the other tween's y.
        Vec3 v = p->position();
        v.x = x;
        p->setPosition(v);
      },
      to, duration);
}

Handle moveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return transformTween<float>(
      t, [p] { return p->position().y; },
      [p](float y) {
        Vec3 v = p->position();
        v.y = y;
        p->setPosition(v);
      },
      to, duration);
}

Handle localMoveX(Transform& t, float to, float duration) {
  Transform* p = &t;
  return transformTween<float>(
      t, [p] { return p->localPosition().x; },
      [p](float x) {
        Vec3 v = p->localPosition();
        v.x = x;
        p->setLocalPosition(v);
      },
      to, duration);
}

Handle localMoveY(Transform& t, float to, float duration) {
  Transform* p = &t;
  return transformTween<float>(
      t, [p] { return p->localPosition().y; },
      [p](float y) {
        Vec3 v = p->localPosition();
        v.y = y;
        p->setLocalPosition(v);
      },
      to, duration);
}

// The angle is blended as a plain number: from a reading of 350 to a target of 10 it turns back
// through 340 degrees, not on through 20.
Handle rotate(Transform& t, float toDegrees, float duration) {
  Transform* p = &t;
  return transformTween<float>(
      t, [p] { return p->rotation(); }, [p](float d) { p->setRotation(d); }, toDegrees, duration);
}

Handle localRotate(Transform& t, float toDegrees, float duration) {
  Transform* p = &t;
  return transformTween<float>(
      t, [p] { return p->localRotation(); }, [p](float d) { p->setLocalRotation(d); }, toDegrees, duration);
}

Handle scale(Transform& t, Vec3 to, float duration) {
  Transform* p = &t;
  return transformTween<Vec3>(
      t, [p] { return p->localScale(); }, [p](Vec3 v) { p->setLocalScale(v); }, to, duration);
}

Handle scale(Transform& t, float to, float duration) { return scale(t, Vec3{to, to, to}, duration); }

Handle fade(engine::Object& owner, std::function<Color()> get, std::function<void(Color)> set, float toAlpha,
            float duration) {
  // Only alpha is tweened, so a colour that changes meanwhile keeps its new r, g, b.
  auto getter = std::make_shared<std::function<Color()>>(std::move(get));
  // Both accessors need the getter, so they share one copy of it through the shared pointer.
  auto alpha = [getter] { return (*getter)().a; };
  auto apply = [getter, set = std::move(set)](float a) { set((*getter)().withAlpha(a)); };
  return add(std::make_shared<ValueTween<float>>(contextOf(owner), owner, alpha, apply, toAlpha, duration));
}

Handle shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
  // The values follow the member order of ShakeSettings. The last two are both bool, so swapping
  // them would still compile.
  ShakeSettings s{strength, vibrato, randomness, snapping, fadeOut};
  return add(std::make_shared<ShakeTween>(t.gameObject().context(), t, duration, s));
}

Handle shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness, bool snapping,
                     bool fadeOut) {
  // The z strength has no effect, since the shake only uses x and y.
  return shakePosition(t, duration, Vec3{strength, strength, strength}, vibrato, randomness, snapping, fadeOut);
}

Handle punchScale(Transform& t, Vec3 punch, float duration, int vibrato, float elasticity) {
  return add(std::make_shared<PunchTween>(t.gameObject().context(), t, punch, duration, vibrato, elasticity));
}

int kill(engine::Object& target, bool complete) {
  // No manager yet means no tweens: asking must not make one.
  TweenManager* m = contextOf(target).findService<TweenManager>();
  // With complete, a tween whose target is already being destroyed is ended without its callback
  // and is not counted.
  return m ? m->kill(target, complete) : 0;
}

int killAll(engine::Context& ctx, bool complete) {
  TweenManager* m = ctx.findService<TweenManager>();
  return m ? m->killAll(complete) : 0;
}

bool isTweening(engine::Object& target) {
  TweenManager* m = contextOf(target).findService<TweenManager>();
  // Paused tweens and those still waiting out their delay count as well: only being over or losing
  // the target rules one out.
  return m && m->isTweening(target);
}

}  // namespace tween
