// The level table against the level-id rules as the game states them: every question, for every
// id that is a level and for the ids around them that are not.
#include "core/LevelRules.h"

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <set>

namespace {

using Levels::World;

// One row per level worth naming: the first and last of each range, each level with an
// exception, and the neighbours of the ranges that are not levels.
struct RuleCase {
  // The ids do not follow play order: 113 comes after 12, and 13 only after 150. So a case names
  // its own neighbours instead of deriving them from the id.
  int id;
  World world;
  int shown;                    // number within its world
  std::optional<int> next;      // play order
  std::optional<int> opener;    // whose win opens it
  bool worldEnd;
  World music;
  bool slowVerdict;
  bool longFlight;
  bool fixedStars;
  int retryBand;
  int pageSteps;
  int waterArrows;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the same namespace as
// RuleCase. A failing row then prints as "level 118" instead of a dump of bytes.
void PrintTo(const RuleCase& c, std::ostream* os) { *os << "level " << c.id; }

// Short names keep the table in columns. X has two meanings there: in the world column the id is
// not a level, in the music column the level has no world music, as in the row for 117.
constexpr World N = World::Nature, D = World::Desert, S = World::Snow, X = World::None;
// A typed copy of nullopt, so a cell reading none leaves the optional empty, which differs from a
// 0.
constexpr std::nullopt_t none = std::nullopt;

struct LevelTable : ::testing::TestWithParam<RuleCase> {};

// Each row runs as its own test. The checks are all EXPECT, so one wrong answer does not hide the
// others for the same level.
TEST_P(LevelTable, AnswersEveryQuestionForTheLevel) {
  const RuleCase& c = GetParam();
  // The pointer is only compared, never dereferenced, because the rows for ids such as 37 expect
  // it to be null.
  const LevelRules::Rule* rule = LevelRules::find(c.id);
  EXPECT_EQ(rule != nullptr, c.world != X) << "only the 86 levels have a row";
  EXPECT_EQ(Levels::worldOf(c.id), c.world);
  // Inside a world the number closes the gaps between id ranges: 113 and 213 are both shown as 13,
  // and 25 as 1. An id that is no level comes back unchanged, so 37 gives 37 and -1 gives -1.
  EXPECT_EQ(Levels::numberInWorld(c.id), c.shown);
  // The same expected value is put to both LevelRules and Levels, so the two ways of asking cannot
  // drift apart.
  EXPECT_EQ(LevelRules::next(c.id), c.next);
  EXPECT_EQ(Levels::nextLevel(c.id), c.next);
  // The opener is not simply the reverse of next. Level 13 is played after 150 but opened by 12,
  // and 25 is played after 224 but opened by 24.
  EXPECT_EQ(LevelRules::unlockedBy(c.id), c.opener);
  EXPECT_EQ(LevelRules::isWorldEnd(c.id), c.worldEnd);
  EXPECT_EQ(LevelRules::musicOf(c.id), c.music);
  EXPECT_EQ(LevelRules::hasSlowVerdict(c.id), c.slowVerdict);
  EXPECT_EQ(LevelRules::hasLongFlight(c.id), c.longFlight);
  EXPECT_EQ(LevelRules::hasFixedStars(c.id), c.fixedStars);
  // In the rows the band is 1 up to 120, 2 from 121 to 140 and 3 from 141 to 150. The Desert and
  // Snow rows, and the ids that are no level, expect 4.
  EXPECT_EQ(LevelRules::retryBand(c.id), c.retryBand);
  // The steps go up by one for every six levels of a world: shown numbers 1 to 6 give 0, 7 to 12
  // give 1, 13 to 18 give 2 and 19 to 24 give 3. Nature rows from number 25 on are back at 0.
  EXPECT_EQ(LevelRules::selectionPageSteps(c.id), c.pageSteps);
  EXPECT_EQ(LevelRules::waterHintArrowGroups(c.id), c.waterArrows);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Rules, LevelTable, ::testing::Values(
    //       id  world shown next  opener end    music slow   long   fixed  band page water
    RuleCase{1,   N, 1,  2,    none, false, N, false, false, false, 1, 0, 0},
    RuleCase{6,   N, 6,  7,    5,    false, N, false, false, false, 1, 0, 0},
    RuleCase{7,   N, 7,  8,    6,    false, N, false, false, false, 1, 1, 0},
    RuleCase{9,   N, 9,  10,   8,    false, N, true,  false, false, 1, 1, 0},
    RuleCase{12,  N, 12, 113,  11,   false, N, false, false, false, 1, 1, 0},
    RuleCase{113, N, 13, 114,  12,   false, N, false, false, false, 1, 2, 0},
    RuleCase{116, N, 16, 117,  115,  false, N, true,  false, false, 1, 2, 0},
    RuleCase{117, N, 17, 118,  116,  false, X, false, false, false, 1, 2, 0},
    RuleCase{118, N, 18, 119,  117,  false, N, true,  true,  false, 1, 2, 0},
    RuleCase{119, N, 19, 120,  118,  false, N, false, false, false, 1, 3, 0},
    RuleCase{120, N, 20, 121,  119,  false, N, false, false, false, 1, 3, 0},
    RuleCase{121, N, 21, 122,  120,  false, N, false, false, false, 2, 3, 0},
    RuleCase{122, N, 22, 123,  121,  false, X, false, false, false, 2, 3, 0},
    RuleCase{124, N, 24, 125,  123,  false, N, false, false, false, 2, 3, 0},
    RuleCase{125, N, 25, 126,  124,  false, N, false, false, false, 2, 0, 0},
    RuleCase{135, N, 35, 136,  134,  false, N, false, false, true,  2, 0, 0},
    RuleCase{140, N, 40, 141,  139,  false, N, false, false, false, 2, 0, 0},
    RuleCase{141, N, 41, 142,  140,  false, N, false, false, false, 3, 0, 0},
    RuleCase{150, N, 50, 13,   149,  true,  N, false, false, false, 3, 0, 0},
    RuleCase{13,  D, 1,  14,   12,   false, D, false, false, false, 4, 0, 0},
    RuleCase{19,  D, 7,  20,   18,   false, D, false, false, false, 4, 1, 0},
    RuleCase{24,  D, 12, 213,  23,   false, D, false, false, false, 4, 1, 0},
    RuleCase{213, D, 13, 214,  24,   false, D, false, false, true,  4, 2, 0},
    RuleCase{218, D, 18, 219,  217,  false, D, false, false, false, 4, 2, 0},
    RuleCase{219, D, 19, 220,  218,  false, D, false, false, false, 4, 3, 0},
    RuleCase{222, D, 22, 223,  221,  false, X, false, false, false, 4, 3, 0},
    RuleCase{223, D, 23, 224,  222,  false, D, true,  true,  false, 4, 3, 0},
    RuleCase{224, D, 24, 25,   223,  true,  D, false, false, false, 4, 3, 0},
    RuleCase{25,  S, 1,  26,   24,   false, S, false, false, false, 4, 0, 1},
    RuleCase{27,  S, 3,  28,   26,   false, S, false, false, false, 4, 0, 2},
    RuleCase{28,  S, 4,  29,   27,   false, S, false, false, false, 4, 0, 1},
    RuleCase{31,  S, 7,  32,   30,   false, S, false, false, false, 4, 1, 0},
    RuleCase{36,  S, 12, none, 35,   true,  S, false, false, false, 4, 1, 0},
    // Not levels: the numbers between and around the ranges.
    RuleCase{0,   X, 0,   none, none, false, X, false, false, false, 4, 0, 0},
    RuleCase{37,  X, 37,  none, none, false, X, false, false, false, 4, 0, 0},
    RuleCase{112, X, 112, none, none, false, X, false, false, false, 4, 0, 0},
    RuleCase{151, X, 151, none, none, false, X, false, false, false, 4, 0, 0},
    RuleCase{212, X, 212, none, none, false, X, false, false, false, 4, 0, 0},
    RuleCase{225, X, 225, none, none, false, X, false, false, false, 4, 0, 0},
    RuleCase{-1,  X, -1,  none, none, false, X, false, false, false, 4, 0, 0}));
// clang-format on

// The rows above name a few levels; these hold across every id, so a rule that leaks to a level
// nobody named is caught too.
std::set<int> idsWhere(bool (*question)(int)) {
  // The question is a plain function pointer, so the callers below may pass a function or a lambda
  // without captures; one with captures would not compile.
  std::set<int> out;
  // The range starts below zero and ends well past 224, the highest level id, so wrong answers on
  // either side of the table show up too.
  for (int id = -5; id <= 400; ++id)
    if (question(id)) out.insert(id);
  return out;
}

// Whole sets are compared, so a level that lost its exception fails just as one that gained it.
TEST(LevelTableEverywhere, TheExceptionsAreExactlyTheNamedLevels) {
  EXPECT_EQ(idsWhere(LevelRules::isWorldEnd), (std::set<int>{36, 150, 224}));
  EXPECT_EQ(idsWhere(LevelRules::hasTutorial), (std::set<int>{1}));
  EXPECT_EQ(idsWhere(LevelRules::hasSlowVerdict), (std::set<int>{9, 116, 118, 223}));
  EXPECT_EQ(idsWhere(LevelRules::hasLongFlight), (std::set<int>{118, 223}));
  EXPECT_EQ(idsWhere(LevelRules::hasFixedStars), (std::set<int>{135, 213}));
  // isLevel has to be asked first: musicOf also answers None for ids that are no level, which
  // would otherwise fill the set.
  EXPECT_EQ(idsWhere([](int id) { return Levels::isLevel(id) && LevelRules::musicOf(id) == World::None; }),
            (std::set<int>{117, 122, 222}));
  // This pins only which levels have arrows. How many each has is held by the rows above: one for
  // 25 and 28, two for 27.
  EXPECT_EQ(idsWhere([](int id) { return LevelRules::waterHintArrowGroups(id) != 0; }), (std::set<int>{25, 27, 28}));
}

TEST(LevelTableEverywhere, EveryLevelPlaysItsWorldsMusicUnlessExcepted) {
  for (const LevelRules::Rule& r : LevelRules::all()) {
    // Levels with no music are skipped here because the test above already fixes which ones they
    // are.
    if (r.music != World::None) {
      EXPECT_EQ(r.music, r.world) << "level " << r.id;
    }
  }
}

TEST(LevelTableEverywhere, PlayOrderRunsThroughAllEightySixLevelsOnce) {
  // Follow the chain from level 1: it must visit every level exactly once and stop after 36.
  std::set<int> seen;
  // The optional is also the end mark: next() gives an empty one after level 36, which stops the
  // loop.
  std::optional<int> at = 1;
  int steps = 0;
  // The limit matters if the chain ever turns back on itself: the test then fails on the repeated
  // level instead of running forever.
  while (at && steps++ < 1000) {
    EXPECT_TRUE(seen.insert(*at).second) << "level " << *at << " comes twice";
    at = LevelRules::next(*at);
  }
  EXPECT_EQ(seen.size(), 86u);
  EXPECT_EQ(LevelRules::all().back().id, 36);
  const std::set<int> fromTable = [] {
    std::set<int> ids;
    for (const LevelRules::Rule& r : LevelRules::all()) ids.insert(r.id);
    return ids;
  }();
  // The count alone would accept a chain that swaps a level for an id without a row, so the ids
  // themselves are compared as well.
  EXPECT_EQ(seen, fromTable);
}

TEST(LevelTableEverywhere, EachWorldIsNumberedOneToItsSizeInPlayOrder) {
  for (World w : {World::Nature, World::Desert, World::Snow}) {
    // Counting restarts for each world. For Desert, 13 to 24 must give 1 to 12 and 213 to 224 must
    // carry on with 13 to 24.
    int expected = 0;
    for (int id : Levels::levelsOf(w)) EXPECT_EQ(Levels::numberInWorld(id), ++expected) << "level " << id;
  }
  // The loop above would pass on an empty list, so the sizes are checked on their own.
  EXPECT_EQ(Levels::levelsOf(World::Nature).size(), 50u);
  EXPECT_EQ(Levels::levelsOf(World::Desert).size(), 24u);
  EXPECT_EQ(Levels::levelsOf(World::Snow).size(), 12u);
}

TEST(LevelTableEverywhere, EveryLevelButTheFirstOpensWithTheWinOfAnotherLevel) {
  for (const LevelRules::Rule& r : LevelRules::all()) {
    // Level 1 is the start of the game and has no opener.
    if (r.id == 1) continue;
    // ASSERT rather than EXPECT, because the next check dereferences the optional.
    ASSERT_TRUE(r.unlockedBy) << "level " << r.id;
    EXPECT_TRUE(Levels::isLevel(*r.unlockedBy)) << "level " << r.id << " would never open";
  }
}

}  // namespace
