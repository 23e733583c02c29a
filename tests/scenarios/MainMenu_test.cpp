// The main menu run headless: its start, the world cards and their locks, the rate popup, the
// back key and the sound and music switches, read from the trace and the scene's objects.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Button.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Text.h"
#include "progress/LevelLoader.h"
#include "progress/MainMenuController.h"
#include "progress/MyGameManager.h"
#include "progress/TimerModeManager.h"
#include "scenes/MainMenuScene.h"

namespace {

// Works like a player's visit: saved keys and Global values are set, open() builds the menu, and
// click() or back() act on it. The process-wide state is reset before and after each test, because
// it outlives the Context. Capture is on before the scene is loaded, so the trace also holds what
// happens during its start.
struct MainMenu : ::testing::Test {
  engine::Context ctx;

  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    registerMainMenuScene(ctx);
    // Level selection is only the target of the hand-over here.
    ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
  }
  void TearDown() override { resetProcessState(); }

  // Builds the menu and runs its first frame.
  void open() {
    ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
    frames(1);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  // Presses the button at once, without a frame, so saved values can be checked directly
  // afterwards. The fatal assertion ends only this helper; the test itself goes on.
  void click(const std::string& name) { ASSERT_TRUE(engine::Button::clickNamed(ctx, name)) << name; }
  // The panels enter and leave with motion; a closed one is off once its exit is over.
  void settle() { frames(120); }
  void back() {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Back;
    // The key is queued and takes effect in the frame that follows. An exit motion it starts is
    // not over by then, so callers run settle() before they check that a panel is off.
    ctx.input().queueEvent(e);
    frames(1);
  }
  // Asks for the whole chain of parents, so an object inside a closed panel counts as off even if
  // its own switch is on. A name that does not exist is reported as a failure.
  bool on(const std::string& name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    EXPECT_NE(go, nullptr) << name;
    return go && go->activeInHierarchy();
  }
  std::string text(const std::string& name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    auto* t = go ? go->getComponent<engine::Text>() : nullptr;
    // A missing object or text gives a string that names it, so the comparison fails with a
    // readable message instead of a null access.
    return t ? t->text() : "<no text " + name + ">";
  }
  // Returns -1 when no line matches, which the tests also use to show that something has not
  // happened yet. The key is looked up before it is read, as lines of the same event may carry
  // different fields.
  long long firstFrame(const std::string& ev, const std::string& key, const nlohmann::ordered_json& value) {
    for (auto& l : ctx.trace().linesOf(ev))
      if (l.contains(key) && l[key] == value) return l["frame"];
    return -1;
  }
  // `stars` spread as 3s (and one remainder) over levels from `first` on.
  void giveStars(int first, int stars) {
    // Each level takes up to 3 stars and the last one the rest. For 43 stars from level 113 on,
    // levels 113 to 126 get 3 each, which makes 42, and level 127 gets 1. With 0 stars no key is
    // written.
    for (int id = first; stars > 0; ++id) {
      ctx.prefs().setInt("level" + std::to_string(id), std::min(3, stars));
      stars -= 3;
    }
  }
  MyGameManager::Modetype mode() { return MyGameManager::Instance(ctx)->PlayMode; }
};

// ---- start ---------------------------------------------------------------------------------

TEST_F(MainMenu, FreshStartCreatesSoundThenAsksForTheBannerOneFrameLater) {
  open();
  // The line that creates SOUND marks the frame in which the menu started. The banner is measured
  // against it, so the test does not depend on absolute frame numbers.
  long long soundFrame = firstFrame("pref", "key", "SOUND");
  ASSERT_GE(soundFrame, 0);
  EXPECT_EQ(ctx.prefs().getInt("SOUND"), 1);
  EXPECT_TRUE(on("sound"));
  EXPECT_FALSE(on("mute"));
  EXPECT_EQ(firstFrame("ad", "call", "ShowBanner"), -1) << "the banner waits a frame";
  frames(1);
  // The ad manager's own loads are ad lines too; the menu's request is the banner.
  auto bannerCalls = [&] {
    std::vector<nlohmann::ordered_json> out;
    for (auto& l : ctx.trace().linesOf("ad"))
      if (l["call"] == "ShowBanner" || l["call"] == "HideBanner") out.push_back(l);
    return out;
  };
  auto ads = bannerCalls();
  ASSERT_EQ(ads.size(), 1u);
  EXPECT_EQ(ads[0]["call"], "ShowBanner");
  EXPECT_EQ(ads[0]["position"], "BottomCenter");
  EXPECT_EQ(ads[0]["frame"].get<long long>(), soundFrame + 1);
  frames(5);
  // Five more frames would show a request that is repeated every frame.
  EXPECT_EQ(bannerCalls().size(), 1u) << "one banner request per visit";

  // A fresh installation: home screen, 100 coins, desert and snow locked.
  EXPECT_TRUE(on("UIComponents"));
  EXPECT_FALSE(on("WorldPanel"));
  EXPECT_EQ(text("CoinText"), "100");
  EXPECT_EQ(text("nStarCount"), "0");
}

TEST_F(MainMenu, SavedSoundOffIsKeptAndShowsTheMutedButton) {
  ctx.prefs().setInt("SOUND", 0);
  // Removes the line this test has just caused by saving the key. Otherwise the loop below would
  // take it for a write by the menu.
  ctx.trace().clearCaptured();
  open();
  for (const auto& l : ctx.trace().linesOf("pref")) EXPECT_NE(l["key"], "SOUND") << "the saved switch is not rewritten";
  EXPECT_EQ(ctx.prefs().getInt("SOUND"), 0);
  EXPECT_FALSE(on("sound"));
  EXPECT_TRUE(on("mute"));
  auto* shot = ctx.find("BottleShot1")->getComponent<engine::AudioSource>();
  EXPECT_TRUE(shot->mute) << "decorative sources stay muted while sound is off";
  click("Sound");
  // The decorative source follows the switch within a frame, so it is checked only after one has
  // run.
  frames(1);
  EXPECT_FALSE(shot->mute);
}

TEST_F(MainMenu, ComingBackFromLevelSelectionOpensTheWorldPanel) {
  Global::fromLevelSelection = true;
  open();
  EXPECT_TRUE(on("WorldPanel"));
  EXPECT_FALSE(on("UIComponents"));
  // The flag serves for one visit. If it stayed set, a later opening of the menu would again skip
  // the home screen.
  EXPECT_FALSE(Global::fromLevelSelection);
}

TEST_F(MainMenu, PlayOpensTheWorldPanelHalfASecondLater) {
  open();
  click("showWorldSelection");
  // Half a second is 30 frames. The checks at 28 and 32 leave two frames on either side, so
  // rounding of the summed frame times does not matter.
  frames(28);
  EXPECT_FALSE(on("WorldPanel"));
  EXPECT_TRUE(on("UIComponents"));
  frames(4);
  EXPECT_TRUE(on("WorldPanel"));
  EXPECT_FALSE(on("UIComponents"));
}

// ---- world locks and the hand-over ---------------------------------------------------------

struct UnlockCase {
  const char* world;
  int natureStars;
  int desertStars;
  // The expected result: the desert opens at 80 nature stars, snow at 40 desert stars.
  bool open;
  const char* lock;     // the card's lock object
  const char* badge;    // the card's star badge
  const char* notice;   // shown when the closed card is pressed
};
void PrintTo(const UnlockCase& c, std::ostream* os) {
  *os << c.world << " nature=" << c.natureStars << " desert=" << c.desertStars << (c.open ? " open" : " closed");
}

struct MainMenuUnlock : MainMenu, ::testing::WithParamInterface<UnlockCase> {};

TEST_P(MainMenuUnlock, CardShowsItsLockAndOpensOnlyWhenOpen) {
  const UnlockCase& c = GetParam();
  // Twelve levels hold at most 36 stars, so what is left goes to the world's second range: nature
  // has 1-12 and then 113 on, the desert 13-24 and then 213 on. For 150 nature stars, 114 go to
  // levels 113 to 150 at 3 each.
  giveStars(1, std::min(c.natureStars, 36));
  if (c.natureStars > 36) giveStars(113, c.natureStars - 36);
  giveStars(13, std::min(c.desertStars, 36));
  if (c.desertStars > 36) giveStars(213, c.desertStars - 36);
  // Opens the menu directly on the world panel, where the cards are.
  Global::fromLevelSelection = true;
  open();
  EXPECT_EQ(text("nStarCount"), std::to_string(c.natureStars));
  EXPECT_EQ(text("dStartCount"), std::to_string(c.desertStars));
  // The lock and the star badge are opposites: a card shows one of them and not the other.
  EXPECT_EQ(on(c.lock), !c.open);
  EXPECT_EQ(on(c.badge), c.open);

  click(std::string("PlayGame:") + c.world);
  EXPECT_EQ(Global::world, c.world) << "the world changes even when it is closed";
  frames(1);
  if (c.open) {
    EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
    EXPECT_EQ(mode(), std::string(c.world) == "D" ? MyGameManager::Modetype::Desert : MyGameManager::Modetype::Snow);
  } else {
    EXPECT_EQ(ctx.activeScene().name, "MainMenu");
    EXPECT_TRUE(on(c.notice));
    EXPECT_TRUE(on("WorldPanel"));
    // Both notices have an OK button of the same name, so the one for snow is addressed through
    // its popup.
    click(std::string(c.world) == "D" ? "unlockPoupOkClick" : "snowLockPopup/unlockPoupOkClick");
    settle();
    EXPECT_FALSE(on(c.notice));
  }
}

// The pairs lie on either side of each limit, 79 and 80, 39 and 40. The snow cases also show that
// nature stars do not count there: 150 of them leave the card closed, and it opens with none.
INSTANTIATE_TEST_SUITE_P(
    Stars, MainMenuUnlock,
    ::testing::Values(UnlockCase{"D", 79, 0, false, "desertLock", "desertStars", "lockPopup"},
                      UnlockCase{"D", 80, 0, true, "desertLock", "desertStars", "lockPopup"},
                      UnlockCase{"S", 150, 39, false, "snowLock", "snowStars", "snowLockPopup"},
                      UnlockCase{"S", 0, 40, true, "snowLock", "snowStars", "snowLockPopup"}),
    [](const auto& info) {
      // Takes the star count that decides the case, which gives names such as D_79 and S_40 and
      // keeps them unique.
      return std::string(info.param.world) + "_" + std::to_string(info.param.world[0] == 'D' ? info.param.natureStars
                                                                                             : info.param.desertStars);
    });

TEST_F(MainMenu, NatureCardAlwaysOpensAndResetsTheLevelClock) {
  // 300 is the clock value that timed mode sets. Starting from it shows that the nature card
  // clears what a timed run has left, and no stars are given because this card asks for none.
  GameManager::TimerNum = 300;
  Global::world = "S";
  Global::fromLevelSelection = true;
  open();
  click("PlayGame:N");
  frames(1);
  EXPECT_EQ(Global::world, "N");
  EXPECT_EQ(GameManager::TimerNum, 0);
  EXPECT_EQ(mode(), MyGameManager::Modetype::Nature);
  EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
}

// ---- rate popup and the back key -----------------------------------------------------------

struct RateCase {
  bool level24;
  bool rated;
  bool backKey;  // leave by the device back key instead of the panel's back button
  bool popup;
};
void PrintTo(const RateCase& c, std::ostream* os) {
  *os << (c.level24 ? "level24" : "no level24") << (c.rated ? ", rated" : "") << (c.backKey ? ", back key" : ", button");
}

struct MainMenuRate : MainMenu, ::testing::WithParamInterface<RateCase> {};

// The popup needs three things together: a saved key for level 24, no RATED mark, and leaving by
// the panel's own button. If one is lacking, the home buttons come back at once.
TEST_P(MainMenuRate, LeavingTheWorldPanelAsksForARatingOnlyByItsButton) {
  const RateCase& c = GetParam();
  if (c.level24) ctx.prefs().setInt("level24", 2);
  if (c.rated) ctx.prefs().setString("RATED", "Y");
  Global::fromLevelSelection = true;
  open();
  if (c.backKey)
    back();
  else
    click("hideWorldSelection");
  settle();
  EXPECT_EQ(on("rateUsPopup"), c.popup);
  EXPECT_EQ(on("WorldPanel"), c.popup) << "the world panel stays behind the popup";
  EXPECT_EQ(on("UIComponents"), !c.popup);
}

// The first case meets all three conditions. Each of the others changes one of them: already
// rated, level 24 not won, or left by the back key.
INSTANTIATE_TEST_SUITE_P(Cases, MainMenuRate,
                         ::testing::Values(RateCase{true, false, false, true}, RateCase{true, true, false, false},
                                           RateCase{false, false, false, false}, RateCase{true, false, true, false}));

TEST_F(MainMenu, RateNowMarksRatedAndKeepsTheWorldPanel) {
  ctx.prefs().setInt("level24", 3);
  Global::fromLevelSelection = true;
  open();
  click("hideWorldSelection");
  click("rateNow");
  // The mark is saved by the press itself, before the popup's exit motion has ended.
  EXPECT_EQ(ctx.prefs().getString("RATED"), "Y");
  settle();
  EXPECT_FALSE(on("rateUsPopup"));
  EXPECT_TRUE(on("WorldPanel"));
  // Level 24 still has its key, so only the RATED mark can keep the popup away this time.
  click("hideWorldSelection");
  settle();
  EXPECT_FALSE(on("rateUsPopup")) << "rated players are not asked again";
  EXPECT_TRUE(on("UIComponents"));
}

TEST_F(MainMenu, BackKeyClosesTheShopThenOpensAndClosesTheExitPanel) {
  open();
  click("BottlePurchaseBtnClick");
  EXPECT_TRUE(on("BottlePurchasePanel"));
  back();
  // Lets the shop finish closing, so that the next press of the key meets the plain home screen
  // and opens the exit panel.
  settle();
  EXPECT_FALSE(on("BottlePurchasePanel"));
  back();
  EXPECT_TRUE(on("ExitPanel"));
  EXPECT_TRUE(on("UIComponents")) << "the exit panel lies over the home buttons";
  back();
  settle();
  EXPECT_FALSE(on("ExitPanel"));
  // The back key opens and closes the exit panel but does not end the game; that takes the quit
  // button.
  EXPECT_FALSE(ctx.quitRequested());
}

// The back key closes the topmost popup and nothing else; a closed popup stays closed when the
// player comes back. Each script is a list of steps: "click NAME", "back", "wait FRAMES".
struct PopupCase {
  const char* name;
  bool level24;  // a player who has come far enough to be asked for a rating
  bool fromLevelSelection;
  // The steps run in order. After the last one the test waits for panel motions to end before it
  // looks at the result.
  std::vector<std::string> script;
  std::vector<std::string> shown, hidden;
  // Catches a panel that appears for a moment and is gone again by the end, which the final state
  // would not show.
  std::vector<std::string> neverShown;  // by the trace, over the whole run
};
void PrintTo(const PopupCase& c, std::ostream* os) { *os << c.name; }

struct MainMenuPopups : MainMenu, ::testing::WithParamInterface<PopupCase> {};

TEST_P(MainMenuPopups, BackKeyClosesTheTopmostAndItStaysClosed) {
  const PopupCase& c = GetParam();
  if (c.level24) ctx.prefs().setInt("level24", 1);
  Global::fromLevelSelection = c.fromLevelSelection;
  open();
  for (const std::string& step : c.script) {
    if (step == "back") {
      back();
    } else if (step.rfind("click ", 0) == 0) {
      // Skips the six characters of "click "; the wait step below skips five in the same way. A
      // click gets one frame here because, unlike back(), it does not run one itself.
      click(step.substr(6));
      frames(1);
    } else if (step.rfind("wait ", 0) == 0) {
      frames(std::stoi(step.substr(5)));
    } else {
      // Ends the test with a failure, so a misspelt step cannot be passed over unnoticed.
      FAIL() << "bad step " << step;
    }
  }
  settle();
  for (const auto& name : c.shown) EXPECT_TRUE(on(name)) << name << " should be on screen";
  for (const auto& name : c.hidden) EXPECT_FALSE(on(name)) << name << " should be closed";
  for (const auto& name : c.neverShown)
    for (const auto& line : ctx.trace().linesOf("active"))
      EXPECT_FALSE(line["obj"] == name && line["on"] == true) << name << " was shown at frame " << line["frame"];
}

// In the first case the desert card shows its notice, the first back closes it, the second leaves
// the worlds for home, and play brings the worlds back without the notice. The wait of 40 frames
// covers the half second that play takes. Where ExitPanel must never show, the key has to be used
// up by the popup: on the bare home screen it would open that panel.
INSTANTIATE_TEST_SUITE_P(
    Cases, MainMenuPopups,
    ::testing::Values(
        PopupCase{"desertNoticeThenWorldsThenBackAgain", false, true,
                  {"click PlayGame:D", "back", "back", "click showWorldSelection", "wait 40"},
                  {"WorldPanel"}, {"lockPopup", "UIComponents"}, {}},
        PopupCase{"desertNoticeClosesFirst", false, true, {"click PlayGame:D", "back"},
                  {"WorldPanel"}, {"lockPopup"}, {}},
        PopupCase{"snowNoticeClosesFirst", false, true, {"click PlayGame:S", "back"},
                  {"WorldPanel"}, {"snowLockPopup"}, {}},
        PopupCase{"noticeLeftByTheBackButtonStaysClosed", false, true,
                  {"click PlayGame:D", "click hideWorldSelection", "click showWorldSelection", "wait 40"},
                  {"WorldPanel"}, {"lockPopup"}, {}},
        PopupCase{"rateFromHomeShowsAndClosesByBack", true, false, {"click RatePanelOpen"},
                  {"rateUsPopup", "UIComponents"}, {"WorldPanel"}, {}},
        PopupCase{"rateFromHomeClosedByBackNotTheExitPanel", true, false, {"click RatePanelOpen", "back"},
                  {"UIComponents"}, {"rateUsPopup", "ExitPanel"}, {"ExitPanel"}},
        PopupCase{"rateOverTheWorldsClosesFirstAndStaysClosed", true, true,
                  {"click hideWorldSelection", "back", "back", "click showWorldSelection", "wait 40"},
                  {"WorldPanel"}, {"rateUsPopup"}, {}},
        PopupCase{"paidEditionClosesByBackWithoutTheExitPanel", false, false, {"click showProPopupPanel", "back"},
                  {"UIComponents"}, {"ProPopupPanel", "ExitPanel"}, {"ExitPanel"}}),
    [](const auto& info) { return std::string(info.param.name); });

// A menu reached with the clock stopped (a level left while frozen) must still run.
TEST_F(MainMenu, OpenedWithTimeStoppedRunsAndAsksForTheBanner) {
  // Stopped before the menu is loaded, because opening it is what must set the clock going. The
  // banner comes a frame after the start, so its request also shows that the menu keeps running.
  ctx.setTimeScale(0);
  open();
  frames(2);
  EXPECT_EQ(ctx.timeScale(), 1);
  EXPECT_NE(firstFrame("ad", "call", "ShowBanner"), -1);
}

TEST_F(MainMenu, QuitSendsTheExitEventAndEndsTheGame) {
  Global::exitLevel = 17;
  open();
  click("showExitPanel");
  click("quit");
  auto events = ctx.trace().linesOf("analytics");
  ASSERT_EQ(events.size(), 1u);
  // The spaces are part of the event's name and must match. The level reported is the one kept in
  // exitLevel, not the current level.
  EXPECT_EQ(events[0]["name"], " EXIT ");
  EXPECT_EQ(events[0]["params"]["LEVEL"], 17);
  // Quitting is only recorded as a request, so the test can still read the state afterwards.
  EXPECT_TRUE(ctx.quitRequested());
}

TEST_F(MainMenu, GoingToTheBackgroundReportsTheMenuOnlyWhenPaused) {
  Global::world = "D";
  open();
  ctx.setApplicationPaused(true);
  // The return to the foreground must add no second event, which the size check below confirms.
  ctx.setApplicationPaused(false);
  auto events = ctx.trace().linesOf("analytics");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "D_DeviceHome");
  EXPECT_EQ(events[0]["params"]["DeviceHome"], "Main Menu");
}

