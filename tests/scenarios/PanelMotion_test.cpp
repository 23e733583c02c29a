// The real panels of a level and of the main menu, opened and closed the way a player does:
// each enters with motion (read mid-entrance and once it stands), leaves with its exit and is
// switched off when the exit's wait is over, back in its layout for the next opening. Then the
// races a player makes: a close while the panel still enters, a second press of close, an
// opening before the exit is over, the back key during an exit, a verdict while the pause panel
// leaves.
#include "LevelScenario.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <ostream>
#include <string>

#include "platform/engine/Graphic.h"
#include "platform/engine/Input.h"
#include "platform/engine/Text.h"
#include "presentation/UIBase.h"
#include "progress/PlayScreenExitPopup.h"
#include "scenes/MainMenuScene.h"

namespace {

struct PanelTest;
using Step = std::function<void(PanelTest&)>;

enum class Where { Level, Menu };

struct PanelCase {
  const char* name;
  Where scene;
  const char* panel;  // the object that is switched on and off
  const char* mover;  // an element that slides in
  const char* faded;  // an element whose first picture (its own or a child's) fades in
  Step open, close;   // as the player does it; no close for a panel that has none
  float offAfter;     // seconds from the close until the panel is off, worked out by hand
  bool timeStopped;   // the panel stands with the game's time stopped
};
void PrintTo(const PanelCase& c, std::ostream* os) { *os << c.name; }

struct PanelTest : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    registerMainMenuScene(ctx);
    ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
  }
  void enter(Where w) {
    if (w == Where::Level) {
      load(smallLevel(3));
      frames(2);
    } else {
      ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
      frames(1);
    }
  }
  void click(const std::string& name) { ASSERT_TRUE(engine::Button::clickNamed(ctx, name)) << name; }
  void back() {
    engine::InputEvent e;
    e.kind = engine::InputEvent::Kind::Back;
    ctx.input().queueEvent(e);
    frames(1);
  }
  engine::GameObject& object(const std::string& name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    EXPECT_NE(go, nullptr) << name;
    return *go;
  }
  bool active(const std::string& name) { return object(name).activeSelf(); }
  engine::Vec3 at(const std::string& name) { return object(name).transform().localPosition(); }
  float scale(const std::string& name) { return object(name).transform().localScale().x; }
  float alpha(const std::string& name) {
    auto* g = object(name).getComponentInChildren<engine::Graphic>(true);
    EXPECT_NE(g, nullptr) << name;
    return g ? g->alpha() : -1;
  }
  // Runs until the panel is on (openings that wait, like the world panel's half second).
  void untilOn(const std::string& name) {
    for (int i = 0; i < 120 && !active(name); ++i) frames(1);
    ASSERT_TRUE(active(name)) << name;
  }
  void seconds(float s) { frames(static_cast<int>(std::lround(s * 60))); }
};

// ---- the panels ------------------------------------------------------------------------------

void clickStep(PanelTest& t, const char* name) { t.click(name); }
Step clicks(const char* name) {
  return [name](PanelTest& t) { clickStep(t, name); };
}

