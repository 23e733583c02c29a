// Two games one after the other in one process: the second must play exactly as it does in a
// process of its own, so nothing the first one left in a process-wide static may reach it.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>

#include "RunGame.h"
#include "app/Game.h"

namespace {

struct TwoGames : ::testing::Test {
  fs::path dir;
  void SetUp() override {
    dir = fs::temp_directory_path() / ("vantrelo-two-games-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  std::string p(const std::string& name) const { return (dir / name).string(); }
};

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

TEST_F(TwoGames, TheSecondPlaysAsInAFreshProcess) {
  // The first game goes through every kind of scene and leaves as much behind as it can: the
  // persistent holders and the loader are made, a world is chosen, and level 1 is replayed (so
  // its tutorial counts as shown) and left running.
  std::ofstream(p("first.jsonl")) << R"({"frame":220,"click":"showWorldSelection"}
{"frame":280,"click":"PlayGame:N"}
{"frame":320,"click":"PlayGame:1"}
{"frame":900,"click":"Load"}
)";
  ASSERT_EQ(app::playGame({"--headless", "--autoplay", "--frames", "1100", "--input", p("first.jsonl"), "--trace",
                           p("first-trace.jsonl"), "--data-dir", p("first-data")}),
            0);
  ASSERT_NE(slurp(p("first-trace.jsonl")).find(R"("tutorialDisplaye":true)"), std::string::npos)
      << "the first game did not leave the tutorial marked as shown";

  // The second game opens level 1 straight away: a fresh process shows its tutorial first.
  const std::vector<std::string> second = {"--headless", "--scene", "LEVEL1", "--autoplay", "--frames", "900",
                                           "--trace", p("second-trace.jsonl"), "--data-dir", p("second-data")};
  ASSERT_EQ(app::playGame(second), 0);
  const std::string inThisProcess = slurp(p("second-trace.jsonl"));

  fs::remove_all(p("second-data"));
  Result fresh = runGame(second);
  ASSERT_EQ(fresh.code, 0) << fresh.err;
  const std::string inItsOwnProcess = slurp(p("second-trace.jsonl"));

  ASSERT_FALSE(inItsOwnProcess.empty());
  EXPECT_NE(inItsOwnProcess.find(R"("obj":"Done")"), std::string::npos) << "the tutorial should open level 1";
  // Line by line, so a failure names the first event that differs.
  const std::vector<std::string> got = lines(inThisProcess), want = lines(inItsOwnProcess);
  for (size_t i = 0; i < std::max(got.size(), want.size()); ++i) {
    ASSERT_EQ(i < got.size() ? got[i] : "(no line)", i < want.size() ? want[i] : "(no line)")
        << "trace line " << i + 1 << " differs from a fresh process";
  }
}

}  // namespace
