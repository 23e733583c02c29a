// The timed run played as a player plays it: started from the main menu, layout after layout of
// the "TimeMode" scene against one clock, to the end-of-run panel and on to a replay or the menu.
// The layouts here are small files in a folder of the test's own; each bottle stands just above
// the ground and drops by itself, so a layout clears without a throw.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "audio/AudioManager.h"
#include "platform/ads/Mediation.h"
#include "platform/ads/ScriptedSdk.h"
#include "platform/engine/AudioSource.h"
#include "progress/TimedRunMusic.h"
#include "core/Content.h"
#include "core/LevelClock.h"
#include "core/ProcessState.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Context.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Text.h"
#include "progress/CountDown.h"
#include "progress/MyGameManager.h"
#include "progress/TimerModeManager.h"
#include "scenes/MainMenuScene.h"
#include "scenes/TimeModeScene.h"

namespace fs = std::filesystem;

namespace {

// A layout whose bottle falls half a unit onto the ground and counts.
std::string droppingLayout(int index) {
  return R"({"formatVersion":1,"currentLevel":)" + std::to_string(1000 + index) + R"(,"target":1,
  "camera":{"start":[0,0],"size":5.4},
  "slingshot":{"position":[-6,-4],"leftSlingShootOrigin":[-0.3,1.6],"rightSlingShootOrigin":[0.3,1.6],
               "leftOrgin2":[0.35,1.45],"birdWaitPosition":[0,1.5],"throwSpeed":8},
  "balls":[{"name":"Bird1","position":[-8.2,-3.55]},{"name":"Bird2","position":[-8.9,-3.55]}],
  "bottles":[{"name":"bottle","position":[4,-2.8]}],
  "ground":[{"name":"ground","position":[10,-5],"size":[90,2]}],
  "buildUp":{"root":"Layout","order":"none"}})";
}

// A layout that stays put until the clock decides: its bottle stands on a stand.
std::string standingLayout(int index) { return smallLevel(1000 + index); }

struct TimedRun : ::testing::Test {
  engine::Context ctx;
  fs::path dir;

  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    dir = fs::temp_directory_path() /
          ("vantrelo_timed_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    resetProcessState();
    fs::remove_all(dir);
  }

  // Writes `n` layouts made by `make` and registers the menu and the run over them.
  void layouts(int n, std::string (*make)(int) = droppingLayout) {
    for (int i = 0; i < n; ++i) std::ofstream(dir / ("TIMED" + std::to_string(i) + ".json")) << make(i);
    registerMainMenuScene(ctx);
    ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
    ASSERT_TRUE(registerTimeModeScene(ctx, dir).empty());
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  void click(const std::string& name) { ASSERT_TRUE(engine::Button::clickNamed(ctx, name)) << name; }
  // From the main menu's timed-mode button to the first frame of the run's first layout.
  void startFromMenu() {
    if (ctx.activeScene().name != "MainMenu") {
      ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
    }
    frames(1);
    click("TimerModeClick");
    ASSERT_TRUE(runUntil([&] { return ctx.activeScene().name == "TimeMode"; }, 300));
    frames(1);
  }
  template <class F>
  bool runUntil(F done, int limit = 1200) {
    for (int i = 0; i < limit; ++i) {
      if (done()) return true;
      frames(1);
    }
    return done();
  }
  int timeModeLoads() {
    int n = 0;
    for (auto& l : ctx.trace().linesOf("scene")) n += l["name"] == "TimeMode";
    return n;
  }
  // The layout number the level badge ended up showing in each load of the run's scene
  // (index + 1).
  std::vector<int> badges() {
    std::vector<int> out;
    for (const auto& l : ctx.trace().lines()) {
      if (l["ev"] == "scene") {
        if (l["name"] == "TimeMode") out.push_back(-1);
      } else if (l["ev"] == "text" && l["obj"] == "levelNo" && !out.empty()) {
        out.back() = std::stoi(l["text"].get<std::string>());
      }
    }
    return out;
  }
  bool on(const std::string& name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    EXPECT_NE(go, nullptr) << name;
    return go && go->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    auto* t = go ? go->getComponent<engine::Text>() : nullptr;
    return t ? t->text() : "<no text " + name + ">";
  }
  int sounds(const std::string& src) {
    int n = 0;
    for (auto& l : ctx.trace().linesOf("sound")) n += l["src"] == src;
    return n;
  }
  int layoutPieces() {
    engine::GameObject* m = ctx.findIncludingInactive("TimerModeManager");
    return m ? static_cast<int>(m->transform().children().size()) : -1;
  }
};

// ---- the sequence of layouts --------------------------------------------------------------

TEST_F(TimedRun, FirstRunStartsAtZeroAndClearingEveryLayoutWrapsToOneNeverZero) {
  layouts(83);
  startFromMenu();
  EXPECT_GT(layoutPieces(), 0) << "the layout stands under its manager";
  // Layouts 0 … 82, then 1 and 2 again.
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == 86; }, 86 * 240));
  frames(1);
  std::vector<int> want;
  for (int i = 0; i <= 82; ++i) want.push_back(i + 1);
  want.push_back(2);
  want.push_back(3);
  want.push_back(4);
  EXPECT_EQ(badges(), want);
  EXPECT_EQ(TimerModeManager::TimerLevelNum, 3);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 85) << "one bottle per cleared layout";
  EXPECT_GT(LevelClock::TimerNum, 0) << "one clock for the whole run, still running";
  EXPECT_FALSE(on("GameCompletePopup"));
}

