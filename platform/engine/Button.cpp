/*
 * Turns pointer events into a tint, a press scale and listener calls. The pointer handlers only
 * record hovered_ and pressed_, then call refresh(), which picks the colour for the state and
 * starts a fade towards it. update() moves that fade on and refreshes again, so a change to
 * interactable or to a colour field shows on the next update without a setter. Pointer clicks and
 * clicks by name both end in click().
 */
#include "platform/engine/Button.h"

#include "platform/engine/Context.h"

namespace engine {

void Button::awake() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
}

// Again at start: code that adds the Image after the Button (outside a scene build) still gets
// its tints.
void Button::start() {
  if (!targetGraphic) targetGraphic = gameObject().getComponent<Graphic>();
  refresh(true);
}

void Button::onEnable() { refresh(true); }

// Forgets the pointer, so a button disabled in mid-press does not come back pressed; the refresh
// also undoes the press scale.
void Button::onDisable() {
  hovered_ = pressed_ = false;
  refresh(true);
}

void Button::update() {
  // With fadeDuration 0.1, a frame of 0.02 s adds 0.2, so a fade takes five such frames. A
  // duration of 0 jumps to the end instead of dividing by it.
  if (fadeT_ < 1)
    fadeT_ = fadeDuration > 0 ? std::min(1.0f, fadeT_ + context().time().unscaledDeltaTime / fadeDuration) : 1;
  refresh(false);
}

Color Button::stateColor() const {
  if (!interactable) return disabledColor;
  // Needs both flags: dragging off a held button shows normalColor, and coming back shows
  // pressedColor again, as pressed_ lasts until the release.
  if (pressed_ && hovered_) return pressedColor;
  if (hovered_) return highlightedColor;
  return normalColor;
}

void Button::refresh(bool instant) {
  Graphic* g = targetGraphic.get();
  Color target = stateColor();
  if (target != tintTo_) {
    // Starts from the tint now on screen, so a state change halfway through a fade does not jump.
    tintFrom_ = g ? g->tint() : tintTo_;
    tintTo_ = target;
    fadeT_ = 0;
  }
  if (instant || fadeDuration <= 0) fadeT_ = 1;
  if (g) g->setTint(Color::lerp(tintFrom_, tintTo_, fadeT_));
  applyPressScale(interactable && pressed_ && hovered_);
}

void Button::applyPressScale(bool down) {
  Transform& t = transform();
  // scaled_ lets the rest scale be read once per press; a second read would take the shrunk scale
  // for it. A scale of 2 goes to 1.9 and back to 2.
  if (down && !scaled_) {
    restScale_ = t.localScale();
    pressedAt_ = restScale_ * pressedScale;
    t.setLocalScale(pressedAt_);
    scaled_ = true;
  } else if (!down && scaled_) {
    // Something else (a tween) took the scale over meanwhile: leave it to that.
    if (t.localScale() == pressedAt_) t.setLocalScale(restScale_);
    scaled_ = false;
  }
}

Button* Button::bind(std::string operation, std::function<void()> call) {
  onClick.emplace_back(std::move(operation), std::move(call));
  return this;
}

std::vector<std::string> Button::operations() const {
  std::vector<std::string> out;
  for (const Listener& l : onClick) out.push_back(l.operation);
  return out;
}

bool Button::click() {
  // True means the click was accepted, even if there are no listeners to call.
  if (!isActiveAndEnabled() || !interactable) return false;
  // A listener may change the list (or load a scene): call a copy.
  std::vector<Listener> listeners = onClick;
  for (auto& l : listeners)
    if (l.call) l.call();
  return true;
}

bool Button::clickNamed(Context& ctx, std::string_view objectName) {
  GameObject* go = ctx.find(objectName);
  Button* b = go ? go->getComponent<Button>() : nullptr;
  return b && b->click();
}

void Button::queuePress(Context& ctx, std::string objectName) {
  ctx.service<UIEvents>();  // a button outside any canvas still needs the dispatcher
  ctx.input().queueEvent(InputEvent::click(std::move(objectName)));
}

bool Button::pressable(Context& ctx, std::string_view objectName) {
  GameObject* go = ctx.find(objectName);
  Button* b = go ? go->getComponent<Button>() : nullptr;
  return b && b->isActiveAndEnabled() && b->interactable;
}

void Button::onPointerEnter(const PointerEvent&) {
  hovered_ = true;
  refresh(false);
}

void Button::onPointerExit(const PointerEvent&) {
  hovered_ = false;
  refresh(false);
}

void Button::onPointerDown(const PointerEvent&) {
  // A press refused here stays unrecorded, while a release clears pressed_ whatever interactable
  // says.
  if (!interactable) return;
  pressed_ = true;
  refresh(false);
}

void Button::onPointerUp(const PointerEvent&) {
  pressed_ = false;
  refresh(false);
}

void Button::onPointerClick(const PointerEvent&) { click(); }

}  // namespace engine
