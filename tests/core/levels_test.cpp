// Level numbering, saved progress rules and the process-wide state.
#include <gtest/gtest.h>

#include "core/Global.h"
#include "core/Levels.h"
#include "core/SavedKeys.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"

namespace {

// A smaller row than a full rule: the world, the number shown and the base for retries, asked
// through Levels alone.
struct IdCase {
  int id;
  Levels::World world;
  int shown;
  int retryBase;
};
void PrintTo(const IdCase& c, std::ostream* os) { *os << "level " << c.id; }
struct LevelIds : ::testing::TestWithParam<IdCase> {};

// The base is 3 for Nature levels up to shown number 40 and 2 from 41 on. The other worlds and ids
// that are no level also expect 2, so 140 and 141 mark the one place where it changes.
TEST_P(LevelIds, MapToWorldNumberAndRetryBand) {
  const IdCase& c = GetParam();
  EXPECT_EQ(Levels::worldOf(c.id), c.world);
  EXPECT_EQ(Levels::numberInWorld(c.id), c.shown);
  EXPECT_EQ(Levels::retryBase(c.id), c.retryBase);
}

using W = Levels::World;
// The rows sit on both sides of each jump in the ids, such as 12 and 113 or 24 and 213, where a
// wrong range limit would show first. The last four are the ids just outside a range.
INSTANTIATE_TEST_SUITE_P(Core, LevelIds,
                         ::testing::Values(IdCase{1, W::Nature, 1, 3}, IdCase{12, W::Nature, 12, 3},
                                           IdCase{113, W::Nature, 13, 3}, IdCase{120, W::Nature, 20, 3},
                                           IdCase{121, W::Nature, 21, 3}, IdCase{140, W::Nature, 40, 3},
                                           IdCase{141, W::Nature, 41, 2}, IdCase{150, W::Nature, 50, 2},
                                           IdCase{13, W::Desert, 1, 2}, IdCase{24, W::Desert, 12, 2},
                                           IdCase{213, W::Desert, 13, 2}, IdCase{224, W::Desert, 24, 2},
                                           IdCase{25, W::Snow, 1, 2}, IdCase{36, W::Snow, 12, 2},
                                           IdCase{37, W::None, 37, 2}, IdCase{112, W::None, 112, 2},
                                           IdCase{151, W::None, 151, 2}, IdCase{212, W::None, 212, 2}));

TEST(Levels, EightySixLevelsInPlayOrder) {
  const auto& order = Levels::playOrder();
  ASSERT_EQ(order.size(), 86u);
  EXPECT_EQ(Levels::levelsOf(W::Nature).size(), 50u);
  EXPECT_EQ(Levels::levelsOf(W::Desert).size(), 24u);
  EXPECT_EQ(Levels::levelsOf(W::Snow).size(), 12u);
  // The first four pairs are the places where the next level is not id + 1: two inside a world (12
  // to 113, 24 to 213) and two from one world to the next (150 to 13, 224 to 25). The last two
  // pairs are ordinary steps.
  const std::pair<int, int> chain[] = {{12, 113}, {150, 13}, {24, 213}, {224, 25}, {1, 2}, {35, 36}};
  for (auto [from, to] : chain) EXPECT_EQ(Levels::nextLevel(from), to) << from;
  // The end of the game and an id that is no level give the same empty answer, so a caller cannot
  // tell them apart by it.
  EXPECT_FALSE(Levels::nextLevel(36));
  EXPECT_FALSE(Levels::nextLevel(99));
}

// The two strings differ only in case, yet one names a scene and the other a saved value, so they
// cannot be swapped.
TEST(Levels, SceneNamesAndStarKeysDifferInCase) {
  EXPECT_EQ(Levels::sceneName(113), "LEVEL113");
  EXPECT_EQ(Levels::starKey(113), "level113");
  EXPECT_EQ(Levels::idFromSceneName("LEVEL7"), 7);
  // Only the exact form is read back. A leading zero, trailing text, the lower-case star key and a
  // well-formed name with no level behind it, like LEVEL99, must all give nothing.
  for (const char* bad : {"LEVEL", "LEVEL07", "LEVEL99", "level7", "LEVEL7a", "MainMenu", "LEVEL_SELECT_new"})
    EXPECT_FALSE(Levels::idFromSceneName(bad)) << bad;
}

// The order of the members matters: log is built on trace, and prefs on both. GoogleTest makes a
// new fixture for each test.
struct Progress : ::testing::Test {
  engine::Trace trace;
  engine::Log log{trace};
  engine::PrefStore prefs{trace, log};
  // Spreads a total over the world from its first level, three stars at a time. 79 in Nature fills
  // 26 levels with three and gives the 27th one. A total above three per level is cut off without
  // notice, at 150 for Nature.
  void stars(W w, int total) {
    for (int id : Levels::levelsOf(w)) {
      int s = std::min(3, total);
      // Leaves the remaining levels without a saved value instead of writing zeros.
      if (s <= 0) break;
      prefs.setInt(Levels::starKey(id), s);
      total -= s;
    }
  }
};

// Nothing is saved yet, so each read shows its fallback: 0 when none is passed, otherwise the one
// the caller gives.
TEST_F(Progress, FreshInstallation) {
  EXPECT_EQ(prefs.getInt(SavedKeys::SOUND), 0);
  EXPECT_EQ(prefs.getInt(SavedKeys::Music, 1), 1);
  EXPECT_EQ(prefs.getInt(SavedKeys::Coins, SavedKeys::kCoinsDefault), 100);
  EXPECT_TRUE(SavedKeys::isLevelUnlocked(prefs, 1));
  EXPECT_FALSE(SavedKeys::isLevelUnlocked(prefs, 2));
  EXPECT_FALSE(SavedKeys::isDesserUnlock(prefs));
  EXPECT_FALSE(SavedKeys::isSnowUnlock(prefs));
}

TEST_F(Progress, WorldsOpenAtEightyAndFortyStars) {
  stars(W::Nature, 79);
  EXPECT_EQ(SavedKeys::getNatureStars(prefs), 79);
  EXPECT_FALSE(SavedKeys::isDesserUnlock(prefs));
  // stars() stopped at the 27th level, so 150 has no stars yet and this adds exactly the 80th.
  // Level 224 plays the same part below, where 39 stars fill only the first 13 Desert levels.
  prefs.setInt(Levels::starKey(150), 1);
  EXPECT_TRUE(SavedKeys::isDesserUnlock(prefs));
  stars(W::Desert, 39);
  EXPECT_FALSE(SavedKeys::isSnowUnlock(prefs));
  prefs.setInt(Levels::starKey(224), 1);
  EXPECT_TRUE(SavedKeys::isSnowUnlock(prefs));
}

// The 2 comes after the 3 on purpose: a save that simply wrote the latest result would pass the
// first two steps and fail here.
TEST_F(Progress, BestStarsNeverDrop) {
  SavedKeys::saveBestStars(prefs, 5, 1);
  EXPECT_EQ(prefs.getInt("level5"), 1);
  SavedKeys::saveBestStars(prefs, 5, 3);
  SavedKeys::saveBestStars(prefs, 5, 2);
  EXPECT_EQ(prefs.getInt("level5"), 3);
}

// One win can open two levels: 12 opens both 113 and 13, and 24 opens both 213 and 25. Level 13
// counts as open with a single star saved, so the 80 stars for its world are not part of this
// answer. 114 stays shut because its opener, 113, has no star.
TEST_F(Progress, WinningOpensTheNextLevels) {
  prefs.setInt("level12", 1);
  EXPECT_TRUE(SavedKeys::isLevelUnlocked(prefs, 113));
  EXPECT_TRUE(SavedKeys::isLevelUnlocked(prefs, 13));
  prefs.setInt("level24", 2);
  EXPECT_TRUE(SavedKeys::isLevelUnlocked(prefs, 213));
  EXPECT_TRUE(SavedKeys::isLevelUnlocked(prefs, 25));
  EXPECT_FALSE(SavedKeys::isLevelUnlocked(prefs, 114));
}

// Both saved levels have a number right after them that is no level. A rule that only looked at id
// - 1 would open 37 and 151.
TEST_F(Progress, NumbersThatAreNotLevelsNeverOpen) {
  prefs.setInt("level36", 3);
  prefs.setInt("level150", 3);
  EXPECT_FALSE(SavedKeys::isLevelUnlocked(prefs, 37)) << "the last level opens nothing after it";
  EXPECT_FALSE(SavedKeys::isLevelUnlocked(prefs, 151));
  EXPECT_FALSE(SavedKeys::isLevelUnlocked(prefs, 0));
}

// The counter runs from 1 to 82 and goes back to 1, not 0.
TEST_F(Progress, TimedLayoutCounterWrapsAfterTheLast) {
  prefs.setInt(SavedKeys::TimerLevelNum, 81);
  SavedKeys::advanceTimerLevel(prefs);
  EXPECT_EQ(prefs.getInt(SavedKeys::TimerLevelNum), 82);
  SavedKeys::advanceTimerLevel(prefs);
  EXPECT_EQ(prefs.getInt(SavedKeys::TimerLevelNum), 1);
}

// exitLevel is the value to watch: it starts at 1, so clearing everything to zero would be wrong.
// One call also restores the scene name kept in GameScript.
TEST(GlobalState, ResetRestoresAFreshProcess) {
  Global::count = 4;
  Global::world = "D";
  Global::exitLevel = 9;
  GameScript::sceneName = "LEVEL3";
  Global::reset();
  EXPECT_EQ(Global::count, 0);
  EXPECT_EQ(Global::world, "N");
  EXPECT_EQ(Global::exitLevel, 1);
  EXPECT_EQ(GameScript::sceneName, "LEVEL_SELECT_new");
  EXPECT_EQ(Global::toJson()["world"], "N");
}

}  // namespace

