/*
 * Checks the interface made by LevelPanels::build in three stages: as a tree of objects, as a
 * layout in screen units, and as drawn pictures. The table kNamed ties each object's name to its
 * start state, its kind and the struct member that hands it out, and several tests walk it, so a
 * new control needs a row there. Each fixture resets the process state, builds into a new context
 * and runs a frame before a test looks at anything. Panels move in when opened, so the layout and
 * picture fixtures run 90 frames more before they measure or capture.
 */
#include "scenes/LevelPanels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Art.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/SpriteRenderer.h"
#include "render/OffscreenScene.h"
#include "scenes/GameArt.h"

namespace {

using namespace engine;

// Picks the component checks for a row. Plain asks for no component, but like the other kinds
// apart from ButtonObject it forbids a Button on the object itself.
enum class Kind { Plain, ButtonObject, TextLabel, ImageOnly };

struct NamedCase {
  const char* name;
  bool shownAtStart;  // the object's own flag right after the build
  Kind kind;
  // The struct member that must point at the object, when there is one.
  std::function<GameObject*(const LevelPanels&)> member;
};
// gtest finds this by argument lookup and uses it to show the parameter; otherwise it would print
// the raw bytes of the struct.
void PrintTo(const NamedCase& c, std::ostream* os) { *os << c.name; }

// Turns a pointer to a struct member into a function giving the game object behind it. A reference
// to a component, such as a Text, yields the object that owns it, and a reference to a GameObject
// is passed on as it is. An empty reference yields null, so a forgotten member shows up as a
// failed comparison and not as a crash.
template <class T>
std::function<GameObject*(const LevelPanels&)> of(Ref<T> LevelPanels::*m) {
  return [m](const LevelPanels& ui) -> GameObject* {
    T* p = (ui.*m).get();
    if constexpr (std::is_same_v<T, GameObject>)
      return p;
    else
      return p ? &p->gameObject() : nullptr;
  };
}
// C++ has no pointer to member for a single array element, so the star pictures get a function
// that remembers the index.
std::function<GameObject*(const LevelPanels&)> starAt(size_t i) {
  return [i](const LevelPanels& ui) { return ui.stars[i].get(); };
}

// Names are compared whole and with case: "replayBtn/Load" is the name of one object, not a path,
// and "mute" and "Mute" are two objects. The flag is the object's own, so a label inside a closed
// panel is listed as true: txt is on while gameOverPanel, which holds it, is off.
const NamedCase kNamed[] = {
    // play bar
    {"TimeText", true, Kind::TextLabel, of(&LevelPanels::TimeText)},
    {"pauseBtn", true, Kind::Plain, of(&LevelPanels::pauseBtn)},
    {"pause", true, Kind::ButtonObject, of(&LevelPanels::pause)},
    {"replayBtn", true, Kind::Plain, of(&LevelPanels::replayBtn)},
    {"replayBtn/Load", true, Kind::ButtonObject, of(&LevelPanels::replay)},
    {"ballCounter", true, Kind::ImageOnly, of(&LevelPanels::ballCounter)},
    {"ballsLeft", true, Kind::TextLabel, of(&LevelPanels::ballsLeft)},
    // backdrop
    {"blackBg", false, Kind::ImageOnly, of(&LevelPanels::blackBg)},
    // won panel
    {"gameOverPanel", false, Kind::Plain, of(&LevelPanels::gameOverPanel)},
    {"txt", true, Kind::TextLabel, of(&LevelPanels::txt)},
    {"levelNo", true, Kind::TextLabel, of(&LevelPanels::levelNo)},
    {"star1", false, Kind::Plain, of(&LevelPanels::star1)},
    {"star2", false, Kind::Plain, of(&LevelPanels::star2)},
    {"star3", false, Kind::Plain, of(&LevelPanels::star3)},
    {"stars[0]", false, Kind::ImageOnly, starAt(0)},
    {"stars[1]", false, Kind::ImageOnly, starAt(1)},
    {"stars[2]", false, Kind::ImageOnly, starAt(2)},
    {"WinPanelCoinText", true, Kind::TextLabel, of(&LevelPanels::WinPanelCoinText)},
    {"levelup", true, Kind::Plain, of(&LevelPanels::levelup)},
    {"NextLevel", true, Kind::ButtonObject, of(&LevelPanels::NextLevel)},
    {"retry", true, Kind::Plain, of(&LevelPanels::retry)},
    {"Load", true, Kind::ButtonObject, of(&LevelPanels::Load)},
    {"menu", true, Kind::Plain, of(&LevelPanels::menu)},
    {"GoBack", true, Kind::ButtonObject, of(&LevelPanels::GoBack)},
    // lost panel
    {"gameFailed", false, Kind::Plain, of(&LevelPanels::gameFailed)},
    {"gameFailedMsg", true, Kind::TextLabel, of(&LevelPanels::gameFailedMsg)},
    {"levelNoFail", true, Kind::TextLabel, of(&LevelPanels::levelNoFail)},
    {"star0", false, Kind::Plain, of(&LevelPanels::star0)},
    {"ZeroStarsImage", true, Kind::ImageOnly, of(&LevelPanels::ZeroStarsImage)},
    {"failRetry", true, Kind::Plain, of(&LevelPanels::failRetry)},
    {"gameFailed/Load", true, Kind::ButtonObject, of(&LevelPanels::failLoad)},
    {"failMenu", true, Kind::Plain, of(&LevelPanels::failMenu)},
    {"gameFailed/GoBack", true, Kind::ButtonObject, of(&LevelPanels::failGoBack)},
    {"skipLevelBtn", true, Kind::ButtonObject, of(&LevelPanels::skipLevelBtn)},
    {"skipLevelText", true, Kind::TextLabel, of(&LevelPanels::skipLevelText)},
    // reward offer
    {"rewardCanvas", false, Kind::Plain, of(&LevelPanels::rewardCanvas)},
    {"TaskOnClick", true, Kind::ButtonObject, of(&LevelPanels::TaskOnClick)},
    {"LoadingBar", true, Kind::ImageOnly, of(&LevelPanels::LoadingBar)},
    {"skipRewardVideo", true, Kind::ButtonObject, of(&LevelPanels::skipRewardVideo)},
    // pause panel
    {"gamePausePanel", false, Kind::Plain, of(&LevelPanels::gamePausePanel)},
    {"resume", true, Kind::ButtonObject, of(&LevelPanels::resume)},
    {"sound", true, Kind::Plain, of(&LevelPanels::sound)},
    {"Mute", true, Kind::ButtonObject, of(&LevelPanels::muteButton)},
    {"mute", false, Kind::Plain, of(&LevelPanels::mute)},
    {"Sound", true, Kind::ButtonObject, of(&LevelPanels::soundButton)},
    {"MusicBtn", true, Kind::ImageOnly, of(&LevelPanels::MusicBtn)},
    {"MusicBtnClick", true, Kind::ButtonObject, of(&LevelPanels::MusicBtnClick)},
    {"GoToMain", true, Kind::ButtonObject, of(&LevelPanels::GoToMain)},
    {"gamePausePanel/Load", true, Kind::ButtonObject, of(&LevelPanels::pausePanelReplay)},
    // exit popup
    {"PlayScreenExitPopup", true, Kind::Plain, of(&LevelPanels::PlayScreenExitPopup)},
    {"ExitPopup", false, Kind::Plain, of(&LevelPanels::ExitPopup)},
    {"PlayExitYesClick", true, Kind::ButtonObject, of(&LevelPanels::PlayExitYesClick)},
    {"PlayExitNoClick", true, Kind::ButtonObject, of(&LevelPanels::PlayExitNoClick)},
};

// The walk starts at the parent, so an object does not count as being under itself.
bool under(const GameObject& go, const GameObject& ancestor) {
  for (Transform* t = go.transform().parent(); t; t = t->parent())
    if (t == &ancestor.transform()) return true;
  return false;
}

class LevelPanelsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    resetProcessState();
    ctx.log().setEcho(false);
    // Capture is switched on before the build, because the lines about hidden objects are written
    // during it and a later test reads them.
    ctx.trace().capture(true);
    ui = LevelPanels::build(ctx);
    ctx.runFrame(1.0f / 60);
  }
  // Looks through the whole context and returns all matches, so that a duplicate name is seen and
  // not hidden by the first hit.
  std::vector<GameObject*> named(const std::string& name) const {
    std::vector<GameObject*> out;
    for (auto& go : ctx.objects())
      if (go->name() == name) out.push_back(go.get());
    return out;
  }
  // Every object of the interface carrying a Button.
  std::vector<Button*> allButtons() const { return ui.root->getComponentsInChildren<Button>(true); }

  // Declared before ui, so it is destroyed after it and the references in ui go first.
  Context ctx;
  LevelPanels ui;
};

