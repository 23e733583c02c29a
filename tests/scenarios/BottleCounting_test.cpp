// When a bottle counts as down: on the ground, and also when it has dropped below the bottom of
// every ground (knocked past the stage's end, or thrown there by the blast of a bottle it lay
// on), so that no bottle leaves play uncounted and a layout always stays clearable. A bottle
// that still stands somewhere above that never counts.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

#include "LevelScenario.h"
#include "core/ProcessState.h"
#include "platform/engine/Button.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "progress/TimerModeManager.h"
#include "scenes/MainMenuScene.h"
#include "scenes/TimeModeScene.h"

namespace fs = std::filesystem;

namespace {

// A short stage: the ground runs from x = -10 to 10, its top at y = -4 and its bottom at -6.
// `pieces` is spliced into the top-level object beside the ground.
std::string stage(int id, int target, const std::string& pieces) {
  return R"({"formatVersion":1,"currentLevel":)" + std::to_string(id) + R"(,"target":)" + std::to_string(target) +
         R"(,"camera":{"start":[0,0],"size":5.4},
  "slingshot":{"position":[-6,-4],"leftSlingShootOrigin":[-0.3,1.6],"rightSlingShootOrigin":[0.3,1.6],
               "leftOrgin2":[0.35,1.45],"birdWaitPosition":[0,1.5],"throwSpeed":8},
  "balls":[{"name":"Bird1","position":[-8.2,-3.55]},{"name":"Bird2","position":[-8.9,-3.55]},
           {"name":"Bird3","position":[-9.6,-3.55]}],
  "ground":[{"name":"ground","position":[0,-5],"size":[20,2]}],
  "buildUp":{"root":"Layout","order":"none"},)" +
         pieces + "}";
}

enum class Verdict { Won, Lost, None };

struct CountCase {
  const char* name;
  std::string pieces;
  int target;
  int counted;  // bottles counted after six seconds, each with one breaking sound
  Verdict verdict;
};
void PrintTo(const CountCase& c, std::ostream* os) { *os << c.name; }

struct BottleCounting : LevelScenario, ::testing::WithParamInterface<CountCase> {};

TEST_P(BottleCounting, ABottleCountsOnceWhenItIsDownAndNeverWhileItStands) {
  const CountCase& c = GetParam();
  ctx.prefs().setInt("SOUND", 1);
  load(stage(5, c.target, c.pieces));
  frames(6 * 60);
  EXPECT_EQ(Global::count, c.counted);
  EXPECT_EQ(gm().gameOverPanel->activeSelf(), c.verdict == Verdict::Won);
  EXPECT_EQ(gm().gameFailed->activeSelf(), c.verdict == Verdict::Lost);
  // Each bottle breaks once, and a counted bottle shatters: nothing keeps falling out of sight.
  const bool allDown = c.counted == c.target;
  for (const std::string name : {"bottle", "upper"}) {
    if (c.pieces.find("\"" + name + "\"") == std::string::npos) continue;
    EXPECT_EQ(count("sound", "src", name), allDown ? 1 : 0) << name;
    EXPECT_EQ(ctx.findIncludingInactive(name) == nullptr, allDown) << name;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BottleCounting,
    ::testing::Values(
        CountCase{"OntoTheGround", R"("bottles":[{"name":"bottle","position":[4,-3.2]}])", 1, 1, Verdict::Won},
        // Beside the ground's end it falls with nothing under it.
        CountCase{"PastTheGroundsEnd", R"("bottles":[{"name":"bottle","position":[13,-2]}])", 1, 1, Verdict::Won},
        // Lying on a bottle that lies on the ground near its end: it never touches the ground,
        // and the lower bottle's shatter throws it up and away past the end.
        CountCase{"BlownOffTheBottleItLayOn", R"("bottles":[{"name":"bottle","position":[9.3,-3.77],"rotation":90},
                                                             {"name":"upper","position":[9.8,-3.3],"rotation":90}])",
                  2, 2, Verdict::Won},
        // The water loses the level first; falling on below the stage does not turn it into a win.
        CountCase{"IntoWaterPastTheEnd", R"("bottles":[{"name":"bottle","position":[13,-2]}],
                                            "water":[{"name":"water","position":[13,-5],"size":[4,2]}])",
                  1, 1, Verdict::Lost},
        CountCase{"OnAStand", R"("planks":[{"name":"stand","position":[4,-3.25],"size":[1.2,1.5],"body":"static"}],
                                 "bottles":[{"name":"bottle","position":[4,-1.95]}])",
                  1, 0, Verdict::None},
        // Out over the drop but held up: above the ground's bottom it is not down.
        CountCase{"OnAStandPastTheEnd", R"("planks":[{"name":"stand","position":[13,-5.5],"size":[1.2,1],"body":"static"}],
                                           "bottles":[{"name":"bottle","position":[13,-4.4]}])",
                  1, 0, Verdict::None}),
    [](const auto& info) { return std::string(info.param.name); });

// The timed run: a layout whose bottle goes past the ground's end must still clear, or the run
// would stand still on it until the clock ran out.
struct BottleCountingTimed : ::testing::Test {
  engine::Context ctx;
  fs::path dir;

  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    dir = fs::temp_directory_path() /
          ("vantrelo_counting_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    resetProcessState();
    fs::remove_all(dir);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  int timeModeLoads() {
    int n = 0;
    for (auto& l : ctx.trace().linesOf("scene")) n += l["name"] == "TimeMode";
    return n;
  }
};

TEST_F(BottleCountingTimed, ALayoutWhoseBottleFallsPastTheGroundsEndStillClears) {
  std::ofstream(dir / "TIMED0.json") << stage(1000, 1, R"("bottles":[{"name":"bottle","position":[13,-2]}])");
  std::ofstream(dir / "TIMED1.json") << smallLevel(1001);
  registerMainMenuScene(ctx);
  ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
  ASSERT_TRUE(registerTimeModeScene(ctx, dir).empty());
  ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
  frames(1);
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "TimerModeClick"));
  for (int i = 0; i < 10 * 60 && timeModeLoads() < 2; ++i) frames(1);
  EXPECT_EQ(timeModeLoads(), 2) << "the first layout never cleared";
  EXPECT_EQ(TimerModeManager::BrokenBottle, 1);
}

}  // namespace
