// The early won panel and its star exceptions, and level files that cannot be used.
#include "LevelScenario.h"

#include "platform/engine/Button.h"
#include "scenes/LevelFile.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace {

// A level with one shot: two balls, one playable and the reserve.
std::string oneShotLevel(int id) { return smallLevel(id, 1, "", 2); }

struct EarlyCase {
  int id;
  int stars;
};
void PrintTo(const EarlyCase& c, std::ostream* os) { *os << "level " << c.id; }
struct EarlyWonPanel : LevelScenario, ::testing::WithParamInterface<EarlyCase> {};

TEST_P(EarlyWonPanel, OpensWhenTheShotEndsWithTheTargetMet) {
  load(oneShotLevel(GetParam().id));
  ASSERT_TRUE(untilReady());
  ASSERT_EQ(gm().birds.size(), 1u);
  throwBall({1.2f, 0.1f});
  // The target is met while the ball flies, but nothing opened the won panel.
  Global::count = 1;
  for (int i = 0; i < 400 && !gm().gameOverPanel->activeSelf(); ++i) frames(1);
  ASSERT_TRUE(gm().gameOverPanel->activeSelf());
  EXPECT_EQ(gm().txt->text(), "Level     Completed !");
  EXPECT_EQ(ctx.prefs().getInt("level" + std::to_string(GetParam().id)), GetParam().stars)
      << "the last ball won: one star, except on the levels that always give three";
  EXPECT_EQ(count("ad", "call", "ShowInterstitial"), 1);
  EXPECT_EQ(ctx.prefs().getInt("Coins", 100), 100) << "no coins on this path";
}

INSTANTIATE_TEST_SUITE_P(Level, EarlyWonPanel,
                         ::testing::Values(EarlyCase{3, 1}, EarlyCase{135, 3}, EarlyCase{213, 3}),
                         [](const auto& info) { return "level" + std::to_string(info.param.id); });

TEST_F(LevelScenario, ABadLevelFileGetsNoSceneAndOneClearError) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vantrelo-levels-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "LEVEL3.json") << smallLevel(3);
  std::string bad = smallLevel(4);
  bad.replace(bad.find("\"size\":[1.2,1.5]"), 16, "\"size\":[1.2,-1]");
  std::ofstream(dir / "LEVEL4.json") << bad;
  std::vector<std::string> problems = LevelScene::registerAll(ctx, dir);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("LEVEL4.json: /planks/0/size"), std::string::npos) << problems[0];
  EXPECT_TRUE(ctx.hasScene("LEVEL3"));
  EXPECT_FALSE(ctx.hasScene("LEVEL4"));
  EXPECT_FALSE(ctx.loadScene("LEVEL4")) << "refused, and the player stays where they are";
  fs::remove_all(dir);
}

TEST_F(LevelScenario, TwoFilesForOneLevelKeepTheFirstAndReportTheSecond) {
  namespace fs = std::filesystem;
  fs::path dir = fs::temp_directory_path() / ("vantrelo-twice-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::ofstream(dir / "LEVEL3.json") << smallLevel(3);
  // Same level id under another name, with a second bottle so the two can be told apart.
  std::ofstream(dir / "copy.json") << smallLevel(3, 1, R"(,"boxes":[{"name":"crate","position":[2,-3],"size":[1,1]}])");
  std::vector<std::string> problems = LevelScene::registerAll(ctx, dir);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("copy.json: /currentLevel: level 3 is already given by"), std::string::npos) << problems[0];
  EXPECT_NE(problems[0].find("LEVEL3.json"), std::string::npos) << problems[0];
  ASSERT_TRUE(ctx.loadSceneNow("LEVEL3"));
  EXPECT_TRUE(ctx.findIncludingInactive("stand"));
  EXPECT_FALSE(ctx.findIncludingInactive("crate")) << "the second file replaced the first";
  fs::remove_all(dir);
}

// A level object named like one of the interface's buttons would take the button's place for
// anything that presses by name; the loader refuses those names, so its list must be complete.
TEST_F(LevelScenario, EveryButtonOfTheLevelInterfaceHasAReservedName) {
  load(smallLevel(3));
  const auto& reserved = LevelFile::interfaceNames();
  std::vector<std::string> found;
  for (engine::Button* b : ctx.findObjectsOfType<engine::Button>(true)) {
    const std::string& name = b->gameObject().name();
    if (name == "Done") continue;  // the tutorial's, claimed with the tutorial on level 1
    found.push_back(name);
    EXPECT_NE(std::find(reserved.begin(), reserved.end(), name), reserved.end())
        << "the button \"" << name << "\" is missing from LevelFile::interfaceNames()";
  }
  EXPECT_GE(found.size(), 10u) << "the level's panels were not built";
}

}  // namespace
