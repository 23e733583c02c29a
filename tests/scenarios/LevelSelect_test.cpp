// The level-selection screen run headless: locks and stars from the saved keys, the start page,
// swipes and arrows, level presses, and the paged view's warnings.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "platform/engine/Art.h"
#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Image.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/ScrollRect.h"
#include "platform/engine/Text.h"
#include "progress/MyGameManager.h"
#include "progress/ScrollSnapRect.h"
#include "scenes/LevelSelectScene.h"

using namespace engine;

namespace {

// A point of the paged view between the two rows of level buttons.
constexpr Vec2 kViewCentre{640, 330};

// Each test owns a fresh Context, but Global and the other progress values are process-wide and
// would carry over from test to test, so they are reset on both sides of a run. A test sets its
// saved keys and Global values first, calls open(), then acts through queued pointer events or
// named buttons and steps the frames itself. Results are read from the scene's objects, from the
// paged view and from the captured trace.
struct LevelSelect : ::testing::Test {
  Context ctx;

  // The reset comes first so that no value of an earlier test reaches the scene. Capture is
  // switched on before any scene is loaded, so that the lines written while the screen is built
  // can be read as well.
  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    registerLevelSelectScene(ctx);
    // These are the two scenes the tests leave for. One empty object is enough, because only the
    // scene's name is checked after the change.
    for (const char* stub : {"LEVEL3", "MainMenu"}) ctx.registerScene(stub, [](Context& c) { c.createObject("stub"); });
  }
  void TearDown() override { resetProcessState(); }

  // The fatal assertion ends only this helper, not the calling test: a failed load is recorded and
  // the caller runs on. Keys and Global values that should shape the screen must be in place
  // before this call.
  void open() {
    ASSERT_TRUE(ctx.loadSceneNow("LEVEL_SELECT_new"));
    frames(1);
  }
  // Time passes only here, in fixed steps of a sixtieth of a second, so frames(60) is one second
  // of game time however fast the machine is.
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  // The event is only queued; a frame has to run before its effect can be checked. The position is
  // in screen pixels and is not converted.
  void pointer(InputEvent::Kind kind, Vec2 at) {
    InputEvent e;
    e.kind = kind;
    e.screen = at;
    ctx.input().queueEvent(e);
  }
  // Drags the pointer `dx` pixels sideways in `seconds`, then releases it.
  void swipe(float dx, float seconds) {
    // The press gets a frame of its own, so the drag starts from a pointer already held down. It
    // begins between the button rows, which keeps level buttons out of the gesture.
    pointer(InputEvent::Kind::PointerDown, kViewCentre);
    frames(1);
    // Adding a half rounds to the nearest frame: 0.2 s gives 12 steps and 0.5 s gives 30, even if
    // the product falls slightly short of the whole number. With 0 steps the loop is skipped, so
    // nothing is divided by zero.
    const int steps = static_cast<int>(seconds * 60 + 0.5f);
    for (int i = 1; i <= steps; ++i) {
      // The path is divided evenly. A drag of -150 in 12 steps moves 12.5 pixels a frame, from 640
      // down to 490, so the release at the same end point adds no further movement.
      pointer(InputEvent::Kind::PointerMove, {kViewCentre.x + dx * static_cast<float>(i) / steps, kViewCentre.y});
      frames(1);
    }
    pointer(InputEvent::Kind::PointerUp, {kViewCentre.x + dx, kViewCentre.y});
    frames(1);
  }
  // The paged view of the world on show.
  ScrollSnapRect& view() {
    ScrollSnapRect* s = ctx.findObjectOfType<ScrollSnapRect>();
    EXPECT_NE(s, nullptr);
    return *s;
  }
  // The horizontal offset of the scrolled content, which is what a page turn really moves.
  // Comparing it with _pagePositions shows that the slide has arrived, which currentPage() alone
  // does not.
  float contentX() { return view().gameObject().getComponent<ScrollRect>()->content->anchoredPosition().x; }
  // Reads the object's own switch and ignores its parents. That lets a test check buttons of a
  // world whose page is off, such as lock13 while nature is on show. An unknown name is a test
  // failure and counts as not shown.
  bool shown(const std::string& name) {
    GameObject* go = ctx.findIncludingInactive(name);
    EXPECT_NE(go, nullptr) << name;
    return go && go->activeSelf();
  }
  // Keeps the order of the trace, so comparing the result with an expected list also fails on an
  // additional, missing or reordered warning.
  std::vector<std::string> warnings() {
    std::vector<std::string> out;
    for (const auto& line : ctx.trace().linesOf("log"))
      if (line["level"] == "warning") out.push_back(line["text"]);
    return out;
  }
  // Looks through the whole captured trace, so it tells whether the scene was loaded at some time,
  // not whether it is active now. Tests that expect to stay on this screen check activeScene() for
  // that.
  bool sceneLoaded(const std::string& name) {
    for (const auto& line : ctx.trace().linesOf("scene"))
      if (line["name"] == name) return true;
    return false;
  }
};