TEST_F(TimedRun, ClockLeftAtAClearIsHandedToTheNextLayoutAndTheRunEndsThere) {
  layouts(3);
  startFromMenu();
  // How long layout 0 takes to clear, then the same run again with that much and 0.4 s more.
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == 2; }));
  const float used = 300 - LevelClock::TimerNum;
  click("pause");
  click("GoToMain");
  ASSERT_TRUE(runUntil([&] { return ctx.activeScene().name == "LEVEL_SELECT_new"; }, 300));
  ctx.prefs().setInt("TimerLevelNum", 0);
  startFromMenu();
  LevelClock::TimerNum = used + 0.4f;
  const int loads = timeModeLoads();
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == loads + 1; }));
  EXPECT_NEAR(LevelClock::TimerNum, 0.4f, 1.5f / 60) << "the next layout starts with what was left";
  frames(1);
  EXPECT_EQ(badges().back(), 2);
  EXPECT_FALSE(on("GameCompletePopup"));
  ASSERT_TRUE(runUntil([&] { return on("GameCompletePopup"); }, 40)) << "and ends almost at once";
  frames(120);
  EXPECT_EQ(sounds("LevClear"), 1) << "the end of the run is announced once";
  EXPECT_LT(LevelClock::TimerNum, -1) << "the clock goes on falling behind the panel";
}

TEST_F(TimedRun, BottleLandingAfterTheClockRanOutAddsNothing) {
  layouts(2);
  startFromMenu();
  LevelClock::TimerNum = 0.05f;  // runs out before the bottle reaches the ground
  frames(180);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 0);
  EXPECT_EQ(timeModeLoads(), 1) << "no next layout after the end";
  EXPECT_TRUE(on("GameCompletePopup"));
  EXPECT_EQ(text("runCount"), "0");
  EXPECT_FALSE(on("newBest"));
  EXPECT_FALSE(ctx.prefs().hasKey("BottleHighScore") && ctx.prefs().getInt("BottleHighScore") > 0);
}

// ---- score and best -----------------------------------------------------------------------

TEST_F(TimedRun, HighScoreBeatenThenAbandonedStaysAndANewRunResetsCountAndClockNotIndex) {
  layouts(5);
  ctx.prefs().setInt("BottleHighScore", 1);
  startFromMenu();
  EXPECT_EQ(text("BrokenBottleHighScoreText"), "1");
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == 3; }));
  frames(1);
  EXPECT_EQ(ctx.prefs().getInt("BottleHighScore"), 2) << "stored the moment it is beaten";
  EXPECT_EQ(text("BrokenBottleText"), "2");
  EXPECT_EQ(text("BrokenBottleHighScoreText"), "2");
  int zeros = 0;
  for (auto& l : ctx.trace().linesOf("text")) zeros += l["obj"] == "BrokenBottleText" && l["text"] == "0";
  EXPECT_EQ(zeros, 1) << "a new layout opens with the run's count, never a moment of 0";

  // Abandoned through the pause panel's home button, mid-layout.
  click("pause");
  click("GoToMain");
  ASSERT_TRUE(runUntil([&] { return ctx.activeScene().name == "LEVEL_SELECT_new"; }, 300));
  EXPECT_EQ(ctx.prefs().getInt("BottleHighScore"), 2);
  EXPECT_EQ(ctx.prefs().getInt("TimerLevelNum"), 2);

  startFromMenu();
  EXPECT_EQ(TimerModeManager::BrokenBottle, 0);
  EXPECT_NEAR(LevelClock::TimerNum, 300, 0.1f);
  EXPECT_EQ(badges().back(), 3) << "the sequence goes on where it stopped";
  EXPECT_EQ(text("BrokenBottleText"), "0");
  EXPECT_EQ(text("BrokenBottleHighScoreText"), "2");
}

