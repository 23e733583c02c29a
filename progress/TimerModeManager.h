#pragma once
// The timed run: one clock for a sequence of short layouts, scored by the bottles knocked down.
//
// Only the run's process-wide count lives here so far; the manager's layout loading, score
// labels and end-of-run panel come with the timed-run scene.
#include "core/ProcessState.h"
#include "platform/engine/Component.h"

class TimerModeManager : public engine::Component {
 public:
  // Bottles counted as down in the current run. It survives the reloads of the timed-run scene
  // (one per layout); only starting or replaying a run sets it back to 0.
  static inline int BrokenBottle = 0;

  // Back to a fresh process: no run counted yet.
  static void resetStatics();
};

inline const ProcessState::Registration timerModeManagerState{"TimerModeManager", &TimerModeManager::resetStatics};
