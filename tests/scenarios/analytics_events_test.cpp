// Every analytics event the game sends, each at its moment in a real scene run headless: its
// exact name (spaces included) and its one parameter, read from the trace. A report that cannot
// be written never stops the step that sends it.
#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include <unistd.h>

#include "LevelScenario.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/Input.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"

namespace {

// Named ahead of its definition because EventCase stores a function taking Scenes&; a reference in
// a signature needs only the name, and the lambdas that use its members come after the full
// struct.
struct Scenes;

struct EventCase {
  const char* name;
  std::function<void(Scenes&)> act;  // plays up to the moment and through it
  std::string event;
  // An expected value equal to -1 is always swapped for the replay counter, so no case can expect
  // a literal -1 here.
  nlohmann::ordered_json params;  // kReplays stands for the level's replay counter as it stands then
};
constexpr int kReplays = -1;
// GoogleTest finds this by argument lookup and shows the name in its output. The suite passes no
// name generator, so the tests themselves are numbered by position from 0: "1_level_start" is test
// 0.
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.name; }

struct Scenes : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    registerMainMenuScene(ctx);
    registerLevelSelectScene(ctx);
  }
  void scene(const std::string& name) {
    // A failed ASSERT leaves only this helper, not the test that called it, so the caller's later
    // steps still run.
    ASSERT_TRUE(ctx.loadSceneNow(name));
    frames(2);
  }
  void press(const std::string& name) {
    ASSERT_TRUE(engine::Button::clickNamed(ctx, name)) << name;
    frames(1);
  }
  void background() {
    ctx.setApplicationPaused(true);
    frames(1);
    ctx.setApplicationPaused(false);  // resuming sends nothing
    frames(1);
  }
  // Level 1 with its tutorial done and the first ball on the slingshot.
  void levelOne() {
    load(smallLevel(1, 1, R"(,"tutorial":{})"));
    frames(2);
    ASSERT_TRUE(engine::Button::clickNamed(ctx, "doneSelected"));
    ASSERT_TRUE(untilReady());
  }
  void backKey() {
    engine::InputEvent back;
    // Queued input is taken up by a later frame, hence the frame run before returning.
    back.kind = engine::InputEvent::Kind::Back;
    ctx.input().queueEvent(back);
    frames(1);
  }
  // Reduces each traced event to name and params, so that whole objects can be compared. It covers
  // the trace from its start, not just the last step.
  std::vector<nlohmann::ordered_json> sent() {
    std::vector<nlohmann::ordered_json> out;
    for (auto& l : ctx.trace().linesOf("analytics")) out.push_back({{"name", l["name"]}, {"params", l["params"]}});
    return out;
  }
};

struct Events : Scenes, ::testing::WithParamInterface<EventCase> {};

