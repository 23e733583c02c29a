#include "presentation/UIBase.h"

#include <array>
#include <utility>

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tween.h"

namespace {

// The sliding groups with their directions, in the order the steps take them.
std::array<std::pair<UiElementSet*, engine::Vec3>, 4> slidingGroups(UIBase& ui) {
  return {{{&ui.topElements, {0, 1, 0}},
           {&ui.bottomElements, {0, -1, 0}},
           {&ui.leftElements, {-1, 0, 0}},
           {&ui.rightElements, {1, 0, 0}}}};
}

template <class F>
void eachGraphic(engine::Transform& element, F f) {
  for (engine::Graphic* g : element.gameObject().getComponentsInChildren<engine::Graphic>(true)) f(*g);
}
template <class F>
void eachRenderer(engine::Transform& element, F f) {
  for (engine::SpriteRenderer* r : element.gameObject().getComponentsInChildren<engine::SpriteRenderer>(true)) f(*r);
}

}  // namespace

std::span<const engine::NamedMethod> UIBase::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<UIBase>({{"OnCompleteTween", &UIBase::OnCompleteTween}});
  return table;
}

void UIBase::TweenInAllElements() {
  for (auto [group, dir] : slidingGroups(*this)) {
    for (size_t i = 0; i < group->elements.size(); ++i) {
      engine::Transform* t = group->elements[i].get();
      if (!t) continue;
      const float d = group->Delay + group->elementsDelay * static_cast<float>(i);
      if (group->needFade) FadeIn(*t, d, group->time);
      // Off its place at once, then back over the group's time.
      const engine::Vec3 home = t->localPosition();
      t->setLocalPosition(home + dir * group->distance);
      tween::localMove(*t, home, group->time).setDelay(d).setEase(momentEaseIn);
    }
  }
  for (size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
    if (engine::Transform* t = onlyFadeElements.elements[i].get())
      FadeIn(*t, onlyFadeElements.Delay + onlyFadeElements.elementsDelay * static_cast<float>(i), onlyFadeElements.time);
  ScaleAllElements();
}

void UIBase::FadeIn(engine::Transform& element, float delay, float time) {
  if (!needFade) return;
  eachGraphic(element, [&](engine::Graphic& g) {
    engine::Color c = g.color();
    c.a = 0;
    g.setColor(c);
    engine::Ref<engine::Graphic> ref(&g);
    tween::fade(
        g, [ref] { return ref ? ref->color() : engine::Color::white(); },
        [ref](engine::Color v) {
          if (ref) ref->setColor(v);
        },
        1, time)
        .setDelay(delay)
        .setEase(momentEaseIn);
  });
  eachRenderer(element, [&](engine::SpriteRenderer& r) {
    r.color.a = 0;
    engine::Ref<engine::SpriteRenderer> ref(&r);
    tween::fade(
        r, [ref] { return ref ? ref->color : engine::Color::white(); },
        [ref](engine::Color v) {
          if (ref) ref->color = v;
        },
        1, time)
        .setDelay(delay)
        .setEase(momentEaseIn);
  });
}

void UIBase::FadeOut(engine::Transform& element, float /*delay: the exit fades start at once*/, float time) {
  eachGraphic(element, [&](engine::Graphic& g) {
    engine::Ref<engine::Graphic> ref(&g);
    tween::fade(
        g, [ref] { return ref ? ref->color() : engine::Color::white(); },
        [ref](engine::Color v) {
          if (ref) ref->setColor(v);
        },
        0, time)
        .setEase(momentEaseOut);
  });
  eachRenderer(element, [&](engine::SpriteRenderer& r) {
    engine::Ref<engine::SpriteRenderer> ref(&r);
    tween::fade(
        r, [ref] { return ref ? ref->color : engine::Color::white(); },
        [ref](engine::Color v) {
          if (ref) ref->color = v;
        },
        0, time)
        .setEase(momentEaseOut);
  });
}

void UIBase::ScaleAllElements() {
  for (size_t i = 0; i < scaleElements.elements.size(); ++i) {
    engine::Transform* t = scaleElements.elements[i].get();
    if (!t) continue;
    t->setLocalScale({0, 0, 0});
    tween::scale(*t, engine::Vec3{1, 1, 1}, scaleElements.time)
        .setDelay(scaleElements.Delay + scaleElements.elementsDelay * static_cast<float>(i))
        .setEase(momentEaseIn);
  }
}

void UIBase::TweenOutAllElements() {
  float total = 0;
  for (auto [group, dir] : slidingGroups(*this)) {
    bool counted = false;
    for (const auto& ref : group->elements) {
      engine::Transform* t = ref.get();
      if (!t) continue;
      if (group->needFade) FadeOut(*t, 0, group->time);
      tween::localMove(*t, t->localPosition() + dir * group->distance, group->time).setEase(momentEaseOut);
      // The groups move together, yet the wait is the sum of their times.
      if (!counted) total += group->time;
      counted = true;
    }
  }
  bool fades = false;
  for (const auto& ref : onlyFadeElements.elements)
    if (engine::Transform* t = ref.get()) {
      FadeOut(*t, 0, onlyFadeElements.time);
      fades = true;
    }
  if (fades) total += onlyFadeElements.time;
  // The timer is a tween rather than a delayed call: delayed calls are dropped when their object
  // goes inactive, and a panel switched off and on again before the timer fires must still be
  // restored and switched off by it.
  engine::Ref<UIBase> self(this);
  tween::to<float>(
      *this, [] { return 0.0f; }, [](float) {}, 1.0f, total + 0.2f)
      .setEase(tween::Ease::Linear)
      .onComplete([self] {
        if (UIBase* ui = self.get()) ui->OnCompleteTween();
      });
}

void UIBase::OnCompleteTween() {
  for (auto [group, dir] : slidingGroups(*this))
    for (const auto& ref : group->elements)
      if (engine::Transform* t = ref.get()) t->setLocalPosition(t->localPosition() - dir * group->distance);
  gameObject().setActive(false);
}

void UIBase::ScaleLoopObjects() {
  for (const auto& ref : AnimElements.elements)
    if (engine::Transform* t = ref.get()) tween::punchScale(*t, {0.1f, 0.1f, 0.1f}, 1, 1, 1).setLoops(-1);
}

void UIBase::StopScaleLoopObjects() {
  for (const auto& ref : AnimElements.elements)
    if (engine::Transform* t = ref.get()) tween::kill(*t);
}
