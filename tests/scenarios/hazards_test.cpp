// Hazards a player must be able to see and that act on what they reach: the turning spinner and
// the removal zone, each in a small level.
#include "LevelScenario.h"

#include "platform/engine/SpriteRenderer.h"

namespace {

// The small level's bottle stands on a post at x 4, its top at y -1.4.
TEST_F(LevelScenario, ASpinnerStrikesTheBottleItsArmsReach) {
  // The cross hangs over the bottle: its arms (1 unit long) sweep down to y -1.5.
  load(smallLevel(3, 1, R"(,"props":[{"name":"mill","kind":"spinner","position":[4.0,-0.5],"speed":-200}])"));
  frames(60 * 6);
  EXPECT_EQ(Global::count, 1) << "the spinner's arm knocked the bottle off its post and onto the ground";
}

TEST_F(LevelScenario, ASpinnerOutOfReachLeavesTheBottleStanding) {
  load(smallLevel(3, 1, R"(,"props":[{"name":"mill","kind":"spinner","position":[4.0,1.0],"speed":-200}])"));
  frames(60 * 6);
  EXPECT_EQ(Global::count, 0);
}

struct ZoneLook {
  const char* world;
};
void PrintTo(const ZoneLook& z, std::ostream* os) { *os << z.world; }
struct RemovalZoneLook : LevelScenario, ::testing::WithParamInterface<ZoneLook> {};

TEST_P(RemovalZoneLook, IsDrawnOverTheWholeZone) {
  std::string json = smallLevel(3, 1, R"(,"props":[{"name":"pit","kind":"removalZone","position":[0,-4],"size":[2.4,1.2]}])");
  json.insert(json.find("\"camera\""), std::string("\"world\":\"") + GetParam().world + "\",");
  load(json);
  engine::GameObject* pit = ctx.findIncludingInactive("pit");
  ASSERT_TRUE(pit);
  auto* look = pit->getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(look) << "a removal zone nobody can see takes bottles for no visible reason";
  ASSERT_TRUE(look->sprite);
  ASSERT_TRUE(look->size);
  EXPECT_FLOAT_EQ(look->size->x, 2.4f);
  EXPECT_FLOAT_EQ(look->size->y, 1.2f);
}

INSTANTIATE_TEST_SUITE_P(Worlds, RemovalZoneLook,
                         ::testing::Values(ZoneLook{"nature"}, ZoneLook{"desert"}, ZoneLook{"snow"}),
                         [](const auto& info) { return std::string(info.param.world); });

}  // namespace