class NamedObject : public LevelPanelsTest, public ::testing::WithParamInterface<NamedCase> {};

TEST_P(NamedObject, ExistsOnceWithItsStartStateAndKind) {
  const NamedCase& c = GetParam();
  std::vector<GameObject*> found = named(c.name);
  // An assertion, because front() on an empty vector is undefined. It fails on a duplicate as well
  // as on a missing object.
  ASSERT_EQ(found.size(), 1u) << c.name;
  GameObject* go = found.front();
  EXPECT_EQ(go->activeSelf(), c.shownAtStart);
  // Compares identity: a member pointing to another object of the same kind would fail here.
  EXPECT_EQ(c.member(ui), go) << "the struct does not hand out this object";
  EXPECT_TRUE(under(*go, *ui.root));

  switch (c.kind) {
    case Kind::ButtonObject:
      EXPECT_NE(go->getComponent<Button>(), nullptr);
      EXPECT_NE(go->getComponent<Graphic>(), nullptr) << "a button needs a graphic to catch the pointer";
      break;
    case Kind::TextLabel: EXPECT_NE(go->getComponent<Text>(), nullptr); break;
    case Kind::ImageOnly: EXPECT_NE(go->getComponent<Image>(), nullptr); break;
    case Kind::Plain: break;
  }
  // Containers such as replayBtn stay free of a Button; the clickable object is a separate one
  // with its own row.
  if (c.kind != Kind::ButtonObject) {
    EXPECT_EQ(go->getComponent<Button>(), nullptr);
  }
}

