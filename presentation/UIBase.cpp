#include "presentation/UIBase.h"

#include <algorithm>
#include <array>
#include <functional>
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

// When the last element of a group has finished: its start delay plus its time.
float groupEnd(const UiElementSet& g) {
  if (g.elements.empty()) return 0;
  return g.Delay + g.elementsDelay * static_cast<float>(g.elements.size() - 1) + g.time;
}

}  // namespace

std::span<const engine::NamedMethod> UIBase::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<UIBase>({{"OnCompleteTween", &UIBase::OnCompleteTween}});
  return table;
}

tween::Handle& UIBase::timed(tween::Handle& h) const { return h.setUnscaled(unscaledTime); }

float UIBase::entranceTime() const {
  float end = 0;
  for (const UiElementSet* g :
       {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements, &scaleElements})
    end = std::max(end, groupEnd(*g));
  return end;
}

float UIBase::exitTime() const {
  auto live = [](const UiElementSet& g) {
    return std::any_of(g.elements.begin(), g.elements.end(), [](const auto& r) { return r.get() != nullptr; });
  };
  // The groups move together, yet the wait is the sum of their times.
  float total = 0;
  for (const UiElementSet* g : {&topElements, &bottomElements, &leftElements, &rightElements, &onlyFadeElements})
    if (live(*g)) total += g->time;
  return total + 0.2f;
}

void UIBase::TweenInAllElements() {
  entrance_.clear();
  for (auto [group, dir] : slidingGroups(*this)) {
    for (size_t i = 0; i < group->elements.size(); ++i) {
      engine::Transform* t = group->elements[i].get();
      if (!t) continue;
      const float d = group->Delay + group->elementsDelay * static_cast<float>(i);
      if (group->needFade) FadeIn(*t, d, group->time);
      // Off its place at once, then back over the group's time.
      const engine::Vec3 home = t->localPosition();
      t->setLocalPosition(home + dir * group->distance);
      tween::Handle h = tween::localMove(*t, home, group->time);
      entrance_.push_back(timed(h.setDelay(d).setEase(momentEaseIn)));
    }
  }
  for (size_t i = 0; i < onlyFadeElements.elements.size(); ++i)
    if (engine::Transform* t = onlyFadeElements.elements[i].get())
      FadeIn(*t, onlyFadeElements.Delay + onlyFadeElements.elementsDelay * static_cast<float>(i),
             onlyFadeElements.time);
  ScaleAllElements();

  if (pulseWhenShown && !AnimElements.elements.empty()) {
    pulseTimer_.kill();
    engine::Ref<UIBase> self(this);
    tween::Handle h = tween::to<float>(
        *this, [] { return 0.0f; }, [](float) {}, 1.0f, entranceTime());
    pulseTimer_ = timed(h.setEase(tween::Ease::Linear).onComplete([self] {
      if (UIBase* ui = self.get()) ui->ScaleLoopObjects();
    }));
  }
}

void UIBase::FadeIn(engine::Transform& element, float delay, float time) {
  if (!needFade) return;
  eachGraphic(element, [&](engine::Graphic& g) {
    engine::Color c = g.color();
    c.a = 0;
    g.setColor(c);
    engine::Ref<engine::Graphic> ref(&g);
    tween::Handle h = tween::fade(
        g, [ref] { return ref ? ref->color() : engine::Color::white(); },
        [ref](engine::Color v) {
          // An overshooting curve (the default one) would carry the alpha past full.
          v.a = engine::clamp01(v.a);
          if (ref) ref->setColor(v);
        },
        1, time);
    entrance_.push_back(timed(h.setDelay(delay).setEase(momentEaseIn)));
  });
  eachRenderer(element, [&](engine::SpriteRenderer& r) {
    r.color.a = 0;
    engine::Ref<engine::SpriteRenderer> ref(&r);
    tween::Handle h = tween::fade(
        r, [ref] { return ref ? ref->color : engine::Color::white(); },
        [ref](engine::Color v) {
          v.a = engine::clamp01(v.a);
          if (ref) ref->color = v;
        },
        1, time);
    entrance_.push_back(timed(h.setDelay(delay).setEase(momentEaseIn)));
  });
}

void UIBase::FadeOut(engine::Transform& element, float /*delay: the exit fades start at once*/, float time) {
  eachGraphic(element, [&](engine::Graphic& g) {
    engine::Ref<engine::Graphic> ref(&g);
    tween::Handle h = tween::fade(
        g, [ref] { return ref ? ref->color() : engine::Color::white(); },
        [ref](engine::Color v) {
          if (ref) ref->setColor(v);
        },
        0, time);
    exit_.push_back(timed(h.setEase(momentEaseOut)));
  });
  eachRenderer(element, [&](engine::SpriteRenderer& r) {
    engine::Ref<engine::SpriteRenderer> ref(&r);
    tween::Handle h = tween::fade(
        r, [ref] { return ref ? ref->color : engine::Color::white(); },
        [ref](engine::Color v) {
          if (ref) ref->color = v;
        },
        0, time);
    exit_.push_back(timed(h.setEase(momentEaseOut)));
  });
}