const PanelCase kPanels[] = {
    // A level: the pause panel and the exit popup stop the game's time.
    {"pause", Where::Level, "gamePausePanel", "resume", "pauseDim", clicks("pause"), clicks("resume"), 1.1f, true},
    {"exitPopup", Where::Level, "ExitPopup", "PlayExitYesClick", "exitDim", [](PanelTest& t) { t.back(); },
     clicks("PlayExitNoClick"), 1.1f, true},
    {"won", Where::Level, "gameOverPanel", "levelup", "gameOverPanel",
     [](PanelTest& t) {
       Global::count = t.gm().target;
       t.gm().checkResult();
     },
     nullptr, 0, false},
    // The lost panel closes when the continue offer's reward revives the level.
    {"lost", Where::Level, "gameFailed", "failRetry", "gameFailed", [](PanelTest& t) { t.gm().checkResult(); },
     [](PanelTest& t) { t.gm().VideoReward(); }, 1.1f, false},
    // The main menu.
    {"worldPanel", Where::Menu, "WorldPanel", "worldTitle", "worldVeil", clicks("showWorldSelection"),
     clicks("hideWorldSelection"), 1.7f, false},
    {"shop", Where::Menu, "BottlePurchasePanel", "BottlePurchaseClick:0", "BottlePurchasePanel",
     clicks("BottlePurchaseBtnClick"), clicks("BackBtnClick"), 1.1f, false},
    {"exitPanel", Where::Menu, "ExitPanel", "quit", "ExitPanel", clicks("showExitPanel"), clicks("hideExitPanel"), 1.1f,
     false},
    {"ratePopup", Where::Menu, "rateUsPopup", "rateNow", "rateUsPopup", clicks("RatePanelOpen"), clicks("rateLater"),
     1.1f, false},
    {"proPopup", Where::Menu, "ProPopupPanel", "ProLink", "ProPopupPanel", clicks("showProPopupPanel"),
     clicks("hideProPopupPanel"), 1.1f, false},
    {"settingsDrawer", Where::Menu, "drawerPlate", "Musicbtn", "drawerPlate", clicks("SettingBtnClick"),
     clicks("SettingBtnClick"), 0.45f, false},
};

struct RealPanel : PanelTest, ::testing::WithParamInterface<PanelCase> {
  const PanelCase& c() { return GetParam(); }
  // Opens the panel and runs to the frame it came on.
  void open() {
    c().open(*this);
    untilOn(c().panel);
  }
};

TEST_P(RealPanel, EntersWithMotionStandsInItsLayoutAndLeavesWithItsExit) {
  enter(c().scene);
  ASSERT_FALSE(active(c().panel));
  const engine::Vec3 rest = at(c().mover);
  open();
  if (c().timeStopped) {
    EXPECT_EQ(ctx.timeScale(), 0) << "it enters while the game stands still";
  }
  const engine::Vec3 start = at(c().mover);
  EXPECT_GT(engine::Vec3::distance(start, rest), 10) << "off its place as the panel opens";
  EXPECT_LT(alpha(c().faded), 1) << "still fading in";
  seconds(0.15f);
  EXPECT_GT(engine::Vec3::distance(at(c().mover), rest), 0.5f) << "on its way, 0.15 s in";
  seconds(1.5f);
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3) << "home once the entrance is over";
  EXPECT_FLOAT_EQ(alpha(c().faded), 1);
  EXPECT_TRUE(UIBase::isOpen(&object(c().panel)));
  if (!c().close) return;

  c().close(*this);
  EXPECT_FALSE(UIBase::isOpen(&object(c().panel))) << "closed for the game the moment its exit starts";
  EXPECT_TRUE(active(c().panel)) << "but still there while it leaves";
  seconds(c().offAfter - 0.05f);
  EXPECT_TRUE(active(c().panel)) << "switched off only by the exit's timer";
  seconds(0.1f);
  EXPECT_FALSE(active(c().panel)) << "off after " << c().offAfter << " s";
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3) << "back in its layout";

  // The next opening starts from the same layout.
  open();
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), start), 0, 1e-3);
  seconds(1.5f);
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3);
  EXPECT_FLOAT_EQ(alpha(c().faded), 1) << "faded in again after the exit faded it out";
}

INSTANTIATE_TEST_SUITE_P(Panels, RealPanel, ::testing::ValuesIn(kPanels),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- races on every panel that closes --------------------------------------------------------

struct ClosingPanel : RealPanel {};

TEST_P(ClosingPanel, ClosedWhileStillEnteringItLeavesFromItsLayoutAndComesBackToIt) {
  enter(c().scene);
  const engine::Vec3 rest = at(c().mover);
  open();
  frames(2);
  c().close(*this);
  seconds(c().offAfter + 0.1f);
  ASSERT_FALSE(active(c().panel));
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3) << "no drift from the cut entrance";
  open();
  seconds(1.5f);
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3);
}