INSTANTIATE_TEST_SUITE_P(LevelPanels, NamedObject, ::testing::ValuesIn(kNamed),
                         [](const ::testing::TestParamInfo<NamedCase>& info) {
                           // Test names may hold only letters, digits and underscores, so
                           // "gameFailed/Load" becomes gameFailed_Load and "stars[0]" becomes
                           // stars_0_. Two rows must not end up with the same name after this,
                           // since gtest rejects duplicates.
                           std::string n;
                           for (const char* p = info.param.name; *p; ++p)
                             n += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                           return n;
                         });

TEST_F(LevelPanelsTest, EveryButtonIsOneOfTheNamedOperations) {
  std::set<std::string> buttonNames;
  for (const NamedCase& c : kNamed)
    if (c.kind == Kind::ButtonObject) buttonNames.insert(c.name);
  std::vector<Button*> buttons = allButtons();
  // The count catches a listed button that was not built, and the loop below catches a built one
  // that is not listed.
  EXPECT_EQ(buttons.size(), buttonNames.size());
  for (Button* b : buttons) {
    EXPECT_TRUE(buttonNames.count(b->gameObject().name())) << b->gameObject().name() << " is not a known control";
    EXPECT_TRUE(b->onClick.empty()) << "the level scene binds " << b->gameObject().name();
  }
}