// ---- locks and stars ---------------------------------------------------------------------------

struct ButtonCase {
  // Used as the last part of the test's name, so it must be unique within the suite and hold only
  // letters, digits and underscores.
  const char* name;
  // Saved before the scene is built. The key is "level" and the number, the value the stars won; a
  // level without a key has not been won.
  std::vector<std::pair<std::string, int>> keys;
  std::vector<std::string> visible;
  std::vector<std::string> hidden;
};
// GoogleTest finds this overload by argument type when it prints a parameter. Without it a failing
// case would be described by the raw bytes of the struct.
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

struct LevelButtons : LevelSelect, ::testing::WithParamInterface<ButtonCase> {};

TEST_P(LevelButtons, ShowLocksAndStarsFromSavedKeys) {
  for (const auto& [key, value] : GetParam().keys) ctx.prefs().setInt(key, value);
  open();
  for (const std::string& name : GetParam().visible) EXPECT_TRUE(shown(name)) << name << " should show";
  for (const std::string& name : GetParam().hidden) EXPECT_FALSE(shown(name)) << name << " should be hidden";
}

// A lock depends only on the level before it, and the stars on the level's own key. Winning level
// 12 therefore opens both 113, where nature goes on, and 13, the first of the desert. A value of 7
// for level 5 matches no star picture and shows the empty one, yet still opens level 6, while
// level 5 itself stays locked because level 4 has no key.
INSTANTIATE_TEST_SUITE_P(
    Progress, LevelButtons,
    ::testing::Values(
        ButtonCase{"freshInstall",
                   {},
                   {"level1_0star", "lock2", "lock13", "lock113", "lock213", "lock25"},
                   {"lock1", "level1_1star", "level2_0star", "level113_0star", "level13_0star"}},
        ButtonCase{"level12WonOpens113And13",
                   {{"level12", 1}},
                   {"level12_1star", "level113_0star", "level13_0star", "lock114", "lock14"},
                   {"level12_0star", "lock113", "lock13", "level114_0star"}},
        ButtonCase{"oneTwoThreeStars",
                   {{"level1", 1}, {"level2", 2}, {"level3", 3}},
                   {"level1_1star", "level2_2star", "level3_3star", "level4_0star", "lock5"},
                   {"level1_0star", "level2_0star", "level3_0star", "level2_1star", "level3_2star", "lock4"}},
        ButtonCase{"lastLevelsOpenNothing",
                   {{"level150", 3}, {"level224", 3}, {"level36", 3}},
                   {"level150_3star", "level224_3star", "level36_3star", "lock13", "lock25", "lock113", "lock213"},
                   {"level150_0star", "level36_0star"}},
        ButtonCase{"oddValueShowsEmptyStars", {{"level5", 7}}, {"level5_0star", "lock5"}, {"level5_1star", "lock6"}}),
    [](const auto& info) { return std::string(info.param.name); });

