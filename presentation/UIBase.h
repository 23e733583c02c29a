#pragma once
// A screen panel's entrance and exit. The panel's elements are sorted into groups that slide in
// from one of the four sides, groups that only fade, a group that pops from zero size and a group
// that pulses on request. The entrance runs every time the panel becomes active; the exit is
// started by a control of the panel and ends by putting every element back and switching the
// panel off, so the next opening starts from the same layout.
#include <span>

#include "platform/engine/Component.h"
#include "platform/tween/Ease.h"
#include "presentation/CommonUIActions.h"
#include "presentation/UiElementSet.h"

class UIBase : public CommonUIActions {
 public:
  tween::Ease momentEaseIn = tween::Ease::OutBack;
  tween::Ease momentEaseOut = tween::Ease::OutBounce;
  float outDelay = 0.1f;  // kept for the scenes that set it; the exit fades start at once
  bool needFade = true;   // master switch of the entrance fades
  UiElementSet topElements, bottomElements, leftElements, rightElements;
  UiElementSet onlyFadeElements;
  UiElementSet AnimElements;
  UiElementSet scaleElements;
  bool IsScaleAnim = false;

  void onEnable() override { TweenInAllElements(); }
  std::span<const engine::NamedMethod> methods() const override;

  void TweenInAllElements();
  void TweenOutAllElements();
  void OnCompleteTween();
  void FadeIn(engine::Transform& element, float delay, float time);
  void FadeOut(engine::Transform& element, float delay, float time);
  void ScaleAllElements();
  void ScaleLoopObjects();
  void StopScaleLoopObjects();
};