TEST_P(ClosingPanel, ASecondPressOfCloseChangesNothing) {
  enter(c().scene);
  const engine::Vec3 rest = at(c().mover);
  open();
  seconds(1.5f);
  c().close(*this);
  seconds(0.1f);
  // The drawer's button toggles: its second press would open the drawer again, which is the
  // race below; the others press the same close again, as a hurried player does.
  if (std::string(c().name) != "settingsDrawer") c().close(*this);
  seconds(c().offAfter - 0.15f);
  EXPECT_TRUE(active(c().panel));
  seconds(0.1f);
  EXPECT_FALSE(active(c().panel)) << "one exit, one timer";
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3) << "put back once, not twice";
  open();
  seconds(1.5f);
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3);
}

TEST_P(ClosingPanel, OpenedAgainBeforeTheExitIsOverItStaysOpenInItsLayout) {
  enter(c().scene);
  const engine::Vec3 rest = at(c().mover);
  open();
  seconds(1.5f);
  c().close(*this);
  seconds(0.25f);
  c().open(*this);
  seconds(c().offAfter + 1.0f);
  EXPECT_TRUE(active(c().panel)) << "the old exit's timer does not switch the reopened panel off";
  EXPECT_TRUE(UIBase::isOpen(&object(c().panel)));
  EXPECT_NEAR(engine::Vec3::distance(at(c().mover), rest), 0, 1e-3);
  EXPECT_FLOAT_EQ(alpha(c().faded), 1);
  if (c().timeStopped) {
    EXPECT_EQ(ctx.timeScale(), 0) << "and the game still stands";
  }
  c().close(*this);
  seconds(c().offAfter + 0.1f);
  EXPECT_FALSE(active(c().panel)) << "it still closes";
}

bool closes(const PanelCase& c) { return static_cast<bool>(c.close); }
std::vector<PanelCase> closingPanels() {
  std::vector<PanelCase> out;
  for (const PanelCase& c : kPanels)
    if (closes(c)) out.push_back(c);
  return out;
}

