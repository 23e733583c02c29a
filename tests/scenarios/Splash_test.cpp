// The splash countdown, the animated level loader, the timed-mode loader, the menu button and
// the level-1 tutorial overlay, each in a small real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "gameplay/GamePlayControllerTut.h"
#include "platform/engine/SpriteRenderer.h"
#include "progress/GoToMainMenu.h"
#include "progress/LevelLoader.h"
#include "progress/SceneLoader.h"
#include "presentation/CountDownSplash.h"
#include "presentation/Fadeoutsplash.h"
#include "presentation/TutorialHand.h"
#include "scenes/SplashScene.h"
#include "tests/scenarios/LevelScenario.h"

namespace {

struct TransitionScene : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    ctx.registerScene("MainMenu", [](engine::Context& c) { c.createObject("menuStub"); });
  }
  // Frame at which `scene` was first reported loaded; -1 if never.
  long long sceneFrame(const std::string& scene) { return firstFrame("scene", "name", scene); }
};

struct CountdownCase {
  float timeLeft;
  long long menuFrame;  // -1: the splash never advances
};
void PrintTo(const CountdownCase& c, std::ostream* os) { *os << "timeLeft " << c.timeLeft; }

struct SplashCountdown : TransitionScene, ::testing::WithParamInterface<CountdownCase> {};

TEST_P(SplashCountdown, LoadsTheMainMenuOneSecondBeforeZero) {
  const CountdownCase& c = GetParam();
  ctx.registerScene("Countdown", [&c](engine::Context& cx) {
    cx.createObject("splash")->addComponent<CountDownSplash>()->timeLeft = c.timeLeft;
  });
  ASSERT_TRUE(ctx.loadSceneNow("Countdown"));
  frames(6 * 60);
  long long f = sceneFrame("MainMenu");
  if (c.menuFrame < 0) {
    EXPECT_EQ(f, -1);
  } else {
    // One frame of slack for where in the frame the countdown's second ends.
    EXPECT_GE(f, c.menuFrame);
    EXPECT_LE(f, c.menuFrame + 2);
  }
}

INSTANTIATE_TEST_SUITE_P(Splash, SplashCountdown,
                         ::testing::Values(CountdownCase{1, 0}, CountdownCase{4, 180}, CountdownCase{2.5f, -1},
                                           CountdownCase{0, -1}));

// Nothing on the splash floats: the ball, the bottles and what carries them each rest on the
// ground or on something else in the picture.
TEST_F(TransitionScene, SplashBallAndBottlesRestOnSomething) {
  registerSplashScene(ctx);
  ASSERT_TRUE(ctx.loadSceneNow("Splash"));
  frames(2);
  std::vector<engine::Rect> supports;  // the tops things may stand on
  std::vector<std::pair<std::string, engine::Rect>> standing;
  for (auto* r : ctx.findObjectsOfType<engine::SpriteRenderer>()) {
    const std::string& name = r->gameObject().name();
    engine::Rect b = r->bounds();
    if (name == "ground") {
      // The ground picture's grass line sits 0.25 / 1.5 of its height below its top edge.
      supports.push_back({b.x, b.y, b.w, b.h * (1 - 0.25f / 1.5f)});
      continue;
    }
    if (name == "ball" || name == "bottle" || name == "crate" || name == "shelf") {
      standing.emplace_back(name, b);
      supports.push_back(b);
    }
  }
  ASSERT_GE(standing.size(), 5u);
  for (const auto& [name, b] : standing) {
    // Held under its middle, or from both sides of it (a shelf across two crates).
    const float middle = b.x + b.w / 2;
    bool left = false, right = false;
    for (const engine::Rect& s : supports) {
      bool touches = std::fabs(s.y + s.h - b.y) < 0.03f && s.x < b.x + b.w && b.x < s.x + s.w;
      if (!touches) continue;
      left = left || s.x < middle;
      right = right || s.x + s.w > middle;
    }
    EXPECT_TRUE(left && right) << name << " at (" << b.x << ", " << b.y << ") floats";
  }
}

TEST_F(TransitionScene, SplashSceneFadesItsFlashAndOpensTheMenu) {
  registerSplashScene(ctx);
  ASSERT_TRUE(ctx.loadSceneNow("Splash"));
  frames(15);  // a quarter of a second into the half-second flash
  auto* fade = ctx.findObjectOfType<Fadeoutsplash>();
  ASSERT_NE(fade, nullptr);
  float a = fade->gameObject().getComponent<engine::SpriteRenderer>()->color.a;
  EXPECT_NEAR(a, 0.5f, 0.05f);
  EXPECT_EQ(ctx.findObjectOfType<CountDownSplash>()->fadeScript.get(), fade);
  frames(4 * 60);
  EXPECT_GE(sceneFrame("MainMenu"), static_cast<long long>((kSplashCountdown - 1) * 60));
  // The loader the splash made outlives it.
  ASSERT_TRUE(SceneLoader::Instance);
  EXPECT_NE(ctx.find("SceneLoader"), nullptr);
}

