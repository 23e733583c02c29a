// The back key in the first minutes, run as a player would: the real game headless with
// scripted input, read from the trace.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"

namespace {

using Json = nlohmann::json;

struct BackKeyRun : RunFolder {
  std::vector<Json> trace;

  // Runs the game from `scene` for `frames` frames with the given input lines.
  void run(const std::string& scene, int frames, const std::string& input) {
    std::ofstream(dir / "in.jsonl") << input;
    const std::string t = (dir / "t.jsonl").string();
    Result r = runGame({"--headless", "--scene", scene, "--frames", std::to_string(frames), "--input",
                        (dir / "in.jsonl").string(), "--trace", t, "--data-dir", (dir / "data").string()});
    ASSERT_EQ(r.code, 0) << r.err;
    std::ifstream in(t);
    for (std::string line; std::getline(in, line);) trace.push_back(Json::parse(line));
  }
  std::vector<std::string> scenes() const {
    std::vector<std::string> out;
    for (const Json& j : trace)
      if (j["ev"] == "scene") out.push_back(j["name"]);
    return out;
  }
  // The time scale at the end of the run (1 when nothing ever changed it).
  float lastTimeScale() const {
    float v = 1;
    for (const Json& j : trace)
      if (j["ev"] == "timescale") v = j["value"];
    return v;
  }
  // Frame of the first line of `ev` with key = value at or after `from`; -1 if none.
  long long firstFrame(const std::string& ev, const std::string& key, const Json& value, long long from = 0) const {
    for (const Json& j : trace)
      if (j["ev"] == ev && j.contains(key) && j[key] == value && j["frame"].get<long long>() >= from) return j["frame"];
    return -1;
  }
  long long sceneFrame(const std::string& name) const { return firstFrame("scene", "name", name); }
};

// Level 1 opens on its tutorial (the level is frozen). The back key leaves for level selection,
// and that screen and the menu after it must run: the menu asks for its banner a frame of game
// time after it opens, which a stopped clock never reaches.
TEST_F(BackKeyRun, DuringTheTutorialLeavesWithTheClockRunning) {
  run("LEVEL1", 240, R"({"frame":30,"key":"back"}
{"frame":120,"key":"back"}
)");
  ASSERT_EQ(scenes(), (std::vector<std::string>{"LEVEL1", "LEVEL_SELECT_new", "MainMenu"}));
  EXPECT_EQ(firstFrame("text", "text", "How to Play "), 0) << "the tutorial shows its title";
  EXPECT_EQ(lastTimeScale(), 1);
  const long long menu = sceneFrame("MainMenu");
  EXPECT_NE(firstFrame("ad", "call", "ShowBanner", menu), -1) << "the menu froze";
}

// In a level, the back key opens the exit popup and a second one answers it with No: the popup
// closes, the clock runs again and the level goes on.
TEST_F(BackKeyRun, InTheExitPopupAnswersNo) {
  run("LEVEL2", 200, R"({"frame":60,"key":"back"}
{"frame":100,"key":"back"}
)");
  EXPECT_EQ(scenes(), (std::vector<std::string>{"LEVEL2"}));
  EXPECT_NE(firstFrame("timescale", "value", 0, 60), -1) << "the popup stops the clock";
  // The popup's own object goes off again after the second press, and time runs.
  long long shownAt = -1, hiddenAt = -1;
  for (const Json& j : trace)
    if (j["ev"] == "active" && j["obj"] == "ExitPopup") (j["on"] ? shownAt : hiddenAt) = j["frame"];
  EXPECT_GE(shownAt, 60);
  EXPECT_GE(hiddenAt, 100);
  EXPECT_GT(hiddenAt, shownAt);
  EXPECT_EQ(lastTimeScale(), 1);
}

}  // namespace
