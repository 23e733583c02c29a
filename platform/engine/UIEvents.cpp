/*
 * Turns the pointer state of each frame into enter, exit, down, up, click and drag calls on UI
 * components. preUpdate() drives it in a fixed order: hover, then press or movement, then release,
 * then clicks by name. A press picks its down, click and drag targets once and holds them as weak
 * handles until reset(), so later steps must cope with a target that has gone. Every call to a
 * handler goes through send(), which tolerates handlers that change the object.
 */
#include "platform/engine/UIEvents.h"

#include <algorithm>

#include "platform/engine/Canvas.h"
#include "platform/engine/Graphic.h"

namespace engine {

namespace {

template <class H>
bool hasHandler(const GameObject& go) {
  for (auto& c : go.components())
    if (!c->destroyRequested() && c->isActiveAndEnabled() && dynamic_cast<H*>(c.get())) return true;
  return false;
}

// The nearest object from `hit` upward that handles H.
template <class H>
GameObject* handlerUp(GameObject* hit) {
  for (GameObject* g = hit; g; g = g->parentObject())
    if (!g->destroyRequested() && hasHandler<H>(*g)) return g;
  return nullptr;
}

template <class H, class F>
void send(GameObject* go, F&& call) {
  if (!go || go->destroyRequested()) return;
  // A handler may add, remove or destroy components: walk a snapshot of weak handles.
  std::vector<Ref<Component>> targets;
  for (auto& c : go->components())
    if (dynamic_cast<H*>(c.get())) targets.emplace_back(c.get());
  for (auto& r : targets) {
    Component* c = r.get();
    // Checked again right before each call, because an earlier handler in this loop may have
    // destroyed or disabled this component.
    if (c && !c->destroyRequested() && c->isActiveAndEnabled()) call(*dynamic_cast<H*>(c));
  }
}

}  // namespace

PointerEvent UIEvents::event(Vec2 pos, Vec2 delta) const {
  return {pos, delta, pressPos_, ctx_.time().unscaledTime, dragging_};
}

GameObject* UIEvents::raycast(Vec2 screen) const {
  GameObject* hit = nullptr;
  // Back to front: the last graphic containing the point is the one on top.
  for (Canvas* canvas : Canvas::inDrawOrder(ctx_))
    canvas->forEachGraphic([&](const Canvas::Item& it) {
      if (!it.graphic->raycastTarget) return;
      if (it.clip && !it.clip->contains(screen)) return;
      if (it.space.contains(screen)) hit = &it.graphic->gameObject();
    });
  return hit;
}

bool UIEvents::pointerOverUI() const { return raycast(ctx_.input().pointerPosition()) != nullptr; }

void UIEvents::preUpdate() {
  const Input& in = ctx_.input();
  Vec2 pos = in.pointerPosition();
  Vec2 delta = pos - lastPos_;
  bool moved = delta.x != 0 || delta.y != 0;
  if (in.pointerDown() || moved) pointerKnown_ = true;
  // Runs even when the pointer rests, so an element that moves under it still gets its enter, and
  // the enter comes before a press in the same frame.
  if (pointerKnown_) updateHover(pos, delta);
  if (in.pointerDown()) {
    pointerDown(pos);
  } else if (pressed_ && moved) {
    pointerMoved(pos, delta);
  }
  // Comes after the press, so a tap that starts and ends within one frame still clicks. The second
  // test ends a press whose release was not reported.
  if (in.pointerUp() || (pressed_ && !in.pointerHeld())) pointerUp(pos);
  // Updated only now because pointerUp() measures its delta from the previous position.
  lastPos_ = pos;
  for (const std::string& name : in.clicks()) clickNamed(name);
}

void UIEvents::clickNamed(const std::string& name) {
  GameObject* go = ctx_.find(name);
  // Only the named object itself is tested, with no search through its parents and no hit test, so
  // a covered button is clicked too.
  if (!go || !hasHandler<PointerClickHandler>(*go)) {
    // Whoever queued the press checked the button; it went away earlier in this frame.
    ctx_.log().warning("click: no active button on an object named '" + name + "'");
    return;
  }
  PointerEvent e = event(ctx_.input().pointerPosition(), {});
  send<PointerClickHandler>(go, [&](PointerClickHandler& h) { h.onPointerClick(e); });
}

void UIEvents::updateHover(Vec2 pos, Vec2 delta) {
  std::vector<GameObject*> now;
  for (GameObject* g = raycast(pos); g; g = g->parentObject()) now.push_back(g);
  PointerEvent e = event(pos, delta);
  std::vector<Ref<GameObject>> before;
  before.swap(hovered_);
  // Exits run from the hit outward and enters from the root inward. Moving from button A to button
  // B in one panel sends A an exit and B an enter; the panel, present in both lists, hears
  // nothing.
  for (auto& r : before) {
    GameObject* g = r.get();
    if (g && std::find(now.begin(), now.end(), g) == now.end())
      send<PointerExitHandler>(g, [&](PointerExitHandler& h) { h.onPointerExit(e); });
  }
  for (auto it = now.rbegin(); it != now.rend(); ++it) {
    GameObject* g = *it;
    bool was = std::any_of(before.begin(), before.end(), [&](const Ref<GameObject>& r) { return r.get() == g; });
    if (!was) send<PointerEnterHandler>(g, [&](PointerEnterHandler& h) { h.onPointerEnter(e); });
    hovered_.emplace_back(g);
  }
}

void UIEvents::pointerDown(Vec2 pos) {
  if (pressed_) pointerUp(lastPos_);  // a release we never saw
  reset();
  GameObject* hit = raycast(pos);
  if (!hit) return;
  pressed_ = true;
  pressPos_ = pos;
  // Each target is searched separately, so a press on a button in a scroll view can press the
  // button while the scroll view waits for a drag.
  pressTarget_ = handlerUp<PointerDownHandler>(hit);
  clickTarget_ = handlerUp<PointerClickHandler>(hit);
  dragTarget_ = handlerUp<DragHandler>(hit);
  clickEligible_ = clickTarget_.get() != nullptr;
  PointerEvent e = event(pos, {});
  send<InitializePotentialDragHandler>(dragTarget_.get(),
                                       [&](InitializePotentialDragHandler& h) { h.onInitializePotentialDrag(e); });
  send<PointerDownHandler>(pressTarget_.get(), [&](PointerDownHandler& h) { h.onPointerDown(e); });
}

void UIEvents::pointerMoved(Vec2 pos, Vec2 delta) {
  GameObject* drag = dragTarget_.get();
  if (!drag) return;
  // Measured from the press point, not per frame, so slow movement adds up. With the threshold at
  // 10, a press at (100, 100) becomes a drag at (106, 108).
  if (!dragging_ && Vec2::distance(pos, pressPos_) >= dragThreshold) {
    dragging_ = true;
    // The drag takes the press over: whatever was pressed lets go without a click.
    if (GameObject* press = pressTarget_.get(); press && press != drag) {
      PointerEvent up = event(pos, delta);
      send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(up); });
      pressTarget_.reset();
    }
    if (clickTarget_.get() != drag) clickEligible_ = false;
    PointerEvent e = event(pos, delta);
    send<BeginDragHandler>(drag, [&](BeginDragHandler& h) { h.onBeginDrag(e); });
  }
  if (dragging_) {
    PointerEvent e = event(pos, delta);
    // The handle is read again because onBeginDrag may have destroyed the object.
    send<DragHandler>(dragTarget_.get(), [&](DragHandler& h) { h.onDrag(e); });
  }
}