TEST_F(TransitionScene, LevelLoadWithoutLoaderStillLoads) {
  ctx.registerScene("Start", [](engine::Context& c) { c.createObject("start"); });
  ASSERT_TRUE(ctx.loadSceneNow("Start"));
  SceneLoader::LoadAScene(ctx, "MainMenu");
  frames(1);
  EXPECT_EQ(ctx.activeScene().name, "MainMenu");
}

TEST_F(TransitionScene, LoaderShowsItsCanvasFromTheShakeToTheEndOfTheShrink) {
  ctx.registerScene("Start", [](engine::Context& c) { SceneLoader::create(c); });
  ASSERT_TRUE(ctx.loadSceneNow("Start"));
  SceneLoader* loader = SceneLoader::Instance.get();
  ASSERT_NE(loader, nullptr);
  EXPECT_EQ(SceneLoader::create(ctx), loader) << "a second loader must not be made";
  ASSERT_TRUE(loader->thisCanvas);
  EXPECT_FALSE(loader->thisCanvas->enabled());

  // Lay the ball's flight out so its end is checkable.
  loader->rectTransform->transform().setLocalPosition({300, -100, 0});
  SceneLoader::LoadAScene(ctx, "MainMenu");
  std::vector<bool> shown;
  for (int i = 0; i < 100; ++i) {
    frames(1);
    ASSERT_TRUE(SceneLoader::Instance) << "the loader must survive the load";
    shown.push_back(loader->thisCanvas->enabled());
    if (i == 44) {
      engine::Transform& pic = loader->loaderImage->transform();
      EXPECT_GT(pic.localRotation(), 90);
      EXPECT_LT(pic.localScale().x, 0.5f);
    }
  }
  EXPECT_EQ(ctx.activeScene().name, "MainMenu");
  // Shown from 0.2 s (frame 12) to 1.5 s (frame 90), a frame of slack at each edge.
  for (int f : {0, 5, 10}) EXPECT_FALSE(shown[static_cast<size_t>(f)]) << "frame " << f;
  for (int f : {14, 40, 87}) EXPECT_TRUE(shown[static_cast<size_t>(f)]) << "frame " << f;
  for (int f : {92, 99}) EXPECT_FALSE(shown[static_cast<size_t>(f)]) << "frame " << f;
  engine::Transform& pic = loader->loaderImage->transform();
  EXPECT_FLOAT_EQ(pic.localRotation(), 0);
  EXPECT_FLOAT_EQ(pic.localScale().x, 0);
  EXPECT_EQ(pic.localPosition(), (engine::Vec3{0, 0, 0})) << "the shake ends where it began";
  engine::Vec3 ball = loader->ballRect->transform().localPosition();
  EXPECT_FLOAT_EQ(ball.x, 300);
  EXPECT_FLOAT_EQ(ball.y, -100);
}

TEST_F(TransitionScene, LevelLoaderShowsLoadingUntilTheTimedModeIsIn) {
  ctx.registerScene("TimeMode", [](engine::Context& c) { c.createObject("timedStub"); });
  ctx.registerScene("Menu", [](engine::Context& c) {
    engine::GameObject* loading = c.createObject("loadingScene");
    c.createObject("LevelLoader")->addComponent<LevelLoader>()->loadingScene = loading;
  });
  ASSERT_TRUE(ctx.loadSceneNow("Menu"));
  frames(1);
  LevelLoader* loader = LevelLoader::_instance.get();
  ASSERT_NE(loader, nullptr);
  engine::GameObject* loading = ctx.findIncludingInactive("loadingScene");
  EXPECT_FALSE(loading->activeSelf());
  loader->LoadLevel();
  frames(3);
  EXPECT_FALSE(loading->activeSelf()) << "nothing shows during the first tenth of a second";
  EXPECT_EQ(ctx.activeScene().name, "Menu");
  bool sawLoading = false;
  for (int i = 0; i < 30 && ctx.activeScene().name == "Menu"; ++i) {
    frames(1);
    if (auto* l = ctx.findIncludingInactive("loadingScene")) sawLoading |= l->activeSelf();
  }
  EXPECT_TRUE(sawLoading);
  EXPECT_EQ(ctx.activeScene().name, "TimeMode");
}

