#pragma once
// The level clock, in seconds, counting down. The level controller runs it and shows it, the
// bottles read it, and the main menu and the timed mode set it before a level opens; it lives
// here, below all of them, so that none has to include another's header to reach it. The level
// controller still names it `GameManager::TimerNum`.
#include "core/ProcessState.h"

struct LevelClock {
  static inline float TimerNum = 0;
};

inline const ProcessState::Registration levelClockState{"LevelClock", [] { LevelClock::TimerNum = 0; }};
