// A new player's first minutes: splash, menu, the nature world, levels 1 and 2, back to level
// selection with the stars shown, then a second start that finds the progress still there.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {

// Gives the closing event of a trace, whose `prefs` the test compares. With an empty or missing
// file `last` stays empty and the parse throws, which fails the test.
nlohmann::json lastLine(const std::string& path) {
  std::ifstream in(path);
  std::string line, last;
  while (std::getline(in, line)) last = line;
  return nlohmann::json::parse(last);
}

// Keeps the order of the scene events and their repeats, so a level loaded twice shows up as an
// extra entry and breaks the exact comparison below.
std::vector<std::string> scenes(const std::string& path) {
  std::ifstream in(path);
  std::string line;
  std::vector<std::string> out;
  while (std::getline(in, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] == "scene") out.push_back(j["name"]);
  }
  return out;
}

TEST(FirstPlay, FromTheSplashThroughTwoLevelsAndBackWithProgressKept) {
  fs::path dir = fs::temp_directory_path() / ("vantrelo-flow-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // The bot has frames 320 to 900 to load and win level 1, and 900 to 1500 for level 2. GoBack
  // then has 100 frames to reach level selection before the run ends at 1600.
  std::ofstream(dir / "in.jsonl") << R"({"frame":220,"click":"showWorldSelection"}
{"frame":280,"click":"PlayGame:N"}
{"frame":320,"click":"PlayGame:1"}
{"frame":900,"click":"NextLevel"}
{"frame":1500,"click":"GoBack"}
)";
  std::string data = (dir / "data").string(), trace = (dir / "t.jsonl").string();
  Result r = runGame({"--headless", "--autoplay", "--frames", "1600", "--input", (dir / "in.jsonl").string(), "--trace",
                      trace, "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err;
  EXPECT_EQ(scenes(trace), (std::vector<std::string>{"Splash", "MainMenu", "LEVEL_SELECT_new", "LEVEL1", "LEVEL2",
                                                      "LEVEL_SELECT_new"}));
  nlohmann::json end = lastLine(trace);
  // A key that was never saved reads as 0 here and fails.
  EXPECT_GE(end["prefs"].value("level1", 0), 1);
  EXPECT_GE(end["prefs"].value("level2", 0), 1);

  // The next start reads the saved file.
  std::string again = (dir / "again.jsonl").string();
  // Same data folder, but no bot and no clicks, so the progress compared below cannot have been
  // earned again in this run.
  r = runGame({"--headless", "--scene", "LEVEL_SELECT_new", "--frames", "30", "--trace", again, "--data-dir", data});
  ASSERT_EQ(r.code, 0) << r.err;
  nlohmann::json end2 = lastLine(again);
  EXPECT_EQ(end2["prefs"]["level1"], end["prefs"]["level1"]);
  EXPECT_EQ(end2["prefs"]["level2"], end["prefs"]["level2"]);
  EXPECT_EQ(end2["prefs"]["Coins"], end["prefs"]["Coins"]);
  fs::remove_all(dir);
}

}  // namespace
