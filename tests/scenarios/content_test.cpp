// Every shipped level stands still until the player throws: nothing counts, nothing opens.
#include "LevelScenario.h"

#include "core/Content.h"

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

INSTANTIATE_TEST_SUITE_P(NatureWorld, ShippedLevel, ::testing::Range(1, 13),
                         [](const auto& info) { return "LEVEL" + std::to_string(info.param); });

}  // namespace