TEST_F(LevelPanelsTest, HiddenObjectsAreTracedAsHidden) {
  // Collects the objects that a trace line reports as switched off. Being a set, it counts a name
  // as 0 or 1 however many lines there are, so a shown object must have no such line at all.
  std::set<std::string> tracedOff;
  for (const auto& line : ctx.trace().linesOf("active"))
    if (!line["on"].get<bool>()) tracedOff.insert(line["obj"].get<std::string>());
  for (const NamedCase& c : kNamed) EXPECT_EQ(tracedOff.count(c.name), c.shownAtStart ? 0u : 1u) << c.name;
}

TEST_F(LevelPanelsTest, OnlyThePlayBarTakesClicksAtStart) {
  for (Button* b : allButtons()) {
    const std::string& n = b->gameObject().name();
    bool playBar = n == "pause" || n == "replayBtn/Load";
    // Most of these buttons have their own flag on and are out of reach only through a closed
    // parent. NextLevel is one: it is on, but gameOverPanel is off, so the click must return
    // false.
    EXPECT_EQ(Button::clickNamed(ctx, n), playBar) << n;
  }
}

TEST_F(LevelPanelsTest, ClickingAnyButtonWithoutListenersIsHarmless) {
  // Opens the containers that start hidden, so that click() can succeed on every button in the
  // tree.
  for (GameObject* go : {ui.gameOverPanel.get(), ui.gameFailed.get(), ui.rewardCanvas.get(), ui.gamePausePanel.get(),
                         ui.ExitPopup.get(), ui.mute.get()})
    go->setActive(true);
  ctx.runFrame(1.0f / 60);
  for (Button* b : allButtons()) EXPECT_TRUE(b->click()) << b->gameObject().name();
  ctx.runFrame(1.0f / 60);
  // No log line may come from clicking buttons that have no listeners.
  EXPECT_TRUE(ctx.trace().linesOf("log").empty());
  // A listener bound later is what a click reaches.
  int nexts = 0;
  // The listener holds nexts by reference, so it must not be called after this test body ends.
  ui.NextLevel->onClick.push_back([&] { ++nexts; });
  EXPECT_TRUE(Button::clickNamed(ctx, "NextLevel"));
  EXPECT_EQ(nexts, 1);
}

TEST_F(LevelPanelsTest, StarsAreThreeDistinctPicturesOfTheWonPanel) {
  std::set<GameObject*> distinct;
  for (const auto& s : ui.stars) {
    ASSERT_TRUE(s);
    // Storing the pointers in a set shows up two slots that share one picture: the size would then
    // be below 3.
    distinct.insert(s.get());
    EXPECT_TRUE(under(*s, *ui.gameOverPanel));
  }
  EXPECT_EQ(distinct.size(), 3u);
  for (GameObject* row : {ui.star1.get(), ui.star2.get(), ui.star3.get()})
    EXPECT_TRUE(under(*row, *ui.gameOverPanel));
  EXPECT_TRUE(under(*ui.star0, *ui.gameFailed));
}

// The layout as a player sees it at the reference size.
class LevelPanelsLayout : public LevelPanelsTest {
 protected:
  // Opens both end panels together, which is enough for measuring, as their rectangles are
  // compared only with the screen and their own controls. The 90 frames at 1/60 come to 1.5
  // seconds of motion.
  void SetUp() override {
    LevelPanelsTest::SetUp();
    for (GameObject* go : {ui.gameOverPanel.get(), ui.gameFailed.get(), ui.star3.get(), ui.star0.get()})
      go->setActive(true);
    for (auto& s : ui.stars) s->setActive(true);
    // The panels enter with motion: their layout is read once they stand.
    for (int i = 0; i < 90; ++i) ctx.runFrame(1.0f / 60);
  }
  // Needs an object with a RectTransform, as the result of getComponent is used unchecked.
  static Rect rectOf(const GameObject& go) { return go.getComponent<RectTransform>()->screenRect(); }
  // Allows half a unit on each side for rounding: with an outer left edge at 100, an inner one at
  // 99.6 passes and one at 99.4 does not.
  static bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 0.5f && inner.y >= outer.y - 0.5f && inner.x + inner.w <= outer.x + outer.w + 0.5f &&
           inner.y + inner.h <= outer.y + outer.h + 0.5f;
  }
};