namespace {

// The amount is signed: a negative one spends.
struct CoinCase {
  const char* name;
  std::optional<int> before;  // none: a fresh installation (the default balance)
  int amount;
  int after;
};
void PrintTo(const CoinCase& c, std::ostream* os) { *os << c.name; }
struct Coins : ::testing::TestWithParam<CoinCase> {};

TEST_P(Coins, AddWithoutWrapping) {
  engine::Trace trace;
  engine::Log log{trace};
  engine::PrefStore prefs{trace, log};
  // The key is written only when the case has a balance. Without it addCoins must start from the
  // default, so 100 + 30 gives 130 and not 30.
  if (GetParam().before) prefs.setInt(SavedKeys::Coins, *GetParam().before);
  SavedKeys::addCoins(prefs, GetParam().amount);
  EXPECT_EQ(prefs.getInt(SavedKeys::Coins), GetParam().after);
}

// The sum must stop at the limits of int: 2147483640 + 30 would pass 2147483647, so it stays
// there. The lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int
// literal. The names become test names, so they may hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Balance, Coins,
                         ::testing::Values(CoinCase{"FreshGetsTheDefaultPlus", {}, 30, 130},
                                           CoinCase{"Adds", 250, 10, 260},
                                           CoinCase{"Spends", 250, -100, 150},
                                           CoinCase{"TopStays", 2147483647, 30, 2147483647},
                                           CoinCase{"NearTheTopStops", 2147483640, 30, 2147483647},
                                           CoinCase{"BottomStays", -2147483647 - 1, -1, -2147483647 - 1}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
