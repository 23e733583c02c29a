#pragma once
// Pointer events for UI elements: the handler interfaces components implement, and the service
// that dispatches them.
//
// UIEvents runs in the services' preUpdate() at the start of the update stage (Context.h), so
// game code in update() already sees this frame's clicks, and pointerOverUI() is current there.
// It follows unscaled time only: buttons and scroll views work while the game is paused.
//
// Hit testing: the topmost raycast-target Graphic under the pointer (see Canvas) is the hit. An
// event goes to the nearest object, from the hit upward through its parents, that has an active
// and enabled component implementing the event's handler, and there to every such component in
// component order. So a label inside a button passes its clicks on to the button, and a drag
// that begins on a button inside a scroll view reaches the scroll view.
//
// A click is a press and a release over the same click handler. When a drag begins and goes to
// another object than the press, the pressed object gets its pointer-up and no click.
// Presses by name (Input::clicks(), a script's {"click":NAME}) follow the pointer's events in
// the same preUpdate: the named active object's click handlers get a click, as a tap would give.
// The service exists once a Canvas has woken (Canvas::awake creates it).
#include <string>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;
class Component;

struct PointerEvent {
  Vec2 position;       // reference-screen pixels, y up
  Vec2 delta;          // movement since the previous event of this press (or frame, for hover)
  Vec2 pressPosition;  // where the pointer went down
  double time = 0;     // unscaled time
  bool dragging = false;
};

class PointerEnterHandler {
 public:
  virtual ~PointerEnterHandler() = default;
  virtual void onPointerEnter(const PointerEvent& e) = 0;
};
class PointerExitHandler {
 public:
  virtual ~PointerExitHandler() = default;
  virtual void onPointerExit(const PointerEvent& e) = 0;
};
class PointerDownHandler {
 public:
  virtual ~PointerDownHandler() = default;
  virtual void onPointerDown(const PointerEvent& e) = 0;
};
class PointerUpHandler {
 public:
  virtual ~PointerUpHandler() = default;
  virtual void onPointerUp(const PointerEvent& e) = 0;
};
class PointerClickHandler {
 public:
  virtual ~PointerClickHandler() = default;
  virtual void onPointerClick(const PointerEvent& e) = 0;
};
// Sent at pointer-down to the object that would take a drag (a scroll view stops coasting).
class InitializePotentialDragHandler {
 public:
  virtual ~InitializePotentialDragHandler() = default;
  virtual void onInitializePotentialDrag(const PointerEvent& e) = 0;
};
class BeginDragHandler {
 public:
  virtual ~BeginDragHandler() = default;
  virtual void onBeginDrag(const PointerEvent& e) = 0;
};
class DragHandler {
 public:
  virtual ~DragHandler() = default;
  virtual void onDrag(const PointerEvent& e) = 0;
};
class EndDragHandler {
 public:
  virtual ~EndDragHandler() = default;
  virtual void onEndDrag(const PointerEvent& e) = 0;
};

class UIEvents : public Service {
 public:
  // Where the pointer rests before anyone touched it is no hover, so it starts from there.
  explicit UIEvents(Context& ctx) : ctx_(ctx), lastPos_(ctx.input().pointerPosition()) {}

  // Movement in reference pixels after which a press becomes a drag.
  float dragThreshold = 10;

  void preUpdate() override;
  void sceneUnloading() override;

  // The object of the topmost raycast-target Graphic at a screen point, or null.
  GameObject* raycast(Vec2 screen) const;
  // True when the pointer is over a raycast target; game code ignores world input then.
  bool pointerOverUI() const;
  // True while a press that began on the UI is held (a drag on a scroll view, a held button).
  bool pointerCapturedByUI() const { return pressed_ || dragging_; }
  bool dragging() const { return dragging_; }

 private:
  PointerEvent event(Vec2 pos, Vec2 delta) const;
  void updateHover(Vec2 pos, Vec2 delta);
  void pointerDown(Vec2 pos);
  void pointerMoved(Vec2 pos, Vec2 delta);
  void pointerUp(Vec2 pos);
  void clickNamed(const std::string& name);
  void reset();

  Context& ctx_;
  bool pointerKnown_ = false;  // no hover until the pointer has moved or pressed
  Vec2 lastPos_;
  std::vector<Ref<GameObject>> hovered_;  // the hit and its parents
  bool pressed_ = false;
  bool dragging_ = false;
  bool clickEligible_ = false;
  Vec2 pressPos_;
  Ref<GameObject> pressTarget_, clickTarget_, dragTarget_;
};

}  // namespace engine