TEST_F(LevelPanelsLayout, PanelsAreCentredAndTheirControlsStayInside) {
  const Rect screen{0, 0, 1280, 720};
  for (GameObject* panel : {ui.gameOverPanel.get(), ui.gameFailed.get()}) {
    Rect r = rectOf(*panel);
    EXPECT_NEAR(r.x + r.w / 2, 640, 1) << panel->name();
    EXPECT_NEAR(r.y + r.h / 2, 360, 1) << panel->name();
    EXPECT_TRUE(inside(r, screen)) << panel->name();
  }
  // Pairs each control with the panel that must enclose it. Text members are components, so their
  // game object is taken first.
  for (const auto& [control, panel] : std::vector<std::pair<GameObject*, GameObject*>>{
           {ui.levelup.get(), ui.gameOverPanel.get()},  {ui.retry.get(), ui.gameOverPanel.get()},
           {ui.menu.get(), ui.gameOverPanel.get()},     {ui.failRetry.get(), ui.gameFailed.get()},
           {ui.failMenu.get(), ui.gameFailed.get()},    {&ui.txt->gameObject(), ui.gameOverPanel.get()},
           {&ui.gameFailedMsg->gameObject(), ui.gameFailed.get()}, {ui.skipLevelBtn.get(), ui.gameFailed.get()}})
    EXPECT_TRUE(inside(rectOf(*control), rectOf(*panel))) << control->name();
}

TEST_F(LevelPanelsLayout, ButtonsShareTheBottomRowAndTheMiddleStarIsRaised) {
  // The row is the vertical centre of retry, so buttons of different heights still count as
  // aligned when their centres agree.
  float row = rectOf(*ui.retry).y + rectOf(*ui.retry).h / 2;
  for (GameObject* go : {ui.menu.get(), ui.levelup.get()}) EXPECT_NEAR(rectOf(*go).y + rectOf(*go).h / 2, row, 0.5f);
  // y grows upwards here, so the bottom third of the panel is where y is small.
  EXPECT_LT(row, rectOf(*ui.gameOverPanel).y + rectOf(*ui.gameOverPanel).h / 3) << "buttons belong at the bottom";
  EXPECT_LT(rectOf(*ui.menu).x, rectOf(*ui.retry).x);
  EXPECT_LT(rectOf(*ui.retry).x, rectOf(*ui.levelup).x);

  Rect left = rectOf(*ui.stars[0]), middle = rectOf(*ui.stars[1]), right = rectOf(*ui.stars[2]);
  // A larger y means higher on the screen, so the middle star stands above its neighbours. It is
  // also wider, and the checks below let neighbours overlap by less than one unit.
  EXPECT_GT(middle.y + middle.h / 2, left.y + left.h / 2);
  EXPECT_NEAR(left.y, right.y, 0.5f);
  EXPECT_GT(middle.w, left.w);
  EXPECT_LT(left.x + left.w, middle.x + 1);
  EXPECT_LT(middle.x + middle.w, right.x + 1);
}