INSTANTIATE_TEST_SUITE_P(Panels, ClosingPanel, ::testing::ValuesIn(closingPanels()),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- a level's own races ---------------------------------------------------------------------

TEST_F(PanelTest, TheLevelRunsOnWhileThePausePanelLeavesAndAVerdictMayShowMeanwhile) {
  enter(Where::Level);
  click("pause");
  seconds(1.0f);
  const float clock = GameManager::TimerNum;
  click("resume");
  seconds(0.3f);
  EXPECT_LT(GameManager::TimerNum, clock - 0.25f) << "the clock runs again as the panel leaves";
  ASSERT_TRUE(active("gamePausePanel"));
  Global::count = gm().target;
  gm().checkResult();
  EXPECT_TRUE(active("gameOverPanel")) << "the won panel opens over the leaving pause panel";
  seconds(1.0f);
  EXPECT_FALSE(active("gamePausePanel"));
  EXPECT_TRUE(UIBase::isOpen(&object("gameOverPanel")));
  EXPECT_TRUE(UIBase::isOpen(&object("blackBg")));
}

TEST_F(PanelTest, TheBackKeyDuringThePausePanelsExitAsksToLeaveAndStopsTheGameAgain) {
  enter(Where::Level);
  click("pause");
  seconds(1.0f);
  click("resume");
  frames(3);
  EXPECT_EQ(ctx.timeScale(), 1);
  back();
  EXPECT_TRUE(UIBase::isOpen(&object("ExitPopup")));
  EXPECT_EQ(ctx.timeScale(), 0);
  seconds(1.5f);
  EXPECT_FALSE(active("gamePausePanel")) << "the pause panel's exit ends under the popup";
  EXPECT_TRUE(active("ExitPopup"));
  click("PlayExitNoClick");
  EXPECT_EQ(ctx.timeScale(), 1);
}

TEST_F(PanelTest, TheBackKeyAnswersTheExitPopupAndAsksAgainDuringItsExit) {
  enter(Where::Level);
  back();
  seconds(1.0f);
  back();  // No
  EXPECT_EQ(ctx.timeScale(), 1);
  EXPECT_FALSE(UIBase::isOpen(&object("ExitPopup")));
  frames(5);
  back();  // the popup is on its way out: the back key asks again, as on the bare level
  EXPECT_EQ(ctx.timeScale(), 0);
  seconds(2.0f);
  EXPECT_TRUE(active("ExitPopup")) << "and the question stays";
  EXPECT_NEAR(engine::Vec3::distance(at("PlayExitYesClick"), {115, -108, 0}), 0, 1e-3);
}

TEST_F(PanelTest, AClosedPanelTakesNoPressesWhileItLeaves) {
  enter(Where::Level);
  click("pause");
  seconds(1.0f);
  auto* resume = object("resume").getComponent<engine::Graphic>();
  ASSERT_TRUE(resume->raycastTarget);
  click("resume");
  EXPECT_FALSE(resume->raycastTarget) << "its faded dim would otherwise hold the player's taps";
  EXPECT_FALSE(object("pauseDim").getComponent<engine::Graphic>()->raycastTarget);
  seconds(1.2f);
  click("pause");
  EXPECT_TRUE(resume->raycastTarget) << "pressable again on the next opening";
}

TEST_F(PanelTest, TheWayOnPulsesOnceTheWonPanelStands) {
  enter(Where::Level);
  Global::count = gm().target;
  gm().checkResult();
  engine::Transform& next = object("NextLevel").transform();
  float low = 10, high = 0;
  for (int i = 0; i < 30; ++i) {  // the entrance
    frames(1);
    high = std::max(high, next.localScale().x);
  }
  EXPECT_FLOAT_EQ(high, 1) << "no pulse while the panel still comes in";
  high = 0;
  for (int i = 0; i < 150; ++i) {
    frames(1);
    low = std::min(low, next.localScale().x);
    high = std::max(high, next.localScale().x);
  }
  EXPECT_GT(high, 1.05f) << "it swells";
  EXPECT_LT(low, 0.97f) << "and springs back past its size";
}

TEST_F(PanelTest, TheContinueOfferSlidesInFromItsSideWithTheLostPanel) {
  enter(Where::Level);
  gm().checkResult();
  ASSERT_TRUE(active("WatchVideoPanel"));
  const float start = at("WatchVideoPanel").x;
  seconds(1.5f);
  EXPECT_NEAR(start - at("WatchVideoPanel").x, 220, 1e-3) << "it comes from the right";
  int tracks = 0;
  for (engine::Graphic* g : object("WatchVideoPanel").getComponentsInChildren<engine::Graphic>(true))
    if (g->gameObject().name() == "ringTrack") {
      ++tracks;
      EXPECT_FLOAT_EQ(g->alpha(), 1) << "the track's faintness is in its picture, so the fade keeps it";
    }
  EXPECT_EQ(tracks, 1);
}

// ---- the main menu's own ---------------------------------------------------------------------

TEST_F(PanelTest, TheShopButtonPulsesWhileItCallsForThePlayerAndRestsAfterwards) {
  ctx.prefs().setInt("Coins", 120);
  enter(Where::Menu);
  engine::Transform& shop = object("BottlePurchaseBtnClick").transform();
  float high = 0;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    high = std::max(high, shop.localScale().x);
  }
  EXPECT_GT(high, 1.05f) << "120 coins buy a look: the button calls";
  click("BottlePurchaseBtnClick");
  frames(1);
  click("BottlePurchaseClick:1");  // bought: nothing left within reach
  frames(1);
  click("BackBtnClick");
  for (int i = 0; i < 60; ++i) {
    frames(1);
    EXPECT_FLOAT_EQ(shop.localScale().x, 1) << "at rest, frame " << i;
  }
}

TEST_F(PanelTest, TheBackKeyDuringTheShopsExitAnswersTheHomeScreen) {
  enter(Where::Menu);
  click("BottlePurchaseBtnClick");
  seconds(1.0f);
  back();
  EXPECT_TRUE(active("BottlePurchasePanel")) << "leaving";
  back();
  EXPECT_TRUE(UIBase::isOpen(&object("ExitPanel"))) << "the home screen's answer: asked whether to leave";
  seconds(1.5f);
  EXPECT_FALSE(active("BottlePurchasePanel"));
  EXPECT_TRUE(active("ExitPanel"));
}

}  // namespace
