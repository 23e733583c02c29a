// The bot wins every level of the nature world headless, playing through the same input path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {

struct AutoplayCase {
  int level;
  int seed;
};
void PrintTo(const AutoplayCase& c, std::ostream* os) { *os << "LEVEL" << c.level << " seed " << c.seed; }

// The shots a level gives: one ball fewer than its file lists (the last is the reserve).
int shotsOf(int level) {
  std::ifstream in(fs::path(VANTRELO_SOURCE_DIR) / "content" / "levels" / ("LEVEL" + std::to_string(level) + ".json"));
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  return j.is_object() && j.contains("balls") ? static_cast<int>(j["balls"].size()) - 1 : 0;
}

struct Autoplay : ::testing::TestWithParam<AutoplayCase> {};

TEST_P(Autoplay, WinsTheLevel) {
  const int level = GetParam().level;
  const std::string seed = std::to_string(GetParam().seed);
  fs::path dir = fs::temp_directory_path() /
                 ("vantrelo-autoplay-" + std::to_string(getpid()) + "-" + std::to_string(level) + "-" + seed);
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string trace = (dir / "t.jsonl").string();
  Result r = runGame({"--headless", "--scene", "LEVEL" + std::to_string(level), "--autoplay", "--seconds", "75",
                      "--seed", seed, "--trace", trace, "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(trace);
  std::string line;
  bool won = false;
  int throws = 0;
  nlohmann::json end;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "active" && j["obj"] == "gameOverPanel" && j["on"] == true) won = true;
    if (j["ev"] == "log" && j["text"].get<std::string>().rfind("autoplay: throw", 0) == 0) ++throws;
    if (j["ev"] == "end") end = j;
  }
  EXPECT_TRUE(won);
  EXPECT_GE(throws, 1);
  EXPECT_LE(throws, shotsOf(level)) << "won within the level's balls";
  EXPECT_GE(end["prefs"].value("level" + std::to_string(level), 0), 1) << "stars are saved";
  fs::remove_all(dir);
}

std::vector<AutoplayCase> casesFor(std::vector<int> levels, bool spreadSeeds) {
  std::vector<AutoplayCase> out;
  // Seeds 1 to 5 in turn across a world's levels: every seed is played somewhere, and the
  // suite stays one run per level.
  for (int level : levels) out.push_back({level, spreadSeeds ? level % 5 + 1 : 1});
  return out;
}
std::vector<int> range(int a, int b) {
  std::vector<int> v;
  for (int i = a; i <= b; ++i) v.push_back(i);
  return v;
}
std::string caseName(const ::testing::TestParamInfo<AutoplayCase>& info) { return "LEVEL" + std::to_string(info.param.level); }

INSTANTIATE_TEST_SUITE_P(NatureWorld, Autoplay, ::testing::ValuesIn(casesFor(range(1, 12), false)), caseName);
INSTANTIATE_TEST_SUITE_P(DesertWorld, Autoplay, ::testing::ValuesIn(casesFor([] {
                           std::vector<int> v = range(13, 24), second = range(213, 224);
                           v.insert(v.end(), second.begin(), second.end());
                           return v;
                         }(), true)),
                         caseName);
INSTANTIATE_TEST_SUITE_P(SnowWorld, Autoplay, ::testing::ValuesIn(casesFor(range(25, 36), true)), caseName);

}  // namespace

namespace {

// A timed run started from the menu's button as a player starts it: the bot follows each
// layout's stored plan and clears layout after layout against the one clock.
TEST(AutoplayTimedRun, ClearsLayoutAfterLayoutByTheirStoredPlans) {
  fs::path dir = fs::temp_directory_path() / ("vantrelo-autoplay-timed-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string trace = (dir / "t.jsonl").string(), input = (dir / "in.jsonl").string();
  std::ofstream(input) << R"({"frame":10,"click":"TimerModeClick"})" << "\n";
  Result r = runGame({"--headless", "--scene", "MainMenu", "--autoplay", "--seconds", "45", "--input", input,
                      "--trace", trace, "--data-dir", (dir / "data").string()});
  ASSERT_EQ(r.code, 0) << r.err;
  std::ifstream in(trace);
  std::string line;
  int loads = 0, byPlan = 0, failed = 0;
  nlohmann::json end;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "scene" && j["name"] == "TimeMode") ++loads;
    if (j["ev"] == "log") {
      const std::string text = j["text"].get<std::string>();
      if (text.rfind("autoplay: throw", 0) == 0 && text.find("by plan") != std::string::npos) ++byPlan;
    }
    if (j["ev"] == "active" && j["obj"] == "gameFailed" && j["on"] == true) ++failed;
    if (j["ev"] == "end") end = j;
  }
  EXPECT_GE(loads, 5) << "at least four layouts cleared";
  // Each layout's plan from its first throw on, the next layout's too (a reloaded scene's
  // controller may sit where the last one did).
  EXPECT_GE(byPlan, loads - 1) << "the clears follow the stored plans";
  EXPECT_EQ(failed, 0);
  EXPECT_EQ(end["prefs"].value("TimerLevelNum", -1), loads - 1) << "the saved index moved on with every clear";
  EXPECT_GE(end["prefs"].value("BottleHighScore", 0), loads - 1);
  fs::remove_all(dir);
}

TEST(AutoplayDeterminism, TwoRunsOfALevelWithMoversGiveTheSameTrace) {
  fs::path dir = fs::temp_directory_path() / ("vantrelo-autoplay-twice-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string traces[2];
  for (int i = 0; i < 2; ++i) {
    std::string trace = (dir / ("t" + std::to_string(i) + ".jsonl")).string();
    Result r = runGame({"--headless", "--scene", "LEVEL9", "--autoplay", "--seconds", "15", "--trace", trace,
                        "--data-dir", (dir / ("data" + std::to_string(i))).string()});
    ASSERT_EQ(r.code, 0) << r.err;
    traces[i] = slurp(trace);
  }
  EXPECT_FALSE(traces[0].empty());
  EXPECT_EQ(traces[0], traces[1]);
  fs::remove_all(dir);
}

}  // namespace