// The last level of each half has no button after it.
TEST_F(LevelSelect, NoButtonBeyondTheLastLevels) {
  open();
  // The search includes inactive objects, so null means that the button was never created, not
  // that it is hidden. The check for lock150 shows that the name pattern is right and that the two
  // nulls mean something.
  EXPECT_EQ(ctx.findIncludingInactive("lock151"), nullptr);
  EXPECT_EQ(ctx.findIncludingInactive("lock37"), nullptr);
  EXPECT_NE(ctx.findIncludingInactive("lock150"), nullptr);
}

TEST_F(LevelSelect, StarTotalsAndWorldPages) {
  ctx.prefs().setInt("level1", 3);
  ctx.prefs().setInt("level13", 2);
  Global::world = "D";
  open();
  EXPECT_FALSE(shown("nWorld"));
  EXPECT_TRUE(shown("dWorld"));
  EXPECT_FALSE(shown("sWorld"));
  // Both totals are expected although only the desert page is on. Level 13 counts for the desert,
  // so its 2 stars must not raise nature's 3. The trace is read because it holds the texts of both
  // pages.
  bool nature = false, desert = false;
  for (const auto& line : ctx.trace().linesOf("text")) {
    if (line["obj"] == "nStarCount" && line["text"] == "3") nature = true;
    if (line["obj"] == "dStartCount" && line["text"] == "2") desert = true;
  }
  EXPECT_TRUE(nature);
  EXPECT_TRUE(desert);
}

// The header names the world beside its star total.
struct HeaderCase {
  const char* world;
  const char* page;
  const char* name;
};
void PrintTo(const HeaderCase& c, std::ostream* os) { *os << c.world; }

struct WorldHeader : LevelSelect, ::testing::WithParamInterface<HeaderCase> {};

TEST_P(WorldHeader, ShowsTheWorldsNameOnItsPage) {
  Global::world = GetParam().world;
  open();
  GameObject* page = ctx.find(GetParam().page);
  ASSERT_NE(page, nullptr);
  std::string shownName;
  // The pages use the same child name, so only the direct children of this one are searched; a
  // search of the whole scene could return another world's header. If nothing matches, the string
  // stays empty and the comparison fails.
  for (Transform* child : page->transform().children())
    if (child->gameObject().name() == "worldName")
      if (auto* t = child->gameObject().getComponent<Text>()) shownName = t->text();
  EXPECT_EQ(shownName, GetParam().name);
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldHeader,
                         ::testing::Values(HeaderCase{"N", "nWorld", "Africa"}, HeaderCase{"D", "dWorld", "Desert"},
                                           HeaderCase{"S", "sWorld", "Snowy"}),
                         [](const auto& info) { return std::string(info.param.world); });

TEST_F(LevelSelect, OpeningClearsTheTutorialFlag) {
  // Set to true beforehand, so that the test passes only if opening the screen clears it.
  Global::tutorialDisplaye = true;
  open();
  EXPECT_FALSE(Global::tutorialDisplaye);
}

// ---- the start page ----------------------------------------------------------------------------

struct StartCase {
  const char* world;
  int currentLevel;
  // Counted from 0, as currentPage() does.
  int page;
};
void PrintTo(const StartCase& c, std::ostream* os) { *os << c.world << c.currentLevel; }

struct StartPage : LevelSelect, ::testing::WithParamInterface<StartCase> {};

TEST_P(StartPage, FollowsTheLastPlayedLevel) {
  Global::world = GetParam().world;
  Global::currentLevel = GetParam().currentLevel;
  open();
  // Two seconds are enough for a slide to the start page to end. The content must then stand
  // exactly on the page's position, not just near it.
  frames(120);
  EXPECT_EQ(view().currentPage(), GetParam().page);
  EXPECT_FALSE(view().isLerping());
  EXPECT_FLOAT_EQ(contentX(), view()._pagePositions.at(static_cast<size_t>(GetParam().page)).x);
}