struct EndCase {
  const char* name;
  int bestBefore;
  bool newBest;
};
void PrintTo(const EndCase& c, std::ostream* os) { *os << c.name; }

struct TimedRunEnd : TimedRun, ::testing::WithParamInterface<EndCase> {};

// Two layouts cleared, then the clock runs out on the third: the panel tells the count, the best
// and whether it is new; replay starts a fresh run on the same layout.
TEST_P(TimedRunEnd, PanelTellsHowTheRunWentAndReplayStartsAfresh) {
  const EndCase& c = GetParam();
  layouts(4);
  ctx.prefs().setInt("BottleHighScore", c.bestBefore);
  startFromMenu();
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == 3; }));
  // Layout 2 only holds while its bottle is still in the air.
  LevelClock::TimerNum = 0.02f;
  frames(120);
  ASSERT_TRUE(on("GameCompletePopup"));
  EXPECT_EQ(TimerModeManager::BrokenBottle, 2);
  EXPECT_EQ(text("runCount"), "2");
  EXPECT_EQ(text("runBest"), std::to_string(std::max(2, c.bestBefore)));
  EXPECT_EQ(on("newBest"), c.newBest);

  click("ReplayBtnClick");
  frames(2);
  EXPECT_EQ(timeModeLoads(), 4);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 0);
  EXPECT_GT(LevelClock::TimerNum, 299);
  EXPECT_EQ(badges().back(), 3) << "replay keeps the layout index";
  EXPECT_FALSE(on("GameCompletePopup"));
  EXPECT_EQ(ctx.prefs().getInt("BottleHighScore"), std::max(2, c.bestBefore));
}

