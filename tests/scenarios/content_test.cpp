// Every shipped level stands still until the player throws: nothing counts, nothing opens.
#include "LevelScenario.h"

#include "core/Content.h"
#include "core/Levels.h"

namespace {

struct ShippedLevel : LevelScenario, ::testing::WithParamInterface<int> {};

TEST_P(ShippedLevel, StandsStillUntilTheFirstThrow) {
  std::vector<std::string> problems = LevelScene::registerAll(ctx, contentRoot() / "levels");
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_TRUE(ctx.loadSceneNow("LEVEL" + std::to_string(GetParam())));
  frames(360);
  EXPECT_EQ(Global::count, 0) << "a bottle fell or counted without a throw";
  EXPECT_FALSE(gm().gameOverPanel->activeSelf());
  EXPECT_FALSE(gm().gameFailed->activeSelf());
  for (auto& p : gm().pigs) EXPECT_TRUE(p) << "a bottle shattered on its own";
}

// A throw that goes nowhere costs a ball, never the level: the next ball comes up.
TEST_P(ShippedLevel, AMissCostsOneBallAndTheNextComesUp) {
  std::vector<std::string> problems = LevelScene::registerAll(ctx, contentRoot() / "levels");
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_TRUE(ctx.loadSceneNow("LEVEL" + std::to_string(GetParam())));
  frames(1);
  if (ctx.find("Done")) engine::Button::clickNamed(ctx, "doneSelected");  // level 1 waits for its tutorial
  ASSERT_TRUE(untilReady());
  throwBall({1.2f, 0.1f});  // pulled forward: thrown backwards, away from every bottle
  ASSERT_TRUE(untilReady());
  EXPECT_EQ(gm().currentBirdIndex, 1);
  EXPECT_FALSE(gm().gameFailed->activeSelf());
  EXPECT_NE(GameManager::gameState, GameState::Lost);
}

std::string levelName(const ::testing::TestParamInfo<int>& info) { return "LEVEL" + std::to_string(info.param); }

INSTANTIATE_TEST_SUITE_P(NatureWorld, ShippedLevel, ::testing::Range(1, 13), levelName);
INSTANTIATE_TEST_SUITE_P(DesertWorld, ShippedLevel,
                         ::testing::ValuesIn(Levels::levelsOf(Levels::World::Desert)), levelName);
INSTANTIATE_TEST_SUITE_P(SnowWorld, ShippedLevel, ::testing::ValuesIn(Levels::levelsOf(Levels::World::Snow)),
                         levelName);

// Every level of the desert and snow worlds ships, draws its own world, and says what it is about.
TEST(ShippedWorlds, DesertAndSnowLevelsAllLoadWithTheirWorldAndAnIdea) {
  for (Levels::World w : {Levels::World::Desert, Levels::World::Snow}) {
    for (int id : Levels::levelsOf(w)) {
      std::string error;
      auto level = LevelFile::load(contentRoot() / "levels" / ("LEVEL" + std::to_string(id) + ".json"), error);
      ASSERT_TRUE(level) << error;
      EXPECT_EQ(level->world, w == Levels::World::Desert ? LevelWorld::Desert : LevelWorld::Snow) << id;
      EXPECT_FALSE(level->idea.empty()) << "LEVEL" << id << " has no idea note";
      std::optional<int> next = Levels::nextLevel(id);
      if (next && Levels::worldOf(*next) != Levels::World::Nature) {
        EXPECT_TRUE(std::filesystem::exists(contentRoot() / "levels" / ("LEVEL" + std::to_string(*next) + ".json")))
            << "the level after " << id << " is missing";
      }
    }
  }
}

}  // namespace