// A page holds six levels. Nature runs 1-12 and then 113-150, so 7 is on page 1, 115 on page 2 and
// 120 on page 3; 125 is expected on page 0. The desert runs 13-24 and then 213-224, which puts 24
// on page 1 and 219 on page 3. Snow starts at 25, so 31 opens its second page.
INSTANTIATE_TEST_SUITE_P(Levels, StartPage,
                         ::testing::Values(StartCase{"N", 1, 0}, StartCase{"N", 6, 0}, StartCase{"N", 7, 1},
                                           StartCase{"N", 115, 2}, StartCase{"N", 120, 3}, StartCase{"N", 125, 0},
                                           StartCase{"D", 24, 1}, StartCase{"D", 219, 3}, StartCase{"S", 31, 1}),
                         [](const auto& info) {
                           return std::string(info.param.world) + std::to_string(info.param.currentLevel);
                         });

TEST_F(LevelSelect, SnowHidesTheNextArrowAfterOneStep) {
  Global::world = "S";
  open();
  EXPECT_FALSE(shown("sWorld/PreviousScreen"));
  // Each world has arrows of its own with the same names, so the path picks the snow page's
  // button.
  ASSERT_TRUE(Button::clickNamed(ctx, "sWorld/NextScreen"));
  frames(60);
  EXPECT_EQ(view().currentPage(), 1);
  EXPECT_FALSE(shown("sWorld/NextScreen"));
  EXPECT_TRUE(shown("sWorld/PreviousScreen"));
}

// The next arrow hides on a world's last page, not on a fixed page: nature has nine pages. (It
// used to hide on the fourth page of nature and desert alike.)
TEST_F(LevelSelect, NatureKeepsTheNextArrowUntilItsLastPage) {
  open();
  const int last = view().pageCount() - 1;
  // Nature has 12 levels up to 12 and 38 more from 113 to 150. Fifty levels at six a page fill
  // eight pages and start a ninth, whose index is 8.
  ASSERT_EQ(last, 8);
  for (int page = 1; page <= last; ++page) {
    // No frame runs between the presses. The page number and the arrows change with the press
    // itself, and the content catches up during the frames after the loop.
    ASSERT_TRUE(Button::clickNamed(ctx, "NextScreen"));
    EXPECT_EQ(view().currentPage(), page);
    EXPECT_EQ(shown("NextScreen"), page < last) << "page " << page;
    EXPECT_TRUE(shown("PreviousScreen")) << "page " << page;
  }
  frames(90);
  EXPECT_FLOAT_EQ(contentX(), view()._pagePositions.at(static_cast<size_t>(last)).x);
  ASSERT_TRUE(Button::clickNamed(ctx, "PreviousScreen"));
  EXPECT_TRUE(shown("NextScreen"));
}

TEST_F(LevelSelect, DesertHidesTheNextArrowOnItsFourthAndLastPage) {
  Global::world = "D";
  open();
  ASSERT_EQ(view().pageCount(), 4);
  // Three presses lead from page 0 to page 3, the last of four.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(Button::clickNamed(ctx, "dWorld/NextScreen"));
  EXPECT_FALSE(shown("dWorld/NextScreen"));
  EXPECT_TRUE(shown("dWorld/PreviousScreen"));
}

// After every snap the arrows show the page the view settles on, whatever brought it there.
struct ArrowCase {
  const char* name;
  int steps;  // next-arrow presses before the drag
  float dx;        // a drag of dx pixels (negative: towards the next page) ...
  float seconds;   // ... over this long
  int page;
  bool prev, next;
};
void PrintTo(const ArrowCase& c, std::ostream* os) { *os << c.name; }

struct ArrowsAfterASnap : LevelSelect, ::testing::WithParamInterface<ArrowCase> {};

TEST_P(ArrowsAfterASnap, FollowThePageShown) {
  const ArrowCase& c = GetParam();
  open();
  for (int i = 0; i < c.steps; ++i) ASSERT_TRUE(Button::clickNamed(ctx, "NextScreen"));
  // Lets the slide from the last press finish, so the drag starts from a resting page. A drag
  // begun in mid-slide would be measured from a position between two pages.
  frames(60);
  swipe(c.dx, c.seconds);
  frames(90);
  ASSERT_EQ(view().currentPage(), c.page);
  EXPECT_EQ(shown("PreviousScreen"), c.prev);
  EXPECT_EQ(shown("NextScreen"), c.next);
  // The trace agrees: the last word on each arrow is the one on screen.
  for (const char* arrow : {"PreviousScreen", "NextScreen"}) {
    // Starts as true, so an arrow that has no line in the trace counts as on. Later lines
    // overwrite earlier ones, which leaves the final state.
    bool last = true;
    for (const auto& line : ctx.trace().linesOf("active"))
      if (line["obj"] == arrow) last = line["on"];
    EXPECT_EQ(last, shown(arrow)) << arrow;
  }
}