TEST_F(TransitionScene, GoToMenuOpensTheWorldSelection) {
  Global::currentLevel = 17;
  Global::fromLevelSelection = false;
  ctx.registerScene("Any", [](engine::Context& c) { c.createObject("btn")->addComponent<GoToMainMenu>(); });
  ASSERT_TRUE(ctx.loadSceneNow("Any"));
  ctx.findObjectOfType<GoToMainMenu>()->GoToMenu();
  frames(1);
  EXPECT_EQ(Global::currentLevel, 1);
  EXPECT_TRUE(Global::fromLevelSelection);
  EXPECT_EQ(ctx.activeScene().name, "MainMenu");
}

// The overlay on a real level 1: its panel freezes the level until Done.
struct TutorialOverlay : LevelScenario {
  GamePlayControllerTut* tut = nullptr;
  engine::GameObject *panel = nullptr, *done = nullptr, *reward = nullptr;

  void SetUp() override {
    LevelScenario::SetUp();
    load(smallLevel(1, 1, R"(,"tutorial":{})"));
    // Level 1 comes with its overlay: the hand, the Done button and the blur behind them.
    tut = ctx.findObjectOfType<GamePlayControllerTut>();
    ASSERT_NE(tut, nullptr);
    panel = tut->TutorialPanel.get();
    done = tut->doneBtn.get();
    reward = tut->rewardBG.get();
    ASSERT_TRUE(panel && done && reward);
    EXPECT_EQ(panel->name(), "Tuto 2");
    EXPECT_EQ(done->name(), "Done");
    EXPECT_EQ(reward->name(), "Blur_bg");
  }
};

TEST_F(TutorialOverlay, FreezesTimeUntilDoneThenStartsTheBall) {
  frames(2);
  EXPECT_EQ(ctx.timeScale(), 0);
  EXPECT_EQ(tut->gm.get(), GameManager::Instant.get());
  ctx.setTimeScale(1);  // something else resumes time: the overlay takes it back
  frames(60);
  EXPECT_EQ(ctx.timeScale(), 0);
  EXPECT_FALSE(untilReady()) << "the ball must not reach the slingshot while frozen";

  tut->doneSelected();
  EXPECT_EQ(ctx.timeScale(), 1);
  EXPECT_FALSE(panel->activeSelf());
  EXPECT_FALSE(done->activeSelf());
  EXPECT_FALSE(reward->activeSelf());
  ASSERT_TRUE(gm().pauseBtn && gm().replayBtn);
  EXPECT_TRUE(gm().pauseBtn->activeSelf());
  EXPECT_TRUE(gm().replayBtn->activeSelf());
  EXPECT_TRUE(untilReady());
  EXPECT_EQ(ctx.timeScale(), 1);
}

TEST_F(TutorialOverlay, BackKeyLeavesForLevelSelectionWithTimeRunning) {
  // Level selection here has nothing that would set the clock going again.
  ctx.registerScene("LEVEL_SELECT_new", [](engine::Context& c) { c.createObject("levelSelectStub"); });
  frames(2);
  ASSERT_EQ(ctx.timeScale(), 0);
  engine::InputEvent back;
  back.kind = engine::InputEvent::Kind::Back;
  ctx.input().queueEvent(back);
  frames(1);
  ASSERT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
  EXPECT_EQ(ctx.timeScale(), 1) << "the overlay froze the clock again on its way out";
  auto scales = ctx.trace().linesOf("timescale");
  ASSERT_FALSE(scales.empty());
  EXPECT_EQ(scales.back()["value"], 1);
}

// Where the hand's fingertip and the ball picture are on the screen, against world points seen
// through the camera as it is now.
struct TutorialHandPlay : LevelScenario {
  TutorialHand* hand = nullptr;
  virtual std::string tutorialJson() const { return "{}"; }
  void SetUp() override {
    LevelScenario::SetUp();
    load(smallLevel(1, 1, ",\"tutorial\":" + tutorialJson()));
    engine::GameObject* panel = ctx.find("Tuto 2");
    ASSERT_NE(panel, nullptr);
    hand = panel->getComponent<TutorialHand>();
    ASSERT_NE(hand, nullptr);
  }
  engine::Vec2 onScreen(engine::Vec2 world) {
    return engine::Camera::main(ctx)->worldToScreenPoint({world.x, world.y, 0}).xy();
  }
  // Runs until `seconds` into the hand's round (the level is frozen: the hand keeps real time).
  void until(float seconds) {
    while (std::fmod(ctx.time().unscaledTime, static_cast<double>(TutorialHand::kLoopSeconds)) + 1e-6 < seconds)
      frames(1);
  }
  void expectNear(engine::Vec2 a, engine::Vec2 b, const char* what) {
    EXPECT_NEAR(a.x, b.x, 1.0f) << what;
    EXPECT_NEAR(a.y, b.y, 1.0f) << what;
  }
};

