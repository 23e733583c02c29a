// What a level reports to analytics: the level and the world being played, and the replay
// counter, as they stand when the player starts, leaves or puts the game in the background.
#include "LevelScenario.h"

#include <ostream>

namespace {

struct ReportCase {
  int level;
  const char* world;
  int retryBase;     // the level's replay-counter band
  bool leaveByPopup;  // leave through the exit popup's Yes; otherwise the back key over a panel
};
void PrintTo(const ReportCase& c, std::ostream* os) {
  *os << "level " << c.level << (c.leaveByPopup ? " left by the popup" : " left by the back key");
}

struct LevelReports : LevelScenario, ::testing::WithParamInterface<ReportCase> {
  nlohmann::ordered_json event(const std::string& name) {
    for (auto& l : ctx.trace().linesOf("analytics"))
      if (l["name"] == name) return l["params"];
    return nullptr;
  }
};

TEST_P(LevelReports, CarryTheLevelWorldAndReplayCounter) {
  const ReportCase& c = GetParam();
  ctx.registerScene("LEVEL_SELECT_new", [](engine::Context&) {});
  Global::world = c.world;
  const std::string w = c.world, id = std::to_string(c.level);
  load(smallLevel(c.level));
  frames(2);
  EXPECT_EQ(event(w + " 2 "), (nlohmann::ordered_json{{"LEVEL", c.level}}));

  ctx.setApplicationPaused(true);
  frames(1);
  ctx.setApplicationPaused(false);
  EXPECT_EQ(event(id + "_DeviceHome"), (nlohmann::ordered_json{{"DeviceHome", c.retryBase}}));
  EXPECT_EQ(event(w + "_DeviceHome_0"), nullptr) << "the ball a player leaves on is only asked of level 1";

  engine::InputEvent back;
  back.kind = engine::InputEvent::Kind::Back;
  if (c.leaveByPopup) {
    ctx.input().queueEvent(back);  // the exit popup opens over the level
    frames(1);
    ASSERT_TRUE(engine::Button::clickNamed(ctx, "PlayExitYesClick"));
  } else {
    gm().pauseBtn->setActive(false);  // as when a panel is up
    ctx.input().queueEvent(back);
  }
  frames(1);
  EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
  EXPECT_EQ(event(w + "_HomeButton"), (nlohmann::ordered_json{{"HomeLevel", c.level}}));
}

INSTANTIATE_TEST_SUITE_P(Worlds, LevelReports,
                         ::testing::Values(ReportCase{5, "N", 3, false}, ReportCase{213, "D", 2, true},
                                           ReportCase{121, "N", 3, true}, ReportCase{25, "S", 2, false}));

}  // namespace
