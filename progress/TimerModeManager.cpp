/*
 * Turns the saved index into a built layout and keeps the labels and the stored best in step with
 * a count held in statics. makeLayout() has to run before the rest in a scene, since it publishes
 * Instance and notes the best score while the count is 0. After that update() stores a beaten best
 * before showScore() reads it back, so count and best agree within the same frame.
 */
#include "progress/TimerModeManager.h"

#include <algorithm>
#include <string>

#include "audio/SoundGate.h"
#include "core/LevelClock.h"
#include "core/SavedKeys.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"

int TimerModeManager::layoutIndex(const engine::PrefStore& prefs, size_t layouts) {
  // Checked first because std::clamp needs its lower bound no greater than its upper one, and an
  // empty list would give 0 and -1. With 83 layouts a stored 90 becomes 82 and a stored -4 becomes
  // 0.
  if (layouts == 0) return -1;
  return std::clamp(prefs.getInt(SavedKeys::TimerLevelNum, 0), 0, static_cast<int>(layouts) - 1);
}

bool TimerModeManager::makeLayout() {
  engine::Context& ctx = context();
  Instance = this;
  const int stored = ctx.prefs().getInt(SavedKeys::TimerLevelNum, 0);
  const int index = layoutIndex(ctx.prefs(), Levels.size());
  if (index < 0) {
    ctx.log().error("the timed run has no layouts");
    return false;
  }
  if (index != stored)
    ctx.log().warning("timed layout " + std::to_string(stored) + " does not exist; playing " + std::to_string(index));
  TimerLevelNum = index;
  // A count above 0 means the run is under way. By then update() may have raised the stored best,
  // so reading it again would hide a new best.
  if (BrokenBottle == 0) HighScoreAtRunStart = ctx.prefs().getInt(SavedKeys::BottleHighScore, 0);
  const LayoutTemplate& layout = Levels[static_cast<size_t>(index)];
  // Calling an empty std::function throws, so an unfilled slot is reported as no layout.
  if (!layout) return false;
  layout(transform());
  return true;
}

void TimerModeManager::update() {
  engine::PrefStore& prefs = context().prefs();
  // Stored the moment it is beaten: a run abandoned through the menu keeps it.
  if (prefs.getInt(SavedKeys::BottleHighScore, 0) < BrokenBottle) prefs.setInt(SavedKeys::BottleHighScore, BrokenBottle);
  showScore();
}

void TimerModeManager::showScore() {
  const int best = context().prefs().getInt(SavedKeys::BottleHighScore, 0);
  if (engine::Text* t = BrokenBottleText.get()) t->setText(std::to_string(BrokenBottle));
  if (engine::Text* t = BrokenBottleHighScoreText.get()) t->setText(std::to_string(best));
  if (engine::Text* t = runCount.get()) t->setText(std::to_string(BrokenBottle));
  if (engine::Text* t = runBest.get()) t->setText(std::to_string(best));
  if (engine::GameObject* mark = newBest.get()) {
    // Strictly greater: with 12 at the start, a count of 12 leaves the mark hidden and 13 shows
    // it.
    const bool beaten = BrokenBottle > HighScoreAtRunStart;
    if (mark->activeSelf() != beaten) mark->setActive(beaten);
  }
}

void TimerModeManager::ReplayBtnClick() {
  engine::Context& ctx = context();
  // Count and clock are reset before the load because neither is tied to the scene, and
  // makeLayout() tests the count for 0.
  BrokenBottle = 0;
  LevelClock::TimerNum = kRunSeconds;
  SoundGate::click(ctx);
  // The new run goes on with the saved layout index.
  ctx.loadScene(ctx.activeScene().buildIndex);
}

void TimerModeManager::MenuBtnClick() {
  SoundGate::click(context());
  context().loadScene("MainMenu");
}

void TimerModeManager::resetStatics() {
  TimerLevelNum = 0;
  BrokenBottle = 0;
  HighScoreAtRunStart = 0;
  Instance = {};
}