TEST_F(MainMenu, PaidEditionPopupReportsItselfAndReturnsHome) {
  open();
  click("showProPopupPanel");
  EXPECT_TRUE(on("ProPopupPanel"));
  // Unlike the exit panel, this popup replaces the home buttons, so closing it has to bring them
  // back.
  EXPECT_FALSE(on("UIComponents"));
  auto events = ctx.trace().linesOf("analytics");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], " PRO ");
  EXPECT_EQ(events[0]["params"]["PRO"], "MENU");
  click("hideProPopupPanel");
  settle();
  EXPECT_FALSE(on("ProPopupPanel"));
  EXPECT_TRUE(on("UIComponents"));
}

// ---- sound, music and the settings drawer --------------------------------------------------

TEST_F(MainMenu, SoundAndMusicSwitchesWriteTheirKeys) {
  open();
  // Button names and object names differ only in their first letter: pressing "Mute" hides the
  // object "sound" and shows "mute".
  click("Mute");
  EXPECT_EQ(ctx.prefs().getInt("SOUND"), 0);
  EXPECT_FALSE(on("sound"));
  EXPECT_TRUE(on("mute"));
  click("Sound");
  EXPECT_EQ(ctx.prefs().getInt("SOUND"), 1);
  EXPECT_TRUE(on("sound"));

  auto* music = ctx.find("Musicbtn")->getComponent<engine::Image>();
  auto* menu = ctx.findObjectOfType<MainMenuController>();
  EXPECT_EQ(music->sprite, menu->MusicOn);
  click("MusicBtnClick");
  // Read with a default of 1, so a missing key counts as music on. The result 0 therefore proves
  // that the press saved the key.
  EXPECT_EQ(ctx.prefs().getInt("Music", 1), 0);
  // The key is written by the press, but the picture is compared only after a frame has run.
  frames(1);
  EXPECT_EQ(music->sprite, menu->MusicOff);
  click("MusicBtnClick");
  EXPECT_EQ(ctx.prefs().getInt("Music", 1), 1);
  frames(1);
  EXPECT_EQ(music->sprite, menu->MusicOn);

  int prefLines = 0;
  for (auto& l : ctx.trace().linesOf("pref")) prefLines += l["key"] == "Music" ? 1 : 0;
  // One line for each of the two presses, so opening the menu must not write the key itself.
  EXPECT_EQ(prefLines, 2);
}

