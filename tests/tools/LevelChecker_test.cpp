// The level checker: its verdicts on small layouts, the stored plans of every shipped level
// (each must still win, under several seeds), the plan file's errors, and --autoplay following
// a stored plan.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "app/LevelPlan.h"
#include "app/RunGame.h"
#include "core/Content.h"
#include "core/Levels.h"
#include "scenarios/LevelScenario.h"
#include "tools/LevelChecker.h"

namespace {

using tools::LevelChecker;

// A few aims are enough for the small layouts, and keep the suite quick.
LevelChecker::Settings quickSettings() {
  LevelChecker::Settings s;
  s.seeds = {1, 2};
  s.jobs = 4;
  for (float angle : {0.0f, 10.0f, 20.0f, 30.0f, 45.0f})
    for (float pull : {1.25f, 1.5f}) s.firstCandidates.push_back({angle, pull});
  s.laterCandidates = s.firstCandidates;
  s.beam = 2;
  return s;
}

fs::path tempFolder(const std::string& name) {
  fs::path dir = fs::temp_directory_path() / ("vantrelo-check-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

void write(const fs::path& file, const std::string& text) { std::ofstream(file) << text; }

struct VerdictCase {
  std::string name;
  std::string extra;      // spliced into the small level
  std::string bottleAt;   // where its bottle stands instead of on the stand, or empty
  bool withNextLevel;     // LEVEL6.json beside LEVEL5.json
  std::string rejection;  // a part of the expected rejection; empty: proven
};
void PrintTo(const VerdictCase& c, std::ostream* os) { *os << c.name; }

struct CheckerVerdict : ::testing::TestWithParam<VerdictCase> {};

TEST_P(CheckerVerdict, OnASmallLayout) {
  const VerdictCase& c = GetParam();
  fs::path dir = tempFolder(c.name);
  std::string json = smallLevel(5, 1, c.extra);
  if (!c.bottleAt.empty()) {
    const std::string stand = "\"position\":[4,-1.95]";
    ASSERT_NE(json.find(stand), std::string::npos);
    json.replace(json.find(stand), stand.size(), "\"position\":" + c.bottleAt);
  }
  write(dir / "LEVEL5.json", json);
  if (c.withNextLevel) write(dir / "LEVEL6.json", smallLevel(6));
  LevelChecker checker(quickSettings());
  LevelChecker::Report r = checker.check(dir / "LEVEL5.json");
  EXPECT_EQ(r.scene, "LEVEL5");
  EXPECT_EQ(r.balls, 3) << "four balls, the last one the reserve";
  if (c.rejection.empty()) {
    EXPECT_TRUE(r.accepted()) << tools::describe(r);
    EXPECT_TRUE(r.winnable);
    EXPECT_EQ(r.fewestBalls, 1);
    EXPECT_TRUE(r.threeStars);
    EXPECT_EQ(r.plan.size(), 1u);
    EXPECT_GT(r.luckIndex, 0.0);
    EXPECT_LE(r.luckIndex, 1.0);
    // The plan found is a real win when played again.
    std::string error;
    auto level = LevelFile::load(dir / "LEVEL5.json", error);
    ASSERT_TRUE(level) << error;
    EXPECT_TRUE(checker.replay(*level, r.plan, 3).won);
  } else {
    ASSERT_FALSE(r.accepted());
    bool found = false;
    for (const auto& why : r.rejections) found = found || why.find(c.rejection) != std::string::npos;
    EXPECT_TRUE(found) << tools::describe(r);
  }
  fs::remove_all(dir);
}

// The wall is far too tall to lob over; the grounded bottle counts as down at once; the loose
// plank hangs in the air and drops as the level starts; a pendulum swings from the first frame by
// design, so it is not a piece that moves by itself.
INSTANTIATE_TEST_SUITE_P(
    Layouts, CheckerVerdict,
    ::testing::Values(VerdictCase{"Winnable", "", "", true, ""},
                      VerdictCase{"Unwinnable", R"(,"walls":[{"name":"wall","position":[0,10],"size":[1,40]}])", "",
                                  true, "it cannot be won: no plan of up to 3 throws wins it"},
                      VerdictCase{"WonWithoutAThrow", "", "[12,-3.45]", true, "it is won without a throw"},
                      VerdictCase{"PiecesMoveByThemselves",
                                  R"(,"boxes":[{"name":"loose","position":[1,3],"size":[0.8,0.8]}])", "", true,
                                  "its pieces move by themselves: loose moves"},
                      VerdictCase{"NextLevelMissing", "", "", false, "its next level LEVEL6 does not exist"},
                      VerdictCase{"SwingingPendulumBesideIt",
                                  R"(,"props":[{"name":"swing","kind":"pendulum","position":[8,0.5],"size":[0.3,3],)"
                                  R"("hinge":[0,1.5],"leftPushRange":-0.3,"rightPushRange":0.3,"velocityThreshold":90}])",
                                  "", true, ""}),
    [](const auto& info) { return info.param.name; });

// ---------------------------------------------------------------- the shipped levels' plans

std::vector<std::string> shippedLevels() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(contentRoot() / "levels"))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

struct StoredPlan : ::testing::TestWithParam<std::string> {};

// The seeds the stored plans are replayed under; the sanitizer build, which looks for memory
// faults rather than luck, plays the first only.
#ifdef VANTRELO_SANITIZED
constexpr unsigned kReplaySeeds[] = {1u};
#else
constexpr unsigned kReplaySeeds[] = {1u, 2u, 5u};
#endif

// A change to the game or to a layout that breaks a level fails here at once. Shattered pieces
// must not hang on the seed, so every plan is played under several.
TEST_P(StoredPlan, StillWinsUnderEverySeed) {
  const fs::path layout = contentRoot() / "levels" / (GetParam() + ".json");
  std::string error;
  auto level = LevelFile::load(layout, error);
  ASSERT_TRUE(level) << error;
  auto plan = app::LevelPlan::load(app::LevelPlan::pathFor(layout), error);
  ASSERT_TRUE(plan) << error << " (scripts/check-levels writes it)";
  EXPECT_EQ(plan->level, GetParam());
  LevelChecker checker(quickSettings());
  for (unsigned seed : kReplaySeeds) {
    LevelChecker::Outcome o = checker.replay(*level, plan->throws, seed);
    EXPECT_TRUE(o.won) << "seed " << seed << ": " << o.bottlesDown << " bottles down after " << o.throws << " throws";
    EXPECT_EQ(o.throws, static_cast<int>(plan->throws.size())) << "seed " << seed;
  }
}

INSTANTIATE_TEST_SUITE_P(Content, StoredPlan, ::testing::ValuesIn(shippedLevels()),
                         [](const auto& info) { return info.param; });

// The timed run's layouts, proven the same way; their plans name the level scene the checker
// builds them as.
std::vector<std::string> shippedTimedLayouts() {
  std::vector<std::string> out;
  for (const auto& e : fs::directory_iterator(contentRoot() / "timed"))
    if (e.path().extension() == ".json") out.push_back(e.path().stem().string());
  std::sort(out.begin(), out.end());
  return out;
}

struct StoredTimedPlan : ::testing::TestWithParam<std::string> {};

TEST_P(StoredTimedPlan, StillWinsUnderEverySeed) {
  const fs::path layout = contentRoot() / "timed" / (GetParam() + ".json");
  std::string error;
  auto level = LevelFile::load(layout, error);
  ASSERT_TRUE(level) << error;
  auto plan = app::LevelPlan::load(app::LevelPlan::pathFor(layout), error);
  ASSERT_TRUE(plan) << error << " (scripts/check-levels writes it)";
  EXPECT_EQ(plan->level, Levels::sceneName(level->currentLevel));
  LevelChecker checker(quickSettings());
  for (unsigned seed : kReplaySeeds) {
    LevelChecker::Outcome o = checker.replay(*level, plan->throws, seed);
    EXPECT_TRUE(o.won) << "seed " << seed << ": " << o.bottlesDown << " bottles down after " << o.throws << " throws";
  }
}

INSTANTIATE_TEST_SUITE_P(Timed, StoredTimedPlan, ::testing::ValuesIn(shippedTimedLayouts()),
                         [](const auto& info) { return info.param; });

// ---------------------------------------------------------------- plan files

struct PlanErrorCase {
  std::string name;
  std::string text;
  std::string error;  // what follows the file name
};
void PrintTo(const PlanErrorCase& c, std::ostream* os) { *os << c.name; }

struct PlanFileError : ::testing::TestWithParam<PlanErrorCase> {};

TEST_P(PlanFileError, NamesPathAndProblem) {
  std::string error;
  EXPECT_FALSE(app::LevelPlan::parse(GetParam().text, "LEVEL5.plan", error));
  EXPECT_EQ(error, "LEVEL5.plan: " + GetParam().error);
}

#define PLAN(throws) R"({"formatVersion":1,"level":"LEVEL5","throws":)" throws "}"
INSTANTIATE_TEST_SUITE_P(
    Rows, PlanFileError,
    ::testing::Values(
        PlanErrorCase{"NotJson", "{\"formatVersion\":", "$: not JSON (line 1, column 18)"},
        PlanErrorCase{"NotAnObject", "[1]", "$: must be an object"},
        PlanErrorCase{"NoVersion", R"({"level":"LEVEL5","throws":[]})", "$.formatVersion: missing"},
        PlanErrorCase{"OtherVersion", R"({"formatVersion":2,"level":"LEVEL5","throws":[]})",
                      "$.formatVersion: must be 1"},
        PlanErrorCase{"UnknownField", R"({"formatVersion":1,"levle":"LEVEL5"})", "$.levle: unknown field"},
        PlanErrorCase{"NoLevel", R"({"formatVersion":1,"throws":[]})", "$.level: missing"},
        PlanErrorCase{"NoThrows", PLAN("[]"), "$.throws: must be a list of 1 to 16 throws"},
        PlanErrorCase{"ThrowNotObject", PLAN("[3]"), "$.throws[0]: must be an object with \"angle\" and \"pull\""},
        PlanErrorCase{"NoPull", PLAN(R"([{"angle":10,"pull":1.2},{"angle":10}])"), "$.throws[1].pull: missing"},
        PlanErrorCase{"AngleOutOfRange", PLAN(R"([{"angle":95,"pull":1.2}])"),
                      "$.throws[0].angle: must be a number from -90 to 90"},
        PlanErrorCase{"PullAsText", PLAN(R"([{"angle":5,"pull":"far"}])"),
                      "$.throws[0].pull: must be a number from 0.1 to 3"},
        PlanErrorCase{"ExtraThrowField", PLAN(R"([{"angle":5,"pull":1,"spin":2}])"),
                      "$.throws[0].spin: unknown field"}),
    [](const auto& info) { return info.param.name; });
#undef PLAN

TEST(PlanFile, SavedPlanLoadsBackAndSitsBesideItsLayout) {
  fs::path dir = tempFolder("plan");
  EXPECT_EQ(app::LevelPlan::pathFor(dir / "LEVEL7.json"), dir / "LEVEL7.plan");
  app::LevelPlan plan{"LEVEL7", {{12.5f, 1.35f}, {-2.5f, 1.5f}}};
  std::string error;
  ASSERT_TRUE(plan.save(dir / "LEVEL7.plan", error)) << error;
  auto back = app::LevelPlan::load(dir / "LEVEL7.plan", error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(back->level, "LEVEL7");
  ASSERT_EQ(back->throws.size(), 2u);
  EXPECT_FLOAT_EQ(back->throws[0].angle, 12.5f);
  EXPECT_FLOAT_EQ(back->throws[1].distance, 1.5f);
  EXPECT_FALSE(app::LevelPlan::load(dir / "missing.plan", error));
  EXPECT_EQ(error, (dir / "missing.plan").string() + ": $: cannot be read");
  fs::remove_all(dir);
}

// ---------------------------------------------------------------- autoplay by plan

std::vector<std::string> autoplayLog(const std::string& scene, const std::string& seed, bool& won) {
  fs::path dir = tempFolder("autoplay-" + scene + "-" + seed);
  std::string trace = (dir / "t.jsonl").string();
  Result r = runGame({"--headless", "--scene", scene, "--autoplay", "--seed", seed, "--seconds", "40", "--trace", trace,
                      "--data-dir", (dir / "data").string()});
  EXPECT_EQ(r.code, 0) << r.err;
  std::vector<std::string> lines;
  won = false;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "active" && j["obj"] == "gameOverPanel" && j["on"] == true) won = true;
    if (j["ev"] == "log" && j["text"].get<std::string>().rfind("autoplay: throw", 0) == 0) lines.push_back(j["text"]);
  }
  fs::remove_all(dir);
  return lines;
}

// Level 12 used to be lost under seeds 2 to 5: shattered bottles scattered by the seed knocked
// over, or missed, the last bottles.
TEST(AutoplayByPlan, PlaysTheStoredPlanUnderEverySeed) {
  std::string error;
  auto plan = app::LevelPlan::load(contentRoot() / "levels" / "LEVEL12.plan", error);
  ASSERT_TRUE(plan) << error;
  for (std::string seed : {"1", "3", "5"}) {
    bool won = false;
    std::vector<std::string> throws = autoplayLog("LEVEL12", seed, won);
    EXPECT_TRUE(won) << "seed " << seed;
    ASSERT_EQ(throws.size(), plan->throws.size()) << "seed " << seed;
    for (const std::string& t : throws) EXPECT_NE(t.find(" by plan at "), std::string::npos) << t;
  }
}

// A plan file that cannot be used is reported, and the bot plays the level by searching.
TEST(AutoplayByPlan, SearchesWhenThePlanFileIsBad) {
  fs::path content = tempFolder("content");
  fs::copy(contentRoot(), content, fs::copy_options::recursive);
  write(content / "levels" / "LEVEL5.plan",
        R"({"formatVersion":1,"level":"LEVEL5","throws":[{"angle":400,"pull":1}]})");
  setenv("VANTRELO_CONTENT", content.c_str(), 1);
  fs::path dir = tempFolder("bad-plan");
  std::string trace = (dir / "t.jsonl").string();
  Result r = runGame({"--headless", "--scene", "LEVEL5", "--autoplay", "--seconds", "40", "--trace", trace,
                      "--data-dir", (dir / "data").string()});
  unsetenv("VANTRELO_CONTENT");
  ASSERT_EQ(r.code, 0) << r.err;
  bool warned = false, won = false, byPlan = false;
  std::ifstream in(trace);
  std::string line;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "active" && j["obj"] == "gameOverPanel" && j["on"] == true) won = true;
    if (j["ev"] != "log") continue;
    const std::string text = j["text"];
    if (text.find("LEVEL5.plan: $.throws[0].angle: must be a number from -90 to 90; searching instead") !=
        std::string::npos)
      warned = true;
    if (text.find(" by plan ") != std::string::npos) byPlan = true;
  }
  EXPECT_TRUE(warned);
  EXPECT_TRUE(won);
  EXPECT_FALSE(byPlan);
  fs::remove_all(dir);
  fs::remove_all(content);
}

}  // namespace
