// The bot wins every level of the nature world headless, playing through the same input path.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {

struct Autoplay : ::testing::TestWithParam<int> {};

TEST_P(Autoplay, WinsTheLevel) {
  const int level = GetParam();
  fs::path dir = fs::temp_directory_path() / ("vantrelo-autoplay-" + std::to_string(getpid()) + "-" + std::to_string(level));
  fs::remove_all(dir);
  fs::create_directories(dir);
  std::string trace = (dir / "t.jsonl").string();
  Result r = runGame({"--headless", "--scene", "LEVEL" + std::to_string(level), "--autoplay", "--seconds", "60",
                      "--trace", trace, "--data-dir", (dir / "data").string()});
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
  EXPECT_LE(throws, 3);
  EXPECT_GE(end["prefs"].value("level" + std::to_string(level), 0), 1) << "stars are saved";
  fs::remove_all(dir);
}

INSTANTIATE_TEST_SUITE_P(NatureWorld, Autoplay, ::testing::Range(1, 13),
                         [](const auto& info) { return "LEVEL" + std::to_string(info.param); });

}  // namespace

namespace {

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