TEST_F(TutorialHandPlay, ShowsTheTitleAndDragsTheBallBackAlongThePullThenLetsGo) {
  engine::GameObject* title = ctx.find("howToPlay");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->getComponent<engine::Text>()->text(), "How to Play ");
  EXPECT_TRUE(title->activeInHierarchy());
  // The default pull: from the ball's waiting point, 1.4 to the left and 0.4 down.
  EXPECT_EQ(hand->from, (engine::Vec2{-6, -2.5f}));
  EXPECT_EQ(hand->to, (engine::Vec2{-7.4f, -2.9f}));

  until(TutorialHand::kDragAt);  // pressed on the ball, the pull about to start
  expectNear(hand->hand->anchoredPosition(), onScreen(hand->from), "finger on the ball");
  expectNear(hand->ball->anchoredPosition(), onScreen(hand->from), "ball in the slingshot");
  EXPECT_FLOAT_EQ(hand->ballImage->alpha(), 1);

  until(TutorialHand::kHoldAt + 0.1f);  // pulled all the way back, held
  expectNear(hand->hand->anchoredPosition(), onScreen(hand->to), "finger at the end of the pull");
  expectNear(hand->ball->anchoredPosition(), onScreen(hand->to), "ball under the finger");
  EXPECT_FLOAT_EQ(hand->handImage->alpha(), 1);

  until(TutorialHand::kReleaseAt + 0.3f);  // let go: the ball flies off against the pull, fading
  const engine::Vec2 flown = hand->ball->anchoredPosition();
  EXPECT_GT(flown.x, onScreen(hand->from).x);
  EXPECT_LT(hand->ballImage->alpha(), 1);
  expectNear(hand->hand->anchoredPosition(), onScreen(hand->to), "the hand stays where it let go");

  // And again, round after round.
  const double before = std::fmod(ctx.time().unscaledTime, static_cast<double>(TutorialHand::kLoopSeconds));
  while (std::fmod(ctx.time().unscaledTime, static_cast<double>(TutorialHand::kLoopSeconds)) >= before) frames(1);
  until(TutorialHand::kDragAt);
  expectNear(hand->hand->anchoredPosition(), onScreen(hand->from), "the next round starts on the ball");
}

// The level file's handFrom and handTo set the pull.
struct TutorialHandOwnPull : TutorialHandPlay {
  std::string tutorialJson() const override { return R"({"handFrom":[-6,-2.4],"handTo":[-7,-3.2]})"; }
};

TEST_F(TutorialHandOwnPull, FollowsTheCameraAndUsesTheLevelsOwnPull) {
  EXPECT_EQ(hand->from, (engine::Vec2{-6, -2.4f}));
  EXPECT_EQ(hand->to, (engine::Vec2{-7, -3.2f}));
  until(TutorialHand::kHoldAt + 0.1f);
  expectNear(hand->hand->anchoredPosition(), onScreen(hand->to), "at the level's pull end");
  // Wherever the camera goes, the hand stays on the slingshot.
  engine::Camera* cam = engine::Camera::main(ctx);
  engine::Vec3 p = cam->transform().position();
  cam->transform().setPosition({p.x + 2, p.y + 0.5f, p.z});
  frames(1);
  expectNear(hand->hand->anchoredPosition(), onScreen(hand->to), "after the camera moved");
}

TEST_F(TutorialOverlay, GoBackFreezesAndNamesLevelSelection) {
  GameScript::sceneName = "LEVEL1";
  tut->GoBack();
  EXPECT_EQ(GameScript::sceneName, "LEVEL_SELECT_new");
  EXPECT_EQ(ctx.timeScale(), 0);
  EXPECT_EQ(ctx.activeScene().name, "LEVEL1") << "it loads nothing itself";
}