INSTANTIATE_TEST_SUITE_P(Best, TimedRunEnd,
                         ::testing::Values(EndCase{"beaten", 1, true}, EndCase{"equalled", 2, false},
                                           EndCase{"short_of_it", 5, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedRun, EndPanelEntersWithMotionAndSettlesInPlace) {
  layouts(2, standingLayout);
  startFromMenu();
  engine::Transform& panel = ctx.findIncludingInactive("runPanel")->transform();
  engine::Transform& replay = ctx.findIncludingInactive("runReplay")->transform();
  const engine::Vec3 replayHome = replay.localPosition();
  LevelClock::TimerNum = 0.01f;
  ASSERT_TRUE(runUntil([&] { return on("GameCompletePopup"); }, 10));
  EXPECT_LT(panel.localScale().x, 0.5f) << "the panel pops from nothing";
  EXPECT_LT(replay.localPosition().y, replayHome.y - 100) << "the buttons rise from below";
  frames(60);
  EXPECT_NEAR(panel.localScale().x, 1, 1e-3);
  EXPECT_NEAR(replay.localPosition().y, replayHome.y, 1e-3);
}

TEST_F(TimedRun, MenuButtonOfTheEndPanelGoesHomeAndKeepsTheMode) {
  layouts(2, standingLayout);
  startFromMenu();
  LevelClock::TimerNum = 0.02f;
  frames(3);
  ASSERT_TRUE(on("GameCompletePopup"));
  const int clicks = sounds("ClickSound");
  click("MenuBtnClick");
  EXPECT_EQ(sounds("ClickSound"), clicks + 1);
  ASSERT_TRUE(runUntil([&] { return ctx.activeScene().name == "MainMenu"; }, 300));
  EXPECT_EQ(MyGameManager::Instance(ctx)->PlayMode, MyGameManager::Modetype::Timer);
}

// A pull on the end panel's dim must not throw a ball behind it, even one that was still on its
// way to the slingshot when the clock ran out.
TEST_F(TimedRun, NoThrowAfterTheRunEnded) {
  layouts(2, standingLayout);
  startFromMenu();
  LevelClock::TimerNum = 0.02f;  // out before the first ball reaches the slingshot
  frames(240);
  ASSERT_TRUE(on("GameCompletePopup"));
  SlingShot* sling = GameManager::Instant->slingShot.get();
  ASSERT_NE(sling, nullptr);
  EXPECT_FALSE(sling->isActiveAndEnabled());
  engine::Vec2 wait = ctx.findIncludingInactive("birdWaitPosition")->transform().position().xy();
  engine::Camera* cam = engine::Camera::main(ctx);
  auto at = [&](engine::InputEvent::Kind kind, engine::Vec2 w) {
    engine::InputEvent e;
    e.kind = kind;
    e.screen = cam->worldToScreenPoint({w.x, w.y, 0}).xy();
    ctx.input().queueEvent(e);
    frames(3);
  };
  at(engine::InputEvent::Kind::PointerDown, wait);
  at(engine::InputEvent::Kind::PointerMove, wait + engine::Vec2{-1.2f, -0.6f});
  at(engine::InputEvent::Kind::PointerUp, wait + engine::Vec2{-1.2f, -0.6f});
  frames(60);
  EXPECT_EQ(Global::birdCount, 0) << "no ball thrown";
}

TEST_F(TimedRun, BackKeyOnTheEndPanelGoesHomeInsteadOfOpeningTheExitPopupBehindIt) {
  layouts(2, standingLayout);
  startFromMenu();
  LevelClock::TimerNum = 0.02f;
  frames(3);
  ASSERT_TRUE(on("GameCompletePopup"));
  engine::InputEvent e;
  e.kind = engine::InputEvent::Kind::Back;
  ctx.input().queueEvent(e);
  frames(1);
  for (auto& l : ctx.trace().linesOf("active")) EXPECT_FALSE(l["obj"] == "ExitPopup" && l["on"] == true);
  EXPECT_EQ(ctx.timeScale(), 1);
  ASSERT_TRUE(runUntil([&] { return ctx.activeScene().name == "MainMenu"; }, 300));
}

// ---- losing a layout ----------------------------------------------------------------------

// Out of balls in a layout: the lost panel as in the worlds, the clock standing still behind it,
// and retry plays the same layout on the same clock.
TEST_F(TimedRun, LostLayoutShowsTheLostPanelStopsTheClockAndRetriesTheSameLayout) {
  layouts(2, standingLayout);
  startFromMenu();
  GameManager* gm = GameManager::Instant.get();
  ASSERT_NE(gm, nullptr);
  // The verdict after the last ball, with the bottle still standing.
  gm->checkResult();
  frames(1);
  ASSERT_TRUE(on("gameFailed"));
  const float stopped = LevelClock::TimerNum;
  frames(90);
  EXPECT_FLOAT_EQ(LevelClock::TimerNum, stopped);
  EXPECT_FALSE(on("GameCompletePopup"));
  click("gameFailed/Load");
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == 2; }, 300));
  frames(1);
  EXPECT_EQ(badges().back(), 1) << "the same layout again";
  EXPECT_NEAR(LevelClock::TimerNum, stopped, 0.2f) << "the run's clock carries over";
}

// The continue offer of a lost layout: a reward closes the lost panel and the same layout plays
// on. The run's clock never goes down for it: 15 seconds when less was left, else what was left.
struct RewardCase {
  const char* name;
  float leftAtLoss;
  float leftAfterReward;
};
void PrintTo(const RewardCase& c, std::ostream* os) { *os << c.name; }

class TimedReward : public TimedRun, public ::testing::WithParamInterface<RewardCase> {};

TEST_P(TimedReward, LostLayoutOffersTheVideoAndARewardPlaysOn) {
  const RewardCase& c = GetParam();
  auto* sdk = static_cast<ads::ScriptedSdk*>(
      &ctx.service<ads::Mediation>().install(std::make_unique<ads::ScriptedSdk>()));
  layouts(2, standingLayout);
  startFromMenu();
  frames(2);
  LevelClock::TimerNum = c.leftAtLoss;
  GameManager::Instant->checkResult();
  frames(1);
  ASSERT_TRUE(on("gameFailed"));
  ASSERT_TRUE(on("WatchVideoPanel")) << "the lost panel carries its continue offer";
  click("WatchVideoPanel/TaskOnClick");
  frames(1);
  sdk->grantReward();
  frames(1);
  EXPECT_FALSE(on("WatchVideoPanel"));
  EXPECT_NEAR(LevelClock::TimerNum, c.leftAfterReward, 0.1f);
  EXPECT_EQ(timeModeLoads(), 1) << "the same layout plays on";
  frames(80);
  EXPECT_FALSE(on("gameFailed")) << "the lost panel has left";
  frames(static_cast<int>((c.leftAfterReward - 3) * 60));
  EXPECT_FALSE(on("GameCompletePopup"));
  ASSERT_TRUE(runUntil([&] { return on("GameCompletePopup"); }, 3 * 60)) << "the run ends when its clock is out";
}

