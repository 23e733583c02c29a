// The won panel's next-level button along the play order: where the chain jumps to another
// range it takes the world code and the mode of the level it jumps to; elsewhere both stay.
#include "LevelScenario.h"

#include <ostream>

namespace {

using Mode = MyGameManager::Modetype;

struct NextCase {
  int level;
  const char* scene;  // what the button loads
  Mode before;        // the mode while the level is played (never the timed mode)
  const char* world;  // Global::world afterwards ("X": left as it was)
  Mode after;
};
void PrintTo(const NextCase& c, std::ostream* os) { *os << "from level " << c.level; }

struct NextLevelButton : LevelScenario, ::testing::WithParamInterface<NextCase> {};

TEST_P(NextLevelButton, LoadsTheNextLevelAndCrossesWorlds) {
  const NextCase& c = GetParam();
  ctx.registerScene(c.scene, [](engine::Context& cx) { cx.createObject("next"); });
  Global::world = "X";  // a code no world has, so any change shows
  load(smallLevel(c.level));
  frames(1);
  MyGameManager* holder = MyGameManager::Instance(ctx);
  ASSERT_TRUE(holder);
  holder->PlayMode = c.before;
  gm().gameOverPanel->setActive(true);
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "NextLevel"));
  frames(2);
  EXPECT_EQ(ctx.activeScene().name, c.scene);
  EXPECT_EQ(Global::world, c.world);
  EXPECT_EQ(MyGameManager::Instance(ctx)->PlayMode, c.after);
}

INSTANTIATE_TEST_SUITE_P(Chain, NextLevelButton,
                         ::testing::Values(NextCase{5, "LEVEL6", Mode::Snow, "X", Mode::Snow},
                                           NextCase{12, "LEVEL113", Mode::Snow, "N", Mode::Nature},
                                           NextCase{149, "LEVEL150", Mode::Desert, "X", Mode::Desert},
                                           NextCase{150, "LEVEL13", Mode::Nature, "D", Mode::Desert},
                                           NextCase{24, "LEVEL213", Mode::Snow, "D", Mode::Desert},
                                           NextCase{224, "LEVEL25", Mode::Desert, "S", Mode::Snow},
                                           NextCase{35, "LEVEL36", Mode::Nature, "X", Mode::Nature},
                                           NextCase{36, "LEVEL_SELECT_new", Mode::Snow, "X", Mode::Snow}));

}  // namespace