// The loader marks the ball's waiting point of the level on show, and of every level after it.
struct LoaderOnALevel : LevelScenario {
  void SetUp() override {
    LevelScenario::SetUp();
    SceneLoader::Instance.reset();
  }
  void TearDown() override {
    SceneLoader::Instance.reset();
    LevelScenario::TearDown();
  }
  // A small level whose ball waits elsewhere over the slingshot.
  static std::string levelWaitingAt(int id, const std::string& at) {
    std::string json = smallLevel(id);
    const std::string from = "\"birdWaitPosition\":[0,1.5]";
    json.replace(json.find(from), from.size(), "\"birdWaitPosition\":" + at);
    return json;
  }
  // Checks that the marker stands over this scene's waiting point.
  void expectMarkerOnTheWaitingPoint(const SceneLoader& loader) {
    engine::GameObject* wait = ctx.find("Bird Wait Position (1)");
    ASSERT_NE(wait, nullptr);
    engine::Vec3 v = engine::Camera::main(ctx)->worldToViewportPoint(wait->transform().position());
    EXPECT_FLOAT_EQ(loader.pos.x, wait->transform().position().x);
    EXPECT_FLOAT_EQ(loader.pos.y, wait->transform().position().y);
    EXPECT_FLOAT_EQ(loader.viewportPoint.x, v.x);
    EXPECT_FLOAT_EQ(loader.viewportPoint.y, v.y);
    EXPECT_EQ(loader.rectTransform->anchorMin, loader.viewportPoint);
    EXPECT_EQ(loader.rectTransform->anchorMax, loader.viewportPoint);
  }
};

TEST_F(LoaderOnALevel, MarkerFollowsEveryLevelTheLoaderSees) {
  load(smallLevel(2));
  frames(1);
  ASSERT_EQ(Global::currentLevel, 2);
  SceneLoader* loader = SceneLoader::create(ctx);
  expectMarkerOnTheWaitingPoint(*loader);
  const engine::Vec2 first = loader->viewportPoint;

  // A later level with another waiting point moves the marker there (it used to stay put),
  // and the marker keeps to it while the level's camera moves.
  load(levelWaitingAt(3, "[1,2.5]"));
  ASSERT_TRUE(untilReady());
  ASSERT_EQ(SceneLoader::Instance.get(), loader);
  expectMarkerOnTheWaitingPoint(*loader);
  EXPECT_NE(loader->viewportPoint, first);
}

// Asks the loader for a scene during its first frame.
struct LoadFromAFrame : engine::Component {
  std::string scene;
  bool asked = false;
  void update() override {
    if (asked) return;
    asked = true;
    SceneLoader::LoadAScene(context(), scene);
  }
};

TEST_F(LoaderOnALevel, TheBallPictureOfAnAnimatedLoadLandsOnTheNewLevelsWaitingPoint) {
  load(smallLevel(2));
  frames(1);
  SceneLoader* loader = SceneLoader::create(ctx);
  // Register the next level without opening it, then load it through the loader.
  std::string error;
  auto next = LevelFile::parse(levelWaitingAt(3, "[1.5,3]"), "next.json", error);
  ASSERT_TRUE(next) << error;
  auto shared = std::make_shared<LevelFile>(std::move(*next));
  ctx.registerScene("LEVEL3", [shared](engine::Context& c) { LevelScene::build(c, *shared); });
  // The request comes from inside a frame, as a level button's would.
  ctx.createObject("nextLevelButton")->addComponent<LoadFromAFrame>()->scene = "LEVEL3";
  // Up to the frame the animation ends: its canvas goes on after the shake and off at the end.
  bool seen = false;
  for (int i = 0; i < 200 && !(seen && !loader->thisCanvas->enabled()); ++i) {
    frames(1);
    seen |= loader->thisCanvas->enabled();
  }
  ASSERT_TRUE(seen);
  ASSERT_EQ(ctx.activeScene().name, "LEVEL3");
  ASSERT_EQ(Global::currentLevel, 3);
  expectMarkerOnTheWaitingPoint(*loader);
  // Where the ball picture ended, on the screen: over the new level's waiting point.
  engine::Rect ball = loader->ballRect->screenRect();
  engine::Rect marker = loader->rectTransform->screenRect();
  EXPECT_NEAR(ball.x + ball.w / 2, marker.x + marker.w / 2, 0.5f);
  EXPECT_NEAR(ball.y + ball.h / 2, marker.y + marker.h / 2, 0.5f);
  engine::Vec3 wait = ctx.find("Bird Wait Position (1)")->transform().position();
  engine::Vec3 screen = engine::Camera::main(ctx)->worldToScreenPoint(wait);
  EXPECT_NEAR(ball.x + ball.w / 2, screen.x, 0.5f);
}

}  // namespace