// The cases reach the first page, a middle page and the last one, by slow drags and by a fast
// swipe. In the last case the page never changes: the view returns to page 0, and the previous
// arrow must still be hidden afterwards.
INSTANTIATE_TEST_SUITE_P(
    Drag, ArrowsAfterASnap,
    ::testing::Values(ArrowCase{"slowDragForwardFromTheFirst", 0, -400, 0.5f, 1, true, true},
                      ArrowCase{"slowDragBackToTheFirst", 1, 400, 0.5f, 0, false, true},
                      ArrowCase{"fastSwipeBackToTheFirst", 1, 150, 0.2f, 0, false, true},
                      ArrowCase{"slowDragForwardToTheLast", 7, -400, 0.5f, 8, true, false},
                      ArrowCase{"shortDragSnapsBackToTheFirst", 0, -150, 0.5f, 0, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Level selection reached with the clock stopped (a level left while frozen) must still page.
TEST_F(LevelSelect, OpenedWithTimeStoppedStillTurnsItsPages) {
  // Set before the scene is loaded, because opening the screen is what must start the clock again.
  ctx.setTimeScale(0);
  open();
  EXPECT_EQ(ctx.timeScale(), 1);
  ASSERT_TRUE(Button::clickNamed(ctx, "NextScreen"));
  frames(90);
  // The page number changes at the press even if nothing moves, so only the content's position
  // proves that the slide ran.
  EXPECT_FLOAT_EQ(contentX(), view()._pagePositions.at(1).x);
}

// ---- swipes ------------------------------------------------------------------------------------

struct SwipeCase {
  const char* name;
  float dx;  // negative: towards the next page
  float seconds;
  int page;
};
void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

struct Swipes : LevelSelect, ::testing::WithParamInterface<SwipeCase> {};

TEST_P(Swipes, TurnOrSnap) {
  open();
  swipe(GetParam().dx, GetParam().seconds);
  frames(120);
  EXPECT_EQ(view().currentPage(), GetParam().page);
  EXPECT_FLOAT_EQ(contentX(), view()._pagePositions.at(static_cast<size_t>(GetParam().page)).x);
}

// Distance and time both count. 150 pixels turn the page in 0.2 s but fall back in 0.5 s, and 60
// pixels are too short even when fast. A slow drag of 400 passes the middle and goes forward. The
// fast drag of 800 is too long for a swipe and settles on the nearest page, which is page 1.
INSTANTIATE_TEST_SUITE_P(Drag, Swipes,
                         ::testing::Values(SwipeCase{"fastShortTurns", -150, 0.2f, 1},
                                           SwipeCase{"slowShortSnapsBack", -150, 0.5f, 0},
                                           SwipeCase{"fastLongSnapsToNearest", -800, 0.2f, 1},
                                           SwipeCase{"slowPastHalfSnapsForward", -400, 0.5f, 1},
                                           SwipeCase{"fastTinySnapsBack", -60, 0.2f, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelSelect, FastSwipeBackTurnsToThePreviousPage) {
  // Level 8 lies on the second page, so the view opens there and has a page to go back to.
  Global::currentLevel = 8;
  open();
  frames(60);
  ASSERT_EQ(view().currentPage(), 1);
  swipe(150, 0.2f);
  frames(60);
  EXPECT_EQ(view().currentPage(), 0);
  EXPECT_FALSE(shown("PreviousScreen"));
}

TEST_F(LevelSelect, PageIndicatorFollowsThePage) {
  open();
  auto* first = ctx.findIncludingInactive("icon0")->getComponent<Image>();
  auto* second = ctx.findIncludingInactive("icon1")->getComponent<Image>();
  // The icons are compared with the view's own two sprites. After the turn both are checked, since
  // the old icon must be switched back as well as the new one marked.
  EXPECT_EQ(first->sprite, view().selectedPage);
  swipe(-150, 0.2f);
  frames(60);
  EXPECT_EQ(first->sprite, view().unselectedPage);
  EXPECT_EQ(second->sprite, view().selectedPage);
}

// ---- level buttons and leaving -----------------------------------------------------------------

TEST_F(LevelSelect, AnOpenLevelLoadsItsScene) {
  // Only level 2 needs a key: level 3 looks at the level directly before it and not at level 1.
  ctx.prefs().setInt("level2", 1);
  open();
  ASSERT_TRUE(Button::clickNamed(ctx, "PlayGame:3"));
  frames(1);
  EXPECT_TRUE(sceneLoaded("LEVEL3"));
}

TEST_F(LevelSelect, ALockedLevelDoesNothing) {
  open();
  // The press itself has to succeed. If the button were missing, the scene would stay as well and
  // the test would pass for the wrong reason.
  ASSERT_TRUE(Button::clickNamed(ctx, "PlayGame:3"));
  frames(2);
  EXPECT_FALSE(sceneLoaded("LEVEL3"));
  EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
}

TEST_F(LevelSelect, LoadLevelNeedsThePreviousLevelWon) {
  ctx.prefs().setInt("level12", 1);
  open();
  // Drops the line written when this screen was loaded, so that the later check for no scene lines
  // covers only the press. Level 12 opens 113, but 114 needs 113 to be won.
  ctx.trace().clearCaptured();
  ASSERT_TRUE(Button::clickNamed(ctx, "LoadLevel:114"));
  frames(2);
  EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
  EXPECT_TRUE(ctx.trace().linesOf("scene").empty());
}

TEST_F(LevelSelect, BackKeyGoesToTheMainMenu) {
  Global::currentLevel = 120;
  open();
  InputEvent back;
  back.kind = InputEvent::Kind::Back;
  ctx.input().queueEvent(back);
  frames(1);
  EXPECT_TRUE(sceneLoaded("MainMenu"));
  // The level is copied to exitLevel before currentLevel goes back to 1; in the other order 120
  // would be lost. The flag checked below makes the main menu open on its world panel.
  EXPECT_EQ(Global::exitLevel, 120);
  EXPECT_EQ(Global::currentLevel, 1);
  EXPECT_TRUE(Global::fromLevelSelection);
}

TEST_F(LevelSelect, ADragThatBeginsOnALevelButtonTurnsThePageWithoutPressingIt) {
  open();
  // This is the point (420, 430), on the button of level 1. That level is open on a new
  // installation, so no lock could hide a press that wrongly gets through.
  const Vec2 levelOne{640 - 220, 330 + 100};
  pointer(InputEvent::Kind::PointerDown, levelOne);
  frames(1);
  for (int i = 1; i <= 12; ++i) {
    // Twelve steps of 12.5 pixels make 150 pixels in 0.2 s, the same gesture that turns a page
    // when it starts between the buttons.
    pointer(InputEvent::Kind::PointerMove, {levelOne.x - 12.5f * static_cast<float>(i), levelOne.y});
    frames(1);
  }
  pointer(InputEvent::Kind::PointerUp, {levelOne.x - 150, levelOne.y});
  frames(60);
  EXPECT_EQ(view().currentPage(), 1);
  EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
}

TEST_F(LevelSelect, GoingToTheBackgroundReportsTheWorld) {
  Global::world = "S";
  open();
  ctx.setApplicationPaused(true);
  // Coming back must not report anything: the single event expected below belongs to the pause.
  ctx.setApplicationPaused(false);
  auto events = ctx.trace().linesOf("analytics");
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], "S_DeviceHome");
}

// ---- the paged view's warnings ---------------------------------------------------------------

struct PagedViewSetup {
  const char* name;
  // Exactly one of the two should be true. With both or neither, the view logs a warning and pages
  // horizontally.
  bool horizontal, vertical;
  int icons;             // indicator icons (the view has three pages)
  int iconWithoutImage;  // -1: every icon has its image
  std::vector<std::string> expected;
};
void PrintTo(const PagedViewSetup& c, std::ostream* os) { *os << c.name; }

struct PagedViewWarnings : LevelSelect, ::testing::WithParamInterface<PagedViewSetup> {};

TEST_P(PagedViewWarnings, AreLoggedAndPagingGoesOn) {
  const PagedViewSetup& p = GetParam();
  // The builder holds the parameter by reference. That works because the scene is loaded within
  // this test, while the parameter still exists.
  ctx.registerScene("Paged", [&p](Context& c) {
    GameObject* canvas = c.createObject("Canvas");
    canvas->addComponent<Canvas>();
    GameObject* view = c.createObject("view", &canvas->transform());
    // The width of 720 is the distance between two pages in the positions checked below.
    view->addComponent<RectTransform>()->setSize(720, 400);
    view->addComponent<Image>();
    GameObject* content = c.createObject("content", &view->transform());
    auto* contentRect = content->addComponent<RectTransform>();
    for (int i = 0; i < 3; ++i)
      c.createObject("page" + std::to_string(i), &content->transform())->addComponent<RectTransform>();
    auto* scroll = view->addComponent<ScrollRect>();
    scroll->content = contentRect;
    scroll->horizontal = p.horizontal;
    scroll->vertical = p.vertical;
    scroll->inertia = false;
    // The sprites and the icon parent are assigned after the component is added, so the view can
    // read them only once the builder has gone further.
    auto* snap = view->addComponent<ScrollSnapRect>();
    snap->selectedPage = Sprite::whole(Art::disc(8, Color::white()));
    snap->unselectedPage = Sprite::whole(Art::disc(6, Color::white()));
    GameObject* icons = c.createObject("icons", &canvas->transform());
    for (int i = 0; i < p.icons; ++i) {
      GameObject* icon = c.createObject("icon" + std::to_string(i), &icons->transform());
      // With -1 the test is true for each index, so every icon gets its image.
      if (i != p.iconWithoutImage) icon->addComponent<Image>();
    }
    snap->pageSelectionIcons = icons;
  });
  ASSERT_TRUE(ctx.loadSceneNow("Paged"));
  frames(1);
  EXPECT_EQ(warnings(), p.expected);
  ScrollSnapRect& s = view();
  EXPECT_EQ(s.pageCount(), 3);
  // Called directly, since this small scene has no arrow buttons.
  s.NextScreen();
  frames(60);
  EXPECT_EQ(s.currentPage(), 1);
  // Pages one viewport apart, centred around the content's middle.
  ASSERT_EQ(s._pagePositions.size(), 3u);
  // Page i rests at 720 * (1 - i), which gives 720, 0 and -720. The content moves left as the page
  // number rises.
  EXPECT_FLOAT_EQ(s._pagePositions[0].x, 720);
  EXPECT_FLOAT_EQ(s._pagePositions[1].x, 0);
  EXPECT_FLOAT_EQ(s._pagePositions[2].x, -720);
  s.NextScreen();
  frames(60);
  EXPECT_EQ(s.currentPage(), 2);
  EXPECT_FLOAT_EQ(contentX(), -720);
}

INSTANTIATE_TEST_SUITE_P(
    Setup, PagedViewWarnings,
    ::testing::Values(
        PagedViewSetup{"clean", true, false, 3, -1, {}},
        PagedViewSetup{"bothDirections",
                       true,
                       true,
                       3,
                       -1,
                       {"Confusing setting of horizontal/vertical direction. Default set to horizontal."}},
        PagedViewSetup{"noDirection",
                       false,
                       false,
                       3,
                       -1,
                       {"Confusing setting of horizontal/vertical direction. Default set to horizontal."}},
        PagedViewSetup{"fewerIcons",
                       true,
                       false,
                       2,
                       -1,
                       {"Different count of pages and selection icons - will not show page selection"}},
        PagedViewSetup{
            "iconWithoutImage", true, false, 3, 1, {"Page selection icon at position 1 is missing Image component"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