void UIBase::ScaleAllElements() {
  for (size_t i = 0; i < scaleElements.elements.size(); ++i) {
    engine::Transform* t = scaleElements.elements[i].get();
    if (!t) continue;
    t->setLocalScale({0, 0, 0});
    tween::Handle h = tween::scale(*t, engine::Vec3{1, 1, 1}, scaleElements.time);
    entrance_.push_back(timed(
        h.setDelay(scaleElements.Delay + scaleElements.elementsDelay * static_cast<float>(i)).setEase(momentEaseIn)));
  }
}

void UIBase::TweenOutAllElements() {
  // A second press of the close control: the exit under way is the only one, or the layout
  // would be moved out twice and put back twice by two timers.
  if (leaving_) return;
  // Closed before the entrance was over: the elements go to their rest first, so the exit
  // leaves from the layout that its end restores.
  for (tween::Handle& h : entrance_) h.complete();
  entrance_.clear();
  pulseTimer_.kill();
  stopPulse();
  exit_.clear();

  const float wait = exitTime();
  for (auto [group, dir] : slidingGroups(*this)) {
    for (const auto& ref : group->elements) {
      engine::Transform* t = ref.get();
      if (!t) continue;
      if (group->needFade) FadeOut(*t, 0, group->time);
      tween::Handle h = tween::localMove(*t, t->localPosition() + dir * group->distance, group->time);
      exit_.push_back(timed(h.setEase(momentEaseOut)));
    }
  }
  for (const auto& ref : onlyFadeElements.elements)
    if (engine::Transform* t = ref.get()) FadeOut(*t, 0, onlyFadeElements.time);
  leaving_ = true;
  for (engine::Graphic* g : gameObject().getComponentsInChildren<engine::Graphic>(true))
    if (g->raycastTarget) {
      g->raycastTarget = false;
      unhit_.emplace_back(g);
    }
  // The timer is a tween rather than a delayed call: delayed calls are dropped when their object
  // goes inactive, and a panel switched off and on again before the timer fires must still be
  // restored and switched off by it.
  engine::Ref<UIBase> self(this);
  tween::Handle h = tween::to<float>(
      *this, [] { return 0.0f; }, [](float) {}, 1.0f, wait);
  exitTimer_ = timed(h.setEase(tween::Ease::Linear).onComplete([self] {
    if (UIBase* ui = self.get()) ui->OnCompleteTween();
  }));
}

void UIBase::OnCompleteTween() {
  leaving_ = false;
  exit_.clear();
  for (const auto& ref : unhit_)
    if (engine::Graphic* g = ref.get()) g->raycastTarget = true;
  unhit_.clear();
  for (auto [group, dir] : slidingGroups(*this))
    for (const auto& ref : group->elements)
      if (engine::Transform* t = ref.get()) t->setLocalPosition(t->localPosition() - dir * group->distance);
  gameObject().setActive(false);
}

void UIBase::finishExit() {
  if (!leaving_) return;
  // The exit's animations jump to their ends, so the restore finds every element where the
  // exit would have left it.
  for (tween::Handle& h : exit_) h.complete();
  exitTimer_.kill();
  OnCompleteTween();
}

void UIBase::ScaleLoopObjects() {
  // Already pulsing: a second punch would start from the first one's swing and drift.
  if (pulsing()) return;
  pulse_.clear();
  for (const auto& ref : AnimElements.elements)
    if (engine::Transform* t = ref.get()) {
      tween::Handle h = tween::punchScale(*t, {0.1f, 0.1f, 0.1f}, 1, 1, 1);
      pulse_.push_back(timed(h.setLoops(-1)));
    }
}

void UIBase::StopScaleLoopObjects() {
  for (const auto& ref : AnimElements.elements)
    if (engine::Transform* t = ref.get()) tween::kill(*t);
  pulse_.clear();
}

bool UIBase::pulsing() const {
  return std::any_of(pulse_.begin(), pulse_.end(), [](const tween::Handle& h) { return h.isActive(); });
}

void UIBase::stopPulse() {
  // Back to the rest size (a punch ends where it started), so the next opening pulses from it.
  for (tween::Handle& h : pulse_) h.kill(true);
  pulse_.clear();
}

void UIBase::open(engine::GameObject* panel) {
  if (!panel) return;
  if (UIBase* ui = panel->getComponent<UIBase>(); ui && ui->leaving()) ui->finishExit();
  panel->setActive(true);
}

void UIBase::close(engine::GameObject* panel) {
  if (!panel) return;
  UIBase* ui = panel->getComponent<UIBase>();
  if (ui && ui->enabled() && panel->activeInHierarchy())
    ui->TweenOutAllElements();
  else
    panel->setActive(false);
}

bool UIBase::isOpen(const engine::GameObject* panel) {
  return panel && panel->activeInHierarchy() && !isLeaving(panel);
}

bool UIBase::isLeaving(const engine::GameObject* panel) {
  const UIBase* ui = panel ? panel->getComponent<UIBase>() : nullptr;
  return ui && ui->leaving();
}
