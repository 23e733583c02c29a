#pragma once
// A screen panel's entrance and exit. The panel's elements are sorted into groups that slide in
// from one of the four sides, groups that only fade, a group that pops from zero size and a group
// that pulses on request. The entrance runs every time the panel becomes active; the exit is
// started by a control of the panel and ends by putting every element back and switching the
// panel off, so the next opening starts from the same layout.
//
// Game code opens and closes its panels through open(), close() and isOpen(), which also take
// objects without a UIBase (they are simply switched), so a caller need not know which panels
// move. A closing panel counts as closed from the moment its exit starts: the level clock runs
// again under a pause panel that is leaving, and the back key answers what the player sees.
//
// The races a player makes are met here, so the layout never drifts:
//   - a close while the entrance still runs first puts every element at its rest (the entrance
//     jumps to its end), so the exit leaves from the layout it restores;
//   - a second close while the exit runs does nothing (one exit, one timer, one restore);
//   - a leaving panel takes no presses: its graphics stop catching the pointer until it is off,
//     so a faded-out dim layer does not hold the player's taps for the rest of the exit timer;
//   - open() on a panel whose exit has not finished ends that exit at once (restored and off)
//     and starts a fresh entrance, rather than letting the old exit's timer switch the panel off
//     again under the player's eyes.
// Switching the object itself off and on (setActive) keeps the plain behaviour: the entrance
// starts from wherever the elements are, and a pending exit timer still restores and switches off.
#include <span>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Graphic.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Ease.h"
#include "platform/tween/Handle.h"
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
  // Every animation of the panel (and its exit timer) follows unscaled time: for panels shown
  // while the game's time is stopped, such as the pause panel and the exit popup, or over them.
  bool unscaledTime = false;
  // Starts the pulse once the entrance is over and stops it when the exit starts: for panels
  // whose pulsing element invites a press as soon as the panel stands.
  bool pulseWhenShown = false;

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

  // From the start of the exit until its timer has switched the panel off.
  bool leaving() const { return leaving_; }
  bool pulsing() const;
  // Seconds from the start of the entrance until its last animation ends (delays included).
  float entranceTime() const;
  // Seconds from the start of the exit until its timer switches the panel off.
  float exitTime() const;

  // Shows `panel`: a fresh entrance for a panel with a UIBase (see above), a plain switch on
  // for any other object. Null does nothing.
  static void open(engine::GameObject* panel);
  // Starts the exit of a shown panel with a UIBase; switches any other object off at once.
  static void close(engine::GameObject* panel);
  // Shown and not leaving.
  static bool isOpen(const engine::GameObject* panel);
  // Its exit has started and its timer has not switched it off yet.
  static bool isLeaving(const engine::GameObject* panel);

 private:
  tween::Handle& timed(tween::Handle& h) const;
  // Ends a pending exit now: the elements are put back and the panel is off.
  void finishExit();
  void stopPulse();

  bool leaving_ = false;
  std::vector<tween::Handle> entrance_;  // the running entrance, ended at once by an early close
  std::vector<tween::Handle> exit_;
  tween::Handle exitTimer_, pulseTimer_;
  std::vector<tween::Handle> pulse_;
  std::vector<engine::Ref<engine::Graphic>> unhit_;  // graphics the exit stopped from catching the pointer
};