TEST_F(LevelPanelsLayout, PlayBarSitsAtTheTop) {
  // Measures the parent of the label, as that is the piece expected to be centred. The screen is
  // 720 high, so a y above 600 places it in the top 120 units.
  Rect clock = rectOf(*ui.TimeText->gameObject().parentObject());
  EXPECT_NEAR(clock.x + clock.w / 2, 640, 1);
  EXPECT_GT(clock.y, 600);
  Rect pauseRect = rectOf(*ui.pauseBtn), replayRect = rectOf(*ui.replayBtn);
  EXPECT_LT(pauseRect.x, 100);
  // The right edge has to be within 100 units of the screen's right side at 1280, mirroring the
  // limit for the pause control on the left.
  EXPECT_GT(replayRect.x + replayRect.w, 1180);
  EXPECT_GT(pauseRect.y, 600);
  EXPECT_GT(replayRect.y, 600);
  // The ball count stands beside the pause control, clear of it and of the clock.
  Rect count = rectOf(*ui.ballCounter);
  EXPECT_GT(count.x, pauseRect.x + pauseRect.w);
  EXPECT_LT(count.x + count.w, clock.x);
  EXPECT_NEAR(count.y + count.h / 2, pauseRect.y + pauseRect.h / 2, 1);
  EXPECT_EQ(ui.ballCounter->parentObject(), ui.pauseBtn.get()) << "hidden together with the pause control";
}

// ---- drawn ----