TEST_F(MainMenu, SettingsDrawerSlidesOutAndBack) {
  open();
  engine::GameObject* drawer = ctx.find("settingsDrawer");
  // The resting height is kept before the first press. The drawer must return to it exactly, so
  // that repeated use does not shift it.
  float inY = drawer->transform().localPosition().y;
  click("SettingBtnClick");
  frames(30);
  auto* menu = ctx.findObjectOfType<MainMenuController>();
  EXPECT_TRUE(menu->IsSettingOut);
  EXPECT_GT(drawer->transform().localPosition().y, inY + 50);
  click("SettingBtnClick");
  frames(30);
  EXPECT_FALSE(menu->IsSettingOut);
  EXPECT_FLOAT_EQ(drawer->transform().localPosition().y, inY);
}

TEST_F(MainMenu, TimedModeSetsTheRunClockAndModeAndLoadsTheRun) {
  ctx.registerScene("TimeMode", [](engine::Context& c) { c.createObject("timeModeStub"); });
  // A count left from an earlier run, which the press must set back to 0.
  TimerModeManager::BrokenBottle = 7;
  open();
  click("TimerModeClick");
  // The clock, the count and the mode are checked before another frame runs, so they are in place
  // before the run's scene starts.
  EXPECT_EQ(GameManager::TimerNum, 300);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 0);
  EXPECT_EQ(mode(), MyGameManager::Modetype::Timer);
  frames(30);
  EXPECT_EQ(ctx.activeScene().name, "TimeMode");
  EXPECT_EQ(mode(), MyGameManager::Modetype::Timer) << "the mode holder outlives the menu";
}

}  // namespace
