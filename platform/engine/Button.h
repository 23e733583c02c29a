#pragma once
// A pressable UI element. Its target graphic (by default a Graphic on the same object, usually
// an Image) catches the pointer and shows the state by tint; while pressed the object shrinks a
// little and springs back on release.
//
// A click is a press and a release over the same button (see UIEvents). click() presses it from
// code or a script ({"click":"pause"} presses the button on the active object named "pause").
// Everything here follows unscaled time, so buttons work on a paused game.
#include <functional>
#include <string_view>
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
  // Called in order on every click; add with push_back, clear() removes them all.
  std::vector<std::function<void()>> onClick;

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