void UIEvents::pointerUp(Vec2 pos) {
  if (!pressed_) return;
  PointerEvent e = event(pos, pos - lastPos_);
  e.dragging = false;
  GameObject* press = pressTarget_.get();
  GameObject* click = clickEligible_ ? clickTarget_.get() : nullptr;
  GameObject* drag = dragging_ ? dragTarget_.get() : nullptr;
  // Clear first: handlers that ask whether the UI holds the pointer hear "no" already.
  reset();
  send<PointerUpHandler>(press, [&](PointerUpHandler& h) { h.onPointerUp(e); });
  // The hit test runs after the pointer-up handlers, so the click depends on what lies under the
  // pointer once they have acted.
  if (click && handlerUp<PointerClickHandler>(raycast(pos)) == click)
    send<PointerClickHandler>(click, [&](PointerClickHandler& h) { h.onPointerClick(e); });
  if (drag) send<EndDragHandler>(drag, [&](EndDragHandler& h) { h.onEndDrag(e); });
}

void UIEvents::reset() {
  pressed_ = dragging_ = clickEligible_ = false;
  pressTarget_.reset();
  clickTarget_.reset();
  dragTarget_.reset();
}

// Drops the press and hover without sending up, exit or end-drag events.
void UIEvents::sceneUnloading() {
  reset();
  hovered_.clear();
}

}  // namespace engine
