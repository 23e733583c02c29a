// The one reset of the process-wide state: what registers with it comes back to a fresh
// process's values, and a group cannot register twice under one name.
#include "core/ProcessState.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/Global.h"
#include "core/LevelClock.h"

namespace {

TEST(ProcessState, ResetBringsBackWhatAFreshProcessHolds) {
  Global::world = "S";
  Global::currentLevel = 224;
  Global::tutorialDisplaye = true;
  GameScript::sceneName = "LEVEL224";
  LevelClock::TimerNum = 12.5f;
  resetProcessState();
  EXPECT_EQ(Global::world, "N");
  EXPECT_EQ(Global::currentLevel, 0);
  EXPECT_FALSE(Global::tutorialDisplaye);
  EXPECT_EQ(GameScript::sceneName, "LEVEL_SELECT_new");
  EXPECT_EQ(LevelClock::TimerNum, 0.0f);
}

TEST(ProcessState, EachGroupRegistersOnceByName) {
  const auto names = ProcessState::names();
  EXPECT_NE(std::find(names.begin(), names.end(), "Global"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "LevelClock"), names.end());
  EXPECT_THROW(ProcessState::Registration("Global", [] {}), std::logic_error);
}

}  // namespace
