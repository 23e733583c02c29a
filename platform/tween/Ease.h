#pragma once
// Easing curves: how a tween's progress (0..1 in time) turns into progress of its value.
//
// The usual Penner set. Every curve starts at exactly 0 and ends at exactly 1; Back and Elastic
// leave the 0..1 range in between (Back overshoots by the classic 1.70158 factor), so values may
// briefly pass their end or start. Tweens ease with OutQuad unless told otherwise: it starts
// briskly and settles softly, which suits most UI and object moves.
namespace tween {

// clang-format off
enum class Ease {
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InBack, OutBack, InOutBack,
  InElastic, OutElastic, InOutElastic,
  InBounce, OutBounce, InOutBounce,
};
// clang-format on

constexpr Ease kDefaultEase = Ease::OutQuad;

// Eased value of time fraction t; t is clamped to 0..1, and the ends are exact.
float evaluate(Ease ease, float t);

// "OutBounce" and so on, for test names and log lines.
const char* name(Ease ease);

}  // namespace tween
