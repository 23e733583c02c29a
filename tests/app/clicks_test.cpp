// Scripted clicks press their button inside the frame, as a tap does, so what a press starts
// runs on the frame clock: the loader takes its 1.5 s, the level builds up piece by piece.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "RunGame.h"
#include "app/GameScenes.h"
#include "app/Runner.h"
#include "progress/SceneLoader.h"

namespace {

struct ScriptedClick : RunFolder {};

// From the splash to level 1 as a new player goes, every step a click line. The level opens
// frozen under its tutorial, and the loader plays over it all the same.
TEST_F(ScriptedClick, AClickedLevelLoadShowsTheLoaderFromItsShakeToTheEndOfItsShrink) {
  constexpr long long kClick = 320;
  write("in.jsonl", R"({"frame":220,"click":"showWorldSelection"}
{"frame":280,"click":"PlayGame:N"}
{"frame":320,"click":"PlayGame:1"}
)");
  app::Options o;
  o.headless = true;
  o.frames = kClick + 130;
  o.inputFile = p("in.jsonl");
  o.dataDir = p("data");
  app::Runner runner(o);
  runner.registerScenes = app::registerGameScenes;
  std::vector<long long> shown;  // frames that ended with the loader's canvas on
  std::string sceneAtClick;
  runner.beforeFrame = [&](engine::Context& ctx) {
    long long ended = ctx.time().frameCount - 1;
    if (ended == kClick - 1) sceneAtClick = ctx.activeScene().name;
    SceneLoader* l = SceneLoader::Instance.get();
    if (l && l->thisCanvas && l->thisCanvas->enabled()) shown.push_back(ended);
  };
  ASSERT_EQ(runner.run(), 0);
  EXPECT_EQ(sceneAtClick, "LEVEL_SELECT_new");
  EXPECT_EQ(runner.context().activeScene().name, "LEVEL1");
  EXPECT_EQ(runner.context().timeScale(), 0) << "the tutorial holds the level";

  // Worked out by hand: the press lands in frame 320; the shake ends 0.2 s (12 frames) later and
  // the shrink 1.5 s (90 frames) later, one frame of slack at each edge.
  ASSERT_FALSE(shown.empty()) << "the loader never showed: the animation ran out within the click";
  EXPECT_GE(shown.front(), kClick + 11);
  EXPECT_LE(shown.front(), kClick + 13);
  EXPECT_GE(shown.back(), kClick + 88);
  EXPECT_LE(shown.back(), kClick + 90);
  EXPECT_EQ(shown.back() - shown.front() + 1, static_cast<long long>(shown.size())) << "shown without a gap";
}

// The tutorial's Done starts the level's build-up, which shows a piece every 0.2 s. Pressed by
// a click line, the pieces come one after another in the trace, not all in the frame of the press.
TEST_F(ScriptedClick, DoneBuildsTheLevelUpPieceByPiece) {
  write("in.jsonl", "{\"frame\":30,\"click\":\"doneSelected\"}\n");
  Result r = runGame({"--headless", "--scene", "LEVEL1", "--frames", "200", "--input", p("in.jsonl"), "--trace",
                      p("t.jsonl"), "--data-dir", p("data")});
  ASSERT_EQ(r.code, 0) << r.err;
  std::istringstream lines(slurp(dir / "t.jsonl"));
  std::string line;
  std::vector<long long> pieceFrames;
  long long doneHidden = -1;
  while (std::getline(lines, line)) {
    auto j = nlohmann::json::parse(line);
    if (j["ev"] != "active") continue;
    if (j["obj"] == "Done" && j["on"] == false) doneHidden = j["frame"];
    if (doneHidden >= 0 && j["on"] == true && j["obj"] != "pauseBtn" && j["obj"] != "replayBtn")
      pieceFrames.push_back(j["frame"]);
  }
  EXPECT_EQ(doneHidden, 30) << "the press lands in the frame its line names";
  ASSERT_GE(pieceFrames.size(), 2u) << "level 1 builds up at least two pieces";
  EXPECT_GT(pieceFrames.front(), 30) << "the first piece waits its 0.2 s";
  for (size_t i = 1; i < pieceFrames.size(); ++i)
    EXPECT_GE(pieceFrames[i] - pieceFrames[i - 1], 11) << "piece " << i << " follows the one before by 0.2 s";
}

}  // namespace
