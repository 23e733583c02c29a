#pragma once
// The timed run: one clock of 300 seconds for a sequence of short layouts, scored by the bottles
// knocked down. Each layout is a scene load of "TimeMode": the manager makes the layout of the
// saved index under itself, the level controller runs the clock, and a bottle that clears the
// layout advances the saved index and reloads the scene (gameplay/Pig.cpp). The count and the
// clock are process-wide, so they carry across those reloads.
#include <functional>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"
#include "platform/engine/Transform.h"

class TimerModeManager : public engine::Component {
 public:
  static constexpr float kRunSeconds = 300;

  // A layout template: makes its pieces under the given parent. The scene builder fills the list
  // from the layout files, so this component never needs to know their format.
  using LayoutTemplate = std::function<void(engine::Transform& parent)>;
  // The timed layouts in playing order; at least 83 for the wrap above index 82 to be reachable.
  std::vector<LayoutTemplate> Levels;
  engine::Ref<engine::Text> BrokenBottleText;
  engine::Ref<engine::Text> BrokenBottleHighScoreText;
  engine::Ref<engine::GameObject> GameCompletePopup;
  // The end-of-run panel's own labels: the run's count, the best, and the new-best mark.
  engine::Ref<engine::Text> runCount;
  engine::Ref<engine::Text> runBest;
  engine::Ref<engine::GameObject> newBest;

  // Index of the layout loaded in this scene, copied from the saved key when the scene starts.
  static inline int TimerLevelNum = 0;
  // Bottles counted as down in the current run. It survives the reloads of the timed-run scene
  // (one per layout); only starting or replaying a run sets it back to 0.
  static inline int BrokenBottle = 0;
  // The best score as it stood when the run began, so the end panel can tell a new best from
  // one merely equalled. Taken while the run's count is still 0.
  static inline int HighScoreAtRunStart = 0;
  static inline engine::Ref<TimerModeManager> Instance;

  // The saved index to play now, clamped into the list (a damaged or hand-edited store must not
  // index past it); -1 when there are no layouts.
  static int layoutIndex(const engine::PrefStore& prefs, size_t layouts);

  // The start of a layout: publishes this manager, reads the saved index and makes that layout as
  // a child of this object. The scene builder calls it while it builds, so that the level
  // controller finds the layout's bottles when it starts. False when there is no layout.
  bool makeLayout();

  void update() override;
  // Writes the count, the best and the end panel's labels from the run as it stands; the scene
  // builder calls it too, so a new layout never flashes a count of 0 for its first frame.
  void showScore();
  void ReplayBtnClick();
  void MenuBtnClick();

  // Back to a fresh process: no run counted yet.
  static void resetStatics();
};

inline const ProcessState::Registration timerModeManagerState{"TimerModeManager", &TimerModeManager::resetStatics};