TEST_P(Events, AreSentAtTheirMomentWithTheirOneParameter) {
  const EventCase& c = GetParam();
  Global::exitLevel = 7;  // as after leaving level selection from level 7
  c.act(*this);
  nlohmann::ordered_json params = c.params;
  // Filled in after the act, since playing the case may change the counter: {"DeviceHome": -1}
  // becomes {"DeviceHome": retryCount} as it stands now. GetParam is const, hence the copy.
  for (auto& [k, v] : params.items())
    if (v == kReplays) v = Global::retryCount;
  // Keys go in the same order as in sent(), because ordered_json compares objects entry by entry
  // in order.
  const nlohmann::ordered_json expected = {{"name", c.event}, {"params", params}};
  int found = 0;
  for (auto& e : sent()) found += e == expected;
  // Other events may be sent along the way, but an exact match must occur once: a missing event
  // gives 0 and a repeated one 2. The paid edition link case sends " PRO " twice, told apart only
  // by MENU and PLAYSTORE.
  EXPECT_EQ(found, 1) << "sent: " << nlohmann::ordered_json(sent()).dump();
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, Events,
    ::testing::Values(
        EventCase{"1_level_start", [](Scenes& f) { f.load(smallLevel(5)); f.frames(2); }, "N 2 ", {{"LEVEL", 5}}},
        EventCase{"2_background_in_a_level", [](Scenes& f) { f.load(smallLevel(2)); f.frames(2); f.background(); },
                  "2_DeviceHome", {{"DeviceHome", kReplays}}},
        EventCase{"3_background_on_level_1_with_the_first_ball",
                  [](Scenes& f) {
                    f.levelOne();
                    f.background();
                  },
                  "N_DeviceHome_0", {{"DeviceHome", 0}}},
        EventCase{"4_home_button_from_the_exit_popup",
                  [](Scenes& f) {
                    f.load(smallLevel(6));
                    f.frames(2);
                    f.backKey();
                    f.press("PlayExitYesClick");
                  },
                  "N_HomeButton", {{"HomeLevel", 6}}},
        EventCase{"5_target_reached",
                  [](Scenes& f) {
                    f.load(smallLevel(3));
                    ASSERT_TRUE(f.untilReady());
                    // A pull of length 1.44 to the left and 15 degrees below the horizontal, about
                    // (-1.39, -0.37).
                    f.throwBall({-1.44f * 0.966f, -1.44f * 0.259f});
                    f.frames(400);
                  },
                  "3- Completed2 ", {{"LEVEL", kReplays}}},
        EventCase{"7_background_on_level_selection",
                  [](Scenes& f) { f.scene("LEVEL_SELECT_new"); f.background(); }, "N_DeviceHome",
                  {{"DeviceHome", "Level Select Scene"}}},
        EventCase{"8_background_on_the_main_menu", [](Scenes& f) { f.scene("MainMenu"); f.background(); },
                  "N_DeviceHome", {{"DeviceHome", "Main Menu"}}},
        EventCase{"9_exit_button",
                  [](Scenes& f) {
                    f.scene("MainMenu");
                    f.press("showExitPanel");
                    f.press("quit");
                  },
                  " EXIT ", {{"LEVEL", 7}}},
        EventCase{"10_paid_edition_popup", [](Scenes& f) { f.scene("MainMenu"); f.press("showProPopupPanel"); },
                  " PRO ", {{"PRO", "MENU"}}},
        EventCase{"11_paid_edition_link",
                  [](Scenes& f) {
                    f.scene("MainMenu");
                    f.press("showProPopupPanel");
                    f.press("ProLink");
                  },
                  " PRO ", {{"PRO", "PLAYSTORE"}}}));

// The second event of a level's background comes only on level 1, right after the first.
TEST_F(Scenes, BackgroundOnLevelOneSendsTheBallEventRightAfterTheLevelEvent) {
  levelOne();
  // No frame runs before the trace is read, so both events must be sent within this call.
  ctx.setApplicationPaused(true);
  auto events = ctx.trace().linesOf("analytics");
  // Stops here with fewer than two events, as size() - 2 is unsigned and would wrap to a huge
  // index.
  ASSERT_GE(events.size(), 2u);
  EXPECT_EQ(events[events.size() - 2]["name"], "1_DeviceHome");
  EXPECT_EQ(events[events.size() - 2]["params"], (nlohmann::ordered_json{{"DeviceHome", Global::retryCount}}));
  EXPECT_EQ(events.back()["params"], (nlohmann::ordered_json{{"DeviceHome", Global::count}}));
  EXPECT_EQ(events.back()["name"], "N_DeviceHome_0");
}

// Analytics that cannot write anywhere: the steps that report still do all they do.
struct BrokenAnalytics : Scenes {
  std::filesystem::path blocker;
  void SetUp() override {
    Scenes::SetUp();
    // The process id keeps test processes running side by side from sharing the file.
    blocker = std::filesystem::temp_directory_path() / ("vantrelo-analytics-blocker-" + std::to_string(::getpid()));
    std::ofstream(blocker) << "a file where the folder would go";
    // A folder cannot be created beneath a regular file, so this path can never be made. The
    // temporary stream above has already closed, so the file is on disk by now.
    ctx.service<analytics::Analytics>().setDataFolder(blocker / "data");
  }
  void TearDown() override {
    std::filesystem::remove(blocker);
    Scenes::TearDown();
  }
};

TEST_F(BrokenAnalytics, NeverStopTheStepThatReports) {
  scene("MainMenu");
  press("showProPopupPanel");
  EXPECT_NE(ctx.find("ProPopupPanel"), nullptr) << "the popup opens";
  press("ProLink");
  EXPECT_EQ(ctx.trace().linesOf("device").size(), 1u) << "the store page opens";
  press("hideProPopupPanel");
  press("showExitPanel");
  press("quit");
  EXPECT_TRUE(ctx.quitRequested()) << "the game ends";
  int warnings = 0;
  for (auto& l : ctx.trace().linesOf("log"))
    warnings += l["level"] == "warning" && l["text"].get<std::string>().find("analytics") != std::string::npos;
  // The walk reports at least three times (popup, link, exit), so a warning for each failed write
  // would give 3 or more.
  EXPECT_EQ(warnings, 1) << "one warning, not one per event";
}

}  // namespace