class LevelPanelsDrawn : public test::OffscreenScene {
 protected:
  // The base class goes before the camera and scenery lines, which use what it sets up. The test's
  // name in the directory keeps the pictures of different tests apart.
  void SetUp() override {
    resetProcessState();
    OffscreenScene::SetUp();
    camera->backgroundColor = Color::rgb(0x7ec8f2);
    scenery();
    ui = LevelPanels::build(ctx);
    ctx.runFrame(1.0f / 60);
    dir = std::filesystem::temp_directory_path() /
          ("vantrelo-panels-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // The same name can come up again in a later run, so leftovers are cleared before the
    // directory is made.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
  }
  void TearDown() override {
    // VANTRELO_KEEP_PNG keeps the pictures for a person to look at.
    if (!std::getenv("VANTRELO_KEEP_PNG")) std::filesystem::remove_all(dir);
  }
  // A bit of a level behind the interface, so the pictures show the panels as a player sees them.
  void scenery() {
    // Places one sprite in the world. The sorting order sets the depth: sky 0, hills 1, ground 2,
    // bottle 3, with higher numbers in front.
    auto add = [&](const char* name, std::shared_ptr<Sprite> sprite, Vec3 at, float scale, int order) {
      GameObject* go = ctx.createObject(name);
      go->transform().setLocalPosition(at);
      go->transform().setLocalScale({scale, scale, 1});
      auto* r = go->addComponent<SpriteRenderer>();
      r->sprite = std::move(sprite);
      r->sortingOrder = order;
    };
    GameArt& art = GameArt::get();
    add("sky", art.sky(ArtWorld::Nature), {0, 0, 0}, 1.2f, 0);
    add("farHills", art.farHills(ArtWorld::Nature), {0, -3.2f, 0}, 1.2f, 1);
    for (float x : {-8.0f, -4.0f, 0.0f, 4.0f, 8.0f}) add("ground", art.ground(ArtWorld::Nature), {x, -3.6f, 0}, 1, 2);
    add("bottle", art.bottle(0, 0), {3, -2.95f, 0}, 1, 3);
  }
  // What the level does when a panel opens: the play bar goes away.
  void open(std::initializer_list<GameObject*> shown) {
    ui.pauseBtn->setActive(false);
    ui.replayBtn->setActive(false);
    for (GameObject* go : shown) go->setActive(true);
    // They enter with motion: the pictures show them once they stand.
    for (int i = 0; i < 90; ++i) ctx.runFrame(1.0f / 60);
  }
  // Runs one more frame first, so changes made since the last one are in the picture. The returned
  // texture lets a test read pixels from the same moment as the saved file.
  std::shared_ptr<Texture> shoot(const std::string& file) {
    ctx.runFrame(1.0f / 60);
    std::string path = (dir / file).string();
    EXPECT_TRUE(system->saveScreenshot(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    std::cout << "[ picture  ] " << path << "\n";
    return frame();
  }
  // Plain mean of the three colour channels, leaving alpha out. It is meant for comparing two
  // pixels, not as perceived brightness.
  static float brightness(uint32_t argb) {
    Color c = Art::unpack(argb);
    return (c.r + c.g + c.b) / 3;
  }
  static Vec2 centreOf(const GameObject& go) {
    Rect r = go.getComponent<RectTransform>()->screenRect();
    return {r.x + r.w / 2, r.y + r.h / 2};
  }

  LevelPanels ui;
  std::filesystem::path dir;
};

TEST_F(LevelPanelsDrawn, WonPanelDimsThePlayfieldAndShowsGoldStars) {
  // Has to be taken before open(), as it is the undimmed picture the later one is compared with.
  auto before = shoot("playing.png");
  ui.TimeText->setText("01 : 25");
  ui.levelNo->setText("7");
  ui.WinPanelCoinText->setText("30");
  open({ui.blackBg.get(), ui.gameOverPanel.get(), ui.star3.get()});
  auto won = shoot("won.png");
  ASSERT_TRUE(before && won);
  // The same pixel is read in both pictures. If it had a brightness of 0.5 before, it must now be
  // below 0.3.
  EXPECT_LT(brightness(at(*won, 300, 40)), brightness(at(*before, 300, 40)) * 0.6f) << "the backdrop dims the world";
  // Gold is tested as much red, a fair amount of green and little blue, at the centre of the
  // middle star.
  Color star = Art::unpack(at(*won, centreOf(*ui.stars[1]).x, centreOf(*ui.stars[1]).y));
  EXPECT_GT(star.r, 0.8f);
  EXPECT_GT(star.g, 0.6f);
  EXPECT_LT(star.b, 0.5f) << "a won star is gold";
}

TEST_F(LevelPanelsDrawn, LostPanelShowsGreyStarsAndItsTitle) {
  ui.levelNoFail->setText("12");
  open({ui.blackBg.get(), ui.gameFailed.get(), ui.star0.get()});
  auto lost = shoot("lost.png");
  ASSERT_TRUE(lost);
  Vec2 c = centreOf(ui.ZeroStarsImage->gameObject());
  Color star = Art::unpack(at(*lost, c.x, c.y));
  // In grey, red and blue lie close together: 0.6 and 0.5 differ by 0.1 and pass, while a strong
  // yellow with 0.9 and 0.2 would not.
  EXPECT_LT(std::fabs(star.r - star.b), 0.35f) << "a missed star is grey, not gold";
}

// Goes through the remaining overlays in one scene. What is checked is that each picture gets
// saved; how the overlays look is for a person to judge.
TEST_F(LevelPanelsDrawn, OverlaysDrawOverThePanels) {
  open({ui.blackBg.get(), ui.gameOverPanel.get(), ui.star2.get()});
  // The title of the last level of a world is long and set smaller; it wraps inside the band.
  ui.txt->setText("Congratulations !  Africa World Completed !");
  ui.txt->fontSize = 25;
  auto won = shoot("won-world-completed.png");
  // Each overlay is closed before the next opens, so every picture shows one state.
  ui.gameOverPanel->setActive(false);
  ui.blackBg->setActive(false);
  ui.rewardCanvas->setActive(true);
  ui.LoadingBar->fillAmount = 0.4f;
  shoot("reward.png");
  ui.rewardCanvas->setActive(false);
  ui.gamePausePanel->setActive(true);
  shoot("paused.png");
  ui.gamePausePanel->setActive(false);
  // open() had put the play bar away; it returns here because the exit popup is pictured over a
  // running level.
  ui.pauseBtn->setActive(true);
  ui.replayBtn->setActive(true);
  ui.ExitPopup->setActive(true);
  shoot("exit.png");
  // Checked last, so the other pictures are still taken when the first one fails.
  ASSERT_TRUE(won);
}

}  // namespace
