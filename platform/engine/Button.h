#pragma once
// A pressable UI element. Its target graphic (by default a Graphic on the same object, usually
// an Image) catches the pointer and shows the state by tint; while pressed the object shrinks a
// little and springs back on release.
//
// A click is a press and a release over the same button (see UIEvents). click() presses it from
// code at once; a script's {"click":"pause"} is queued as input and reaches the button on the
// active object named "pause" inside the next frame, where a tap's click would (Input::clicks).
// Everything here follows unscaled time, so buttons work on a paused game.
//
// A button object is named after the operation it calls. Scene builders bind with
// bind("pause", ...), which keeps that operation's name with the listener, so a test or a tool
// can read back what each button calls (operations()) and check it against the object's name.
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/UIEvents.h"

namespace engine {

class Button : public Component,
               public PointerEnterHandler,
               public PointerExitHandler,
               public PointerDownHandler,
               public PointerUpHandler,
               public PointerClickHandler {
 public:
  // One thing a click does, with the name of the operation it calls ("doneSelected",
  // "PlayGame:N"); empty for a listener added without one.
  struct Listener {
    std::string operation;
    std::function<void()> call;

    template <class F>
      requires std::is_invocable_v<F&>
    Listener(F f) : call(std::move(f)) {}  // implicit: a bare callable is a listener without a name
    template <class F>
    Listener(std::string op, F f) : operation(std::move(op)), call(std::move(f)) {}
  };

  // Called in order on every click; add with push_back or bind, clear() removes them all.
  std::vector<Listener> onClick;

  // Adds a listener that calls `operation`; returns the button for chaining.
  Button* bind(std::string operation, std::function<void()> call);
  // The operations the listeners call, in order (empty names for unnamed listeners).
  std::vector<std::string> operations() const;

  Ref<Graphic> targetGraphic;  // defaults to the object's Graphic when awoken
  Color normalColor = Color::white();
  Color highlightedColor{0.96f, 0.96f, 0.96f, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
  float fadeDuration = 0.1f;   // unscaled seconds for a tint change
  float pressedScale = 0.95f;  // 1: no press feedback

  // A button that is not interactable shows disabledColor and ignores the pointer and click().
  bool interactable = true;

  // Presses the button as the player would: false (and nothing happens) when it is inactive,
  // disabled or not interactable.
  bool click();
  // Presses the button on the active object with this name; false when there is none.
  static bool clickNamed(Context& ctx, std::string_view objectName);
  // True when the active object with this name has a button that would take a click now.
  static bool pressable(Context& ctx, std::string_view objectName);
  // Queues a press of the button on the active object with this name as input: it lands inside
  // the next frame, where a tap's click would (scripts and the bot press buttons this way).
  static void queuePress(Context& ctx, std::string objectName);

  bool isPressed() const { return pressed_; }
  bool isHovered() const { return hovered_; }

  void awake() override;
  void start() override;
  void onEnable() override;
  void onDisable() override;
  void update() override;
  void onPointerEnter(const PointerEvent& e) override;
  void onPointerExit(const PointerEvent& e) override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent& e) override;
  void onPointerClick(const PointerEvent& e) override;

 private:
  Color stateColor() const;
  void refresh(bool instant);
  void applyPressScale(bool down);

  bool hovered_ = false;
  bool pressed_ = false;
  bool scaled_ = false;  // the press scale is applied
  Vec3 restScale_{1, 1, 1};
  Vec3 pressedAt_{1, 1, 1};
  Color tintFrom_ = Color::white();
  Color tintTo_ = Color::white();
  float fadeT_ = 1;
};

}  // namespace engine