INSTANTIATE_TEST_SUITE_P(TimedRun, TimedReward,
                         ::testing::Values(RewardCase{"FewSecondsLeftGetFifteen", 4, 15},
                                           RewardCase{"MoreLeftKeepsIt", 40, 40}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the run's own song -------------------------------------------------------------------

struct SongCase {
  const char* name;
  int sound, music;
  bool starts, muted;
};
void PrintTo(const SongCase& c, std::ostream* os) { *os << c.name; }
struct TimedRunSong : TimedRun, ::testing::WithParamInterface<SongCase> {
  engine::AudioSource* song() {
    engine::GameObject* go = ctx.findIncludingInactive(TimedRunMusic::kObjectName);
    return go ? go->getComponent<engine::AudioSource>() : nullptr;
  }
};

// One song for the whole run, across the reloads of its layouts, under the same switches as a
// world track; gone once the run is left, so the menus are heard alone.
TEST_P(TimedRunSong, PlaysOnAcrossLayoutsUnderTheSwitchesAndStopsInTheMenu) {
  const SongCase& c = GetParam();
  layouts(4);
  ctx.prefs().setInt("SOUND", c.sound);
  ctx.prefs().setInt("Music", c.music);
  startFromMenu();
  ASSERT_TRUE(runUntil([&] { return timeModeLoads() == 3; }));
  frames(2);
  EXPECT_EQ(sounds(TimedRunMusic::kObjectName), c.starts ? 1 : 0) << "started once, never again per layout";
  for (const char* world : {"Nmusic", "Dmusic", "Smusic"}) EXPECT_EQ(sounds(world), 0) << world;
  AudioManager* audio = AudioManager::Instance(ctx);
  ASSERT_NE(audio, nullptr);
  EXPECT_FALSE(audio->BGMusic->isPlaying()) << "no menu music in the run";
  ASSERT_NE(song(), nullptr);
  EXPECT_EQ(song()->isPlaying(), c.starts);
  if (c.starts) {
    EXPECT_EQ(song()->mute, c.muted);
  }
  EXPECT_EQ(ctx.findObjectsOfType<TimedRunMusic>().size(), 1u) << "the later layouts' copies went away";

  click("pause");
  frames(1);
  if (c.starts) {
    EXPECT_TRUE(song()->mute) << "quiet behind the pause panel";
  }
  click("GoToMain");
  ASSERT_TRUE(runUntil([&] { return ctx.activeScene().name == "LEVEL_SELECT_new"; }, 300));
  frames(2);
  EXPECT_EQ(song(), nullptr) << "the song goes with the run";
}

INSTANTIATE_TEST_SUITE_P(Switches, TimedRunSong,
                         ::testing::Values(SongCase{"sound_and_music_on", 1, 1, true, false},
                                           SongCase{"music_off_mutes_it", 1, 0, true, true},
                                           SongCase{"sound_off_never_starts_it", 0, 1, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the layout files ---------------------------------------------------------------------

struct FolderCase {
  const char* name;
  std::vector<std::string> files;  // written as good layouts
  size_t loaded;
  bool problem;
};
void PrintTo(const FolderCase& c, std::ostream* os) { *os << c.name; }
struct TimedFolder : TimedRun, ::testing::WithParamInterface<FolderCase> {};

TEST_P(TimedFolder, LoadsInNumberOrderAndReportsGaps) {
  const FolderCase& c = GetParam();
  for (size_t i = 0; i < c.files.size(); ++i) std::ofstream(dir / c.files[i]) << droppingLayout(static_cast<int>(i));
  std::vector<std::string> problems;
  auto got = loadTimedLayouts(dir, problems);
  EXPECT_EQ(got.size(), c.loaded);
  EXPECT_EQ(!problems.empty(), c.problem) << (problems.empty() ? "" : problems.front());
}

INSTANTIATE_TEST_SUITE_P(
    Files, TimedFolder,
    ::testing::Values(FolderCase{"in_order", {"TIMED0.json", "TIMED1.json", "TIMED2.json"}, 3, false},
                      FolderCase{"numbers_beyond_nine", {"TIMED0.json", "TIMED1.json", "TIMED2.json", "TIMED3.json",
                                                         "TIMED4.json", "TIMED5.json", "TIMED6.json", "TIMED7.json",
                                                         "TIMED8.json", "TIMED9.json", "TIMED10.json"},
                                 11, false},
                      FolderCase{"gap", {"TIMED0.json", "TIMED2.json"}, 1, true},
                      FolderCase{"empty", {}, 0, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TimedRun, SavedIndexPastTheLayoutsPlaysTheLastOneInsteadOfFailing) {
  layouts(3);
  ctx.prefs().setInt("TimerLevelNum", 40);
  startFromMenu();
  EXPECT_EQ(TimerModeManager::TimerLevelNum, 2);
  EXPECT_GT(layoutPieces(), 0);
}

TEST_F(TimedRun, ShippedLayoutsAreAllThereAndTheRunOpensOnThem) {
  std::vector<std::string> problems;
  auto shipped = loadTimedLayouts(contentRoot() / "timed", problems);
  EXPECT_TRUE(problems.empty()) << problems.front();
  // A cleared layout 82 wraps to 1, so every index from 0 to 82 must have its layout.
  std::set<int> ids;
  for (const auto& l : shipped) ids.insert(l->currentLevel);
  for (int index = 0; index <= 82; ++index) EXPECT_TRUE(ids.count(1000 + index)) << "no TIMED" << index;
  for (const auto& l : shipped) EXPECT_FALSE(l->tutorial) << l->currentLevel;
}

// Each shipped layout, opened in the run as a player reaches it and left alone: every bottle
// comes up and stays up, and nothing is counted before a throw. A bottle placed on the ground
// would add to the run's count on its own, and the level checker only notices that when it
// clears the whole layout.
int shippedTimedCount() {
  int n = 0;
  while (fs::exists(contentRoot() / "timed" / ("TIMED" + std::to_string(n) + ".json"))) ++n;
  return n;
}

struct ShippedTimedLayout : TimedRun, ::testing::WithParamInterface<int> {};

TEST_P(ShippedTimedLayout, OpensInTheRunWithEveryBottleUpAndNothingCountedUntilAThrow) {
  std::vector<std::string> problems;
  auto shipped = loadTimedLayouts(contentRoot() / "timed", problems);
  ASSERT_LT(static_cast<size_t>(GetParam()), shipped.size()) << (problems.empty() ? "" : problems.front());
  const size_t bottles = shipped[GetParam()]->objectsOf(LevelObjectKind::Bottle).size();
  registerMainMenuScene(ctx);
  ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
  ASSERT_TRUE(registerTimeModeScene(ctx, contentRoot() / "timed").empty());
  ctx.prefs().setInt("TimerLevelNum", GetParam());
  startFromMenu();
  ASSERT_EQ(TimerModeManager::TimerLevelNum, GetParam());
  frames(6 * 60);  // longer than any layout takes to build up
  EXPECT_EQ(ctx.findGameObjectsWithTag("Pig").size(), bottles) << "a bottle fell, shattered or never came up";
  EXPECT_EQ(Global::count, 0);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 0);
  EXPECT_FALSE(on("gameFailed"));
  EXPECT_EQ(timeModeLoads(), 1) << "the layout moved on without a throw";
  EXPECT_EQ(ctx.prefs().getInt("TimerLevelNum"), GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shipped, ShippedTimedLayout, ::testing::Range(0, shippedTimedCount()),
                         [](const auto& info) { return "TIMED" + std::to_string(info.param); });

// ---- the count-down label -----------------------------------------------------------------

TEST_F(TimedRun, CountDownLabelTicksOncePerSecondAndGoesOnBelowZero) {
  ctx.registerScene("Count", [](engine::Context& c) {
    engine::GameObject* go = c.createObject("countdown");
    auto* t = go->addComponent<engine::Text>("");
    go->addComponent<CountDown>()->countdown = t;
  });
  ctx.setTimeScale(0);
  ASSERT_TRUE(ctx.loadSceneNow("Count"));
  frames(1);
  EXPECT_EQ(ctx.timeScale(), 1) << "the label starts the clock it counts on";
  EXPECT_EQ(text("countdown"), "1.5");
  frames(60);
  EXPECT_EQ(text("countdown"), "0.5");
  frames(120);
  EXPECT_EQ(text("countdown"), "-1.5");
  EXPECT_EQ(CountDown::shown(3), "3");
}

}  // namespace
