/*
 * Drops bottles onto ground, water and each other and checks what a Pig does about it: counting,
 * sounds, shattering, opening the won or lost panel, and moving a timed run on. A test first fills
 * the setup, then calls start(), which loads a scene built from it; changes to the setup after
 * that have no effect until the scene is built again. Contacts come either from physics or from
 * calling the collision handler by hand on pinned bottles. Results are read from static game
 * state, saved preferences and the trace, and the static state is reset around each test.
 */
#include "gameplay/Pig.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "core/Levels.h"
#include "gameplay/GameManager.h"
#include "localization/GameLanguage.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/Joint.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"
#include "progress/MyGameManager.h"
#include "progress/TimerModeManager.h"

namespace {

using namespace engine;

// Counts the bottle's contacts with the ground, to prove a test really bounced it.
class GroundProbe : public Component {
 public:
  int hits = 0;
  void onCollisionEnter(const Collision& c) override {
    if (c.gameObject && c.gameObject->compareTag("ground")) ++hits;
  }
};

struct BottleSetup {
  std::string name;
  Vec2 at;
  // The spelling matters: bottles clink and release their joints for the tag "pig", while "Pig"
  // does neither.
  std::string tag = "Pig";
  bool shatters = false;  // carries a fragmentation component
  bool bouncy = false;
  bool pinned = false;  // held in place by a fixed joint to the world
};

// What the level controller and the slingshot would have set up by the time bottles fall.
struct LevelSetup {
  int level = 5;
  int target = 1;
  int totalBalls = 3;
  // Balls already thrown. With three in all, 1 thrown earns three stars, 2 earns two and 3 earns
  // one on an ordinary level.
  int thrown = 1;
  // Seconds left on the level clock. At 0 or below, landings no longer count.
  float clock = 60;
  bool holder = true;  // the audio holder exists
  int sound = 1;       // the saved "SOUND" switch
  MyGameManager::Modetype mode = MyGameManager::Modetype::Nature;
  std::vector<BottleSetup> bottles;
};

// Ground at y = -3 (a bottle standing at y = -2 is 0.5 above it), a water trigger around x = 12,
// a blast for shards, the persistent holders, and a level controller with its panels. The
// controller itself is switched off: only what bottles do is under test, and the fixture plays
// the controller's part by filling the shared state its scene start would fill.
class PigFixture : public ::testing::Test {
 protected:
  Context ctx;
  LevelSetup setup;
  GameManager* gm = nullptr;
  // Plain pointers, refilled at each scene build. A test that outlives a bottle's shatter holds a
  // Ref or looks the bottle up by name instead.
  std::vector<GameObject*> bottles;
  std::string sceneName = "LEVEL5";

  PigFixture() {
    ctx.log().setEcho(false);
    ctx.trace().capture(true);
    // Resetting here rather than in start() lets a test set static values, such as the retry count
    // or the broken bottle total, before it starts the level.
    resetProcessState();
  }
  ~PigFixture() override { resetProcessState(); }

  void start() {
    // The switch and the clock are set before the scene loads, so bottles find them in place from
    // their first moment.
    ctx.prefs().setInt("SOUND", setup.sound);
    GameManager::TimerNum = setup.clock;
    ctx.registerScene("MainMenu", [](Context&) {});
    // The builder runs again when this scene is reloaded, as a cleared timed layout does, and
    // reads the setup afresh each time.
    ctx.registerScene(sceneName, [this](Context& c) { build(c); });
    ASSERT_TRUE(ctx.loadSceneNow(sceneName));
    // The mode can only be set after loading, because the scene build is what creates its holder.
    MyGameManager::Instance(ctx)->PlayMode = setup.mode;
  }

  void build(Context& c) {
    if (setup.holder) AudioManager::create(c);
    // The test of the looks makes this holder earlier, with art in it, and relies on this call
    // keeping that one.
    MyGameManager::create(c);

    GameObject* cam = c.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    cam->addComponent<Camera>()->orthographicSize = 4.5f;

    GameObject* ground = c.createObject("ground");
    ground->setTag("ground");
    ground->transform().setPosition({0, -3});
    ground->addComponent<EdgeCollider>()->setPoints({{-40, 0}, {40, 0}});

    GameObject* water = c.createObject("water");
    water->setTag("water");
    water->transform().setPosition({12, -2});
    // The trigger covers x from 10 to 14 and y from -3 to -1, right down to the ground line.
    water->addComponent<BoxCollider>(Vec2{4, 2})->setIsTrigger(true);

    c.createObject("explosion")->addComponent<fragments::ExplosionForce>();

    // The controller must come before the bottles, which copy its panel and star pointers.
    buildController(c);
    // On a reload the list still holds the bottles of the scene before, so it is emptied first.
    bottles.clear();
    for (const BottleSetup& b : setup.bottles) bottles.push_back(makeBottle(c, b));

    // The slingshot's and the controller's share of a fresh level.
    Global::count = 0;
    // The running count and these totals are filled last, after the bottles exist. The broken
    // bottle total of a timed run is not touched, so it carries over a reload.
    Global::target = setup.target;
    Global::TotalbirdCount = setup.totalBalls;
    Global::birdCount = setup.thrown;
  }

  GameObject* panelObject(Context& c, const char* name, Transform* parent, bool active) {
    GameObject* go = c.createObject(name, parent);
    go->setActive(active);
    return go;
  }

  void buildController(Context& c) {
    GameObject* go = c.createObject("GameManager");
    gm = go->addComponent<GameManager>();
    // Switched off, the controller changes nothing in a frame; its fields and panels remain for
    // the bottles to use.
    gm->setEnabled(false);
    gm->currentLevel = setup.level;
    gm->target = setup.target;

    // The won panel is hidden while most of its children are switched on, so opening the parent is
    // enough to show them. The stars are off and have to be switched on one by one.
    gm->gameOverPanel = panelObject(c, "gameOverPanel", nullptr, false);
    Transform* won = &gm->gameOverPanel->transform();
    gm->levelup = panelObject(c, "levelup", won, true);
    gm->menu = panelObject(c, "menu", won, true);
    gm->retry = panelObject(c, "retry", won, true);
    GameObject* title = panelObject(c, "txt", won, true);
    gm->txt = title->addComponent<Text>("");
    // This size and spacing are what an ordinary level must keep; the last level of a world
    // replaces them.
    gm->txt->fontSize = 40;
    gm->txt->lineSpacing = 1.4f;
    GameObject* coins = panelObject(c, "WinPanelCoinText", won, true);
    gm->WinPanelCoinText = coins->addComponent<Text>("");
    for (int i = 0; i < 3; ++i) {
      GameObject* star = panelObject(c, ("stars" + std::to_string(i)).c_str(), won, false);
      // Each star gets a place, turn and scale of its own, so a star that swings in and ends at
      // some default instead of its own values is noticed.
      star->transform().setLocalPosition({-100.0f + 100.0f * static_cast<float>(i), 120, 0});
      star->transform().setLocalRotation(static_cast<float>(10 * i));
      star->transform().setLocalScale({1.5f, 1.5f, 1});
      gm->stars.emplace_back(star);
    }

    // Unlike the won panel, the lost panel has its buttons and empty star switched off, so the
    // bottle must show each of them itself.
    gm->gameFailed = panelObject(c, "gameFailed", nullptr, false);
    Transform* lost = &gm->gameFailed->transform();
    gm->failMenu = panelObject(c, "failMenu", lost, false);
    gm->failRetry = panelObject(c, "failRetry", lost, false);
    gm->star0 = panelObject(c, "star0", lost, false);
    GameObject* msg = panelObject(c, "gameFailedMsg", lost, true);
    gm->gameFailedMsg = msg->addComponent<Text>("Level Failed !");

    gm->blackBg = panelObject(c, "blackBg", nullptr, false);
    gm->pauseBtn = panelObject(c, "pauseBtn", nullptr, true);
    gm->replayBtn = panelObject(c, "replayBtn", nullptr, true);

    // The static copies are filled by hand, since the switched-off controller does not do it.
    GameManager::blackBg2 = gm->blackBg;
    GameManager::levelup2 = gm->levelup;
    GameManager::menu2 = gm->menu;
    GameManager::retry2 = gm->retry;
    GameManager::txt2 = gm->txt;
    GameManager::gameFailedMsg2 = gm->gameFailedMsg;
    GameManager::gameFailed2 = gm->gameFailed;
  }

  GameObject* makeBottle(Context& c, const BottleSetup& b) {
    GameObject* go = c.createObject(b.name);
    go->setTag(b.tag);
    go->transform().setPosition(b.at);
    go->addComponent<Rigidbody>(BodyType::Dynamic);
    auto* box = go->addComponent<BoxCollider>(Vec2{0.4f, 1.0f});
    if (b.bouncy) box->setBounciness(0.9f);
    go->addComponent<SpriteRenderer>()->size = Vec2{0.4f, 1.0f};
    // Breaking plays through the bottle's own source, so it appears in the trace under the
    // bottle's name. Clinks and ball hits are traced under names of their own.
    go->addComponent<AudioSource>();
    if (b.shatters) go->addComponent<fragments::Explodable>()->fragmentCount = 4;
    if (b.pinned) go->addComponent<FixedJoint>();
    go->addComponent<GroundProbe>();
    Pig* pig = go->addComponent<Pig>();
    pig->broke = AudioClip::silence("broke", 0.2);
    pig->gameOverPanel = gm->gameOverPanel;
    pig->pauseBtn = gm->pauseBtn;
    pig->replayBtn = gm->replayBtn;
    pig->star0 = gm->star0;
    // Each bottle has its own copy of the list, so a test can shorten it without changing the
    // controller's.
    pig->stars = gm->stars;
    return go;
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  // Adding a half rounds to the nearest frame; plain truncation could lose one when the product
  // falls just below a whole number.
  void seconds(float s) { frames(static_cast<int>(s * 60 + 0.5f)); }
  // Runs frames until `done` holds; false when it never did within `limit` frames.
  bool runUntil(const std::function<bool()>& done, int limit = 300) {
    for (int i = 0; i < limit; ++i) {
      // The condition is checked before each frame, so nothing runs if it already holds, and on
      // success no frame has passed since it became true.
      if (done()) return true;
      frames(1);
    }
    // The last frame has not been checked yet when the loop ends.
    return done();
  }

  Pig& pig(int i) { return *bottles[static_cast<size_t>(i)]->getComponent<Pig>(); }
  // A contact made by hand, with only the other object and its collider filled in. It lets a test
  // call the handler at a chosen moment without physics.
  static Collision touching(GameObject* other) {
    Collision c;
    c.gameObject = other;
    c.collider = other->getComponent<Collider>();
    return c;
  }
  GameObject* object(const char* name) { return ctx.findIncludingInactive(name); }
  // Looks at the object's own switch only: a child of a closed panel counts as shown when it is
  // switched on itself. A missing object counts as not shown.
  bool shown(const char* name) { return object(name) && object(name)->activeSelf(); }

  int soundsOf(const std::string& src) {
    int n = 0;
    for (const auto& line : ctx.trace().linesOf("sound")) n += line.value("src", "") == src;
    return n;
  }
  int eventsNamed(const std::string& name) {
    int n = 0;
    for (const auto& line : ctx.trace().linesOf("analytics")) n += line.value("name", "") == name;
    return n;
  }
  // The load done by start() is included, so 1 means no further scene and 2 means one reload.
  int scenesLoaded() { return static_cast<int>(ctx.trace().linesOf("scene").size()); }
  // -1 tells a balance that was never saved from a real one.
  int coins() { return ctx.prefs().getInt("Coins", -1); }
};

// ---- counting ----

TEST_F(PigFixture, BouncingBottleCountsOnceAndBreaksOnce) {
  // A target of 5 keeps one bottle from winning, so the panel stays shut however often it lands.
  setup.target = 5;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}, .bouncy = true}};
  start();
  GroundProbe* probe = bottles[0]->getComponent<GroundProbe>();
  // Three landings are needed to prove anything, and a bouncing bottle takes a while, so up to ten
  // seconds are allowed.
  ASSERT_TRUE(runUntil([&] { return probe->hits >= 3; }, 600)) << "the bottle must bounce for this test";

  EXPECT_EQ(Global::count, 1);
  ASSERT_EQ(Global::botList.size(), 1u);
  EXPECT_EQ(Global::botList[0].get(), bottles[0]);
  EXPECT_TRUE(Global::isBottleCollission);
  EXPECT_EQ(soundsOf("bottle1"), 1) << "the breaking sound plays on the first landing only";
  EXPECT_FALSE(shown("gameOverPanel"));
}

TEST_F(PigFixture, OnlyTheGroundCounts) {
  setup.target = 5;
  // Pinned in the air, the bottles touch nothing by themselves; the only contacts are the two made
  // below.
  setup.bottles = {{.name = "a", .at = {-2, 1}, .pinned = true}, {.name = "b", .at = {2, 1}, .pinned = true}};
  start();
  pig(0).onCollisionEnter(touching(bottles[1]));
  // Water works through the trigger handler; as an ordinary contact it must do nothing.
  pig(0).onCollisionEnter(touching(object("water")));
  EXPECT_EQ(Global::count, 0);
  EXPECT_TRUE(Global::botList.empty());
  EXPECT_EQ(soundsOf("a"), 0);
}

TEST_F(PigFixture, LandingAfterTheClockRanOutIsNotCountedButStillBreaksAndShatters) {
  setup.clock = 0;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}, .shatters = true}};
  start();
  GameObject* ground = object("ground");
  // Several ground contacts before the shatter: one sound, one shatter, one entry.
  pig(0).onCollisionEnter(touching(ground));
  pig(0).onCollisionEnter(touching(ground));
  // Two contacts come in one frame and a third in a later one, so both a guard kept for a single
  // frame and a missing one would be found out.
  frames(1);
  pig(0).onCollisionEnter(touching(ground));

  EXPECT_EQ(Global::count, 0);
  EXPECT_TRUE(Global::botList.empty());
  EXPECT_FALSE(shown("gameOverPanel")) << "an uncounted bottle cannot win";
  EXPECT_EQ(soundsOf("bottle1"), 1);
  // The shatter comes half a second after landing, so a second is enough. The bottle is listed as
  // broken though it was never counted.
  seconds(1);
  EXPECT_EQ(object("bottle1"), nullptr);
  EXPECT_EQ(Global::brokenBotList.size(), 1u);
}

// ---- clinks, ball hits and their sound gate ----

struct ClinkCase {
  const char* name;
  bool holder;
  int sound;
  int clinksHeard;  // of six clinks after the quiet start
};
void PrintTo(const ClinkCase& c, std::ostream* os) { *os << c.name; }

// Joins the level fixture to the case parameter, so each case gets a fresh scene.
class Clinks : public PigFixture, public ::testing::WithParamInterface<ClinkCase> {};

TEST_P(Clinks, QuietForTwoSecondsThenAtMostFour) {
  const ClinkCase& c = GetParam();
  setup.holder = c.holder;
  setup.sound = c.sound;
  setup.bottles = {{.name = "a", .at = {-2, 1}, .tag = "pig", .pinned = true},
                  {.name = "b", .at = {2, 1}, .tag = "pig", .pinned = true}};
  setup.target = 5;
  start();
  pig(1).onCollisionEnter(touching(bottles[0]));
  // The counter starts at 10, above the limit of four, and that is what keeps the bottle quiet. A
  // clink in this time leaves it where it is.
  EXPECT_EQ(pig(1).bottleSoundCount, 10);
  EXPECT_EQ(soundsOf("bottleBottle"), 0) << "silent during the first two seconds";

  // A little past the two seconds, so the delayed call that sets the counter to 0 has run.
  seconds(Pig::kQuietStart + 0.05f);
  EXPECT_EQ(pig(1).bottleSoundCount, 0);
  for (int i = 0; i < 6; ++i) pig(1).onCollisionEnter(touching(bottles[0]));
  // The counter reaches its limit even when nothing is heard; the switch and the holder decide
  // only about the sound.
  EXPECT_EQ(pig(1).bottleSoundCount, Pig::kMaxClinks);
  EXPECT_EQ(soundsOf("bottleBottle"), c.clinksHeard);
  if (c.clinksHeard > 0) {
    EXPECT_FLOAT_EQ(AudioManager::Instance(ctx)->bottleBottle->volume, Pig::kClinkVolume);
  }
}

INSTANTIATE_TEST_SUITE_P(SoundGate, Clinks,
                         ::testing::Values(ClinkCase{"sound_on", true, 1, 4}, ClinkCase{"sound_off", true, 0, 0},
                                           ClinkCase{"no_audio_holder", false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PigFixture, UpperCaseTagNeitherClinksNorReleasesJoints) {
  setup.bottles = {{.name = "a", .at = {-2, 1}, .tag = "Pig", .pinned = true},
                  {.name = "b", .at = {2, 1}, .tag = "pig", .pinned = true}};
  start();
  // Past the quiet start, so the unchanged counter is due to the tag and not to the silence at the
  // beginning.
  seconds(2.1f);
  pig(1).onCollisionEnter(touching(bottles[0]));
  EXPECT_EQ(pig(1).bottleSoundCount, 0);
  EXPECT_TRUE(bottles[0]->getComponent<FixedJoint>()->enabled());
  EXPECT_TRUE(bottles[1]->getComponent<FixedJoint>()->enabled());
}

TEST_F(PigFixture, BottleOnBottleReleasesBothJointsAndTheyFall) {
  setup.bottles = {{.name = "a", .at = {-2, 1}, .tag = "pig", .pinned = true},
                  {.name = "b", .at = {2, 1}, .tag = "pig", .pinned = true}};
  start();
  frames(10);
  EXPECT_NEAR(bottles[0]->transform().position().y, 1, 1e-3) << "held by its joint";
  // The bottles are four units apart. Contact is reported to one of them only, and it has to
  // release the other's joint as well as its own.
  pig(1).onCollisionEnter(touching(bottles[0]));
  EXPECT_FALSE(bottles[0]->getComponent<FixedJoint>()->enabled());
  EXPECT_FALSE(bottles[1]->getComponent<FixedJoint>()->enabled());
  frames(20);
  EXPECT_LT(bottles[0]->transform().position().y, 0.5f);
  EXPECT_LT(bottles[1]->transform().position().y, 0.5f);
}

// Hiding an object drops its pending calls (the level build-up hides every piece at first);
// a bottle shown again still gets them when they were meant to run.
TEST_F(PigFixture, HiddenAndShownAgainKeepsItsQuietStart) {
  setup.bottles = {{.name = "a", .at = {-2, 1}, .tag = "pig", .pinned = true}};
  start();
  // One second shown, half a second hidden and one frame make about 1.5 s, still short of two.
  // Another 0.6 s passes the mark. A wait that began anew on showing would last until about 3.5 s.
  seconds(1);
  bottles[0]->setActive(false);
  seconds(0.5f);
  bottles[0]->setActive(true);
  frames(1);
  EXPECT_EQ(pig(0).bottleSoundCount, 10) << "not before its two seconds";
  seconds(0.6f);
  EXPECT_EQ(pig(0).bottleSoundCount, 0);
}

TEST_F(PigFixture, HiddenAndShownAgainStillShatters) {
  setup.target = 5;
  setup.bottles = {{.name = "b", .at = {0, -2}, .shatters = true}};
  start();
  ASSERT_TRUE(runUntil([&] { return Global::count == 1; }));
  // A Ref turns empty when its object is destroyed, which the check at the end needs; the plain
  // pointer would tell nothing.
  Ref<GameObject> bottle = bottles[0];
  // Hidden right after landing, while the shatter is still pending, and shown again two frames
  // later.
  bottle->setActive(false);
  frames(2);
  bottle->setActive(true);
  seconds(0.6f);
  EXPECT_FALSE(bottle);
  EXPECT_EQ(Global::brokenBotList.size(), 1u);
}

TEST_F(PigFixture, BallHitSoundsUnderTheGate) {
  setup.bottles = {{.name = "a", .at = {-2, 1}, .pinned = true}};
  start();
  GameObject* ball = ctx.createObject("Bird1");
  ball->setTag("Bird");
  // This hit comes straight after the start and is heard, so the two quiet seconds apply to clinks
  // and not to balls.
  pig(0).onCollisionEnter(touching(ball));
  EXPECT_EQ(soundsOf("ballToBottle"), 1);
  // The switch is changed in the middle of the level: it must be read at each hit, not remembered
  // from the start.
  ctx.prefs().setInt("SOUND", 0);
  pig(0).onCollisionEnter(touching(ball));
  EXPECT_EQ(soundsOf("ballToBottle"), 1);
}

TEST_F(PigFixture, BreakingSoundNeedsOnlyTheSwitchNotTheHolder) {
  setup.holder = false;
  setup.target = 5;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return Global::count == 1; }));
  // The trace name is the bottle's, which shows that its own source played; clinks in the same
  // situation stay silent.
  EXPECT_EQ(soundsOf("bottle1"), 1);
}

// ---- looks ----

TEST_F(PigFixture, TakesOneOfTheThreeLooksOfTheChosenSkin) {
  setup.bottles = {{.name = "a", .at = {-2, 1}, .pinned = true},
                  {.name = "b", .at = {0, 1}, .pinned = true},
                  {.name = "c", .at = {2, 1}, .pinned = true}};
  ctx.prefs().setInt("Selected", 1);
  // The holder must carry the art before the bottles are set up, so build it ahead of them.
  MyGameManager* holder = MyGameManager::create(ctx);
  // Six sprites make two skins of three looks. Skin 1 begins at 1 * 3, so looks 3 to 5 are its
  // own.
  for (int i = 0; i < 6; ++i) {
    auto s = std::make_shared<Sprite>();
    s->name = "look" + std::to_string(i);
    holder->BottleSprite.push_back(s);
  }
  start();
  for (int i = 0; i < 3; ++i) {
    auto* r = bottles[static_cast<size_t>(i)]->getComponent<SpriteRenderer>();
    ASSERT_TRUE(r->sprite);
    // Which of the three is taken is not fixed, so any of them will do.
    EXPECT_TRUE(r->sprite->name == "look3" || r->sprite->name == "look4" || r->sprite->name == "look5")
        << r->sprite->name;
    EXPECT_EQ(r->sortingOrder, Pig::kSortingOrder);
  }
}

TEST_F(PigFixture, WithoutArtOrWithASkinBeyondItKeepsItsOwnLook) {
  // Skin 7 would begin at look 21, and there is no art at all here. The sorting order must be set
  // even so.
  ctx.prefs().setInt("Selected", 7);
  setup.bottles = {{.name = "a", .at = {-2, 1}, .pinned = true}};
  start();
  auto* r = bottles[0]->getComponent<SpriteRenderer>();
  EXPECT_FALSE(r->sprite);
  EXPECT_EQ(r->sortingOrder, Pig::kSortingOrder);
}

// ---- shattering ----

TEST_F(PigFixture, ShattersHalfASecondAfterLandingIntoFragments) {
  setup.target = 5;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}, .shatters = true}};
  start();
  ASSERT_TRUE(runUntil([&] { return Global::count == 1; }));
  auto* e = bottles[0]->getComponent<fragments::Explodable>();
  Ref<GameObject> bottle = bottles[0];
  // Checked on both sides of the half second: still whole after 0.4 s, gone after 0.6 s. The
  // fragmenter pointer is used only before that, since it goes with the bottle.
  seconds(0.4f);
  EXPECT_FALSE(e->exploded());
  seconds(0.2f);
  EXPECT_FALSE(bottle) << "a shattered bottle is gone for the level controller";
  ASSERT_EQ(Global::brokenBotList.size(), 1u);
  EXPECT_NE(object("bottle1 fragment 0"), nullptr);
  EXPECT_EQ(object("explosion")->getComponent<fragments::ExplosionForce>()->pendingCount(), 0)
      << "the blast was queued and delivered";
  // The shards land too, and must not add to the count.
  EXPECT_EQ(Global::count, 1);
}

TEST_F(PigFixture, DestroyedBottleDropsItsDelayedCalls) {
  setup.target = 5;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}, .shatters = true}};
  start();
  ASSERT_TRUE(runUntil([&] { return Global::count == 1; }));
  // Removed by something else (a removal zone, a scene change) before its shatter is due.
  ctx.destroy(bottles[0]);
  seconds(2.5f);  // past both the shatter and the end of the quiet start
  EXPECT_TRUE(Global::brokenBotList.empty());
  EXPECT_EQ(object("bottle1 fragment 0"), nullptr);
}

TEST_F(PigFixture, BottleWithoutFragmenterCountsAndStays) {
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return Global::count == 1; }));
  seconds(1);
  // With no fragmenter there is nothing to shatter, but the landing still counts and here meets
  // the target of 1.
  EXPECT_NE(object("bottle1"), nullptr);
  EXPECT_TRUE(Global::brokenBotList.empty());
  EXPECT_TRUE(shown("gameOverPanel"));
}

// ---- winning ----

struct WinCase {
  const char* name;
  int level;
  int thrown;  // of three balls
  std::optional<int> savedBefore;
  std::optional<int> coinsBefore;
  int stars;
  // The best result is kept, so this can be higher than the stars just earned.
  int savedAfter;
  // Ten coins a star on top of the balance, which counts as 100 when none was saved: three stars
  // make 130, and one star on 250 makes 260.
  int coinsAfter;
};
void PrintTo(const WinCase& c, std::ostream* os) { *os << c.name; }

class Win : public PigFixture, public ::testing::WithParamInterface<WinCase> {};

TEST_P(Win, OpensTheWonPanelWithStarsAndCoins) {
  const WinCase& c = GetParam();
  setup.level = c.level;
  setup.thrown = c.thrown;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}, .shatters = true}};
  if (c.savedBefore) ctx.prefs().setInt(Levels::starKey(c.level), *c.savedBefore);
  if (c.coinsBefore) ctx.prefs().setInt("Coins", *c.coinsBefore);
  // The analytics event is expected to carry this number as its LEVEL value, not the number of the
  // level.
  Global::retryCount = 3;
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));

  EXPECT_TRUE(shown("blackBg"));
  EXPECT_FALSE(shown("pauseBtn"));
  EXPECT_FALSE(shown("replayBtn"));
  EXPECT_EQ(gm->txt->text(), GameLanguage::levelClearedText(c.level));
  EXPECT_EQ(ctx.prefs().getInt(Levels::starKey(c.level)), c.savedAfter);
  EXPECT_EQ(coins(), c.coinsAfter);
  // The panel shows what this win earned, not the new balance: 30 for three stars, even where the
  // balance is already at its top.
  EXPECT_EQ(gm->WinPanelCoinText->text(), std::to_string(10 * c.stars));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(gm->stars[static_cast<size_t>(i)]->activeSelf(), i < c.stars) << "star " << i;
  EXPECT_EQ(soundsOf("LevClear"), 1);
  auto events = ctx.trace().linesOf("analytics");
  // Exactly one event: the completion must not be reported again in later frames or by other
  // contacts.
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0]["name"], std::to_string(c.level) + "- Completed2 ");
  EXPECT_EQ(events[0]["params"]["LEVEL"], 3);
}

// Levels 135 and 213 give three stars even on the last ball. Near the top, 2147483640 + 30 would
// not fit an int, so the balance stops at 2147483647.
INSTANTIATE_TEST_SUITE_P(BallsLeft, Win,
                         ::testing::Values(WinCase{"two_left_three_stars_first_coins", 5, 1, {}, {}, 3, 3, 130},
                                           WinCase{"one_left_two_stars", 5, 2, {}, {}, 2, 2, 120},
                                           WinCase{"none_left_one_star", 5, 3, {}, {}, 1, 1, 110},
                                           WinCase{"coins_add_to_the_balance", 5, 3, {}, 250, 1, 1, 260},
                                           // An edited balance at the top stays there rather than wrapping negative.
                                           WinCase{"coins_at_the_top_stay_there", 5, 1, {}, 2147483647, 3, 3, 2147483647},
                                           WinCase{"coins_near_the_top_stop_at_it", 5, 1, {}, 2147483640, 3, 3, 2147483647},
                                           WinCase{"best_three_is_never_lowered", 5, 3, 3, {}, 1, 3, 110},
                                           WinCase{"two_kept_against_one", 5, 3, 2, {}, 1, 2, 110},
                                           WinCase{"one_raised_to_two", 5, 2, 1, {}, 2, 2, 120},
                                           WinCase{"level_135_last_ball_three_stars", 135, 3, {}, {}, 3, 3, 130},
                                           WinCase{"level_213_last_ball_three_stars", 213, 3, 1, {}, 3, 3, 130},
                                           WinCase{"world_end_150_title", 150, 1, {}, {}, 3, 3, 130}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PigFixture, StarsSwingInAndSoundAfterTheBottleIsGone) {
  setup.thrown = 1;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}, .shatters = true}};
  setup.holder = false;  // the star sound is the mode holder's, not the audio holder's
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  Transform& first = gm->stars[0]->transform();
  // Each star is shown at once but parked high up at scale 0 until its turn comes.
  EXPECT_FLOAT_EQ(first.localPosition().y, 500) << "waits out of sight during its delay";
  EXPECT_FLOAT_EQ(first.localScale().x, 0);

  seconds(3);
  // The bottle is destroyed half a second after landing while stars are still due, so their
  // movement and sound must not depend on it.
  EXPECT_EQ(object("bottle1"), nullptr);
  EXPECT_EQ(soundsOf("StarSound"), 3);
  for (int i = 0; i < 3; ++i) {
    Transform& t = gm->stars[static_cast<size_t>(i)]->transform();
    // In the end each star is back at exactly the height, scale and turn the level gave it.
    EXPECT_FLOAT_EQ(t.localPosition().y, 120) << "star " << i;
    EXPECT_FLOAT_EQ(t.localScale().x, 1.5f) << "star " << i;
    EXPECT_NEAR(t.rotation(), 10.0f * static_cast<float>(i), 1e-3) << "star " << i;
  }
}

TEST_F(PigFixture, StarSoundFollowsTheSwitch) {
  setup.sound = 0;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  seconds(3);
  EXPECT_EQ(soundsOf("StarSound"), 0);
  EXPECT_EQ(soundsOf("LevClear"), 0);
  EXPECT_EQ(coins(), 130) << "coins do not depend on the sound";
}

TEST_F(PigFixture, ShortStarListShowsWhatItHas) {
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  // Only this bottle's list is shortened, so two of the three stars earned have nothing to show.
  // The coins still come to 100 + 30.
  pig(0).stars.resize(1);
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  EXPECT_TRUE(gm->stars[0]->activeSelf());
  EXPECT_FALSE(gm->stars[1]->activeSelf());
  EXPECT_EQ(coins(), 130) << "the award is for the stars earned";
}

TEST_F(PigFixture, SecondBottleAfterTheWinAddsNothingButItsCount) {
  // The second bottle starts four units higher and lands after the panel is open.
  setup.bottles = {{.name = "first", .at = {0, -2}}, {.name = "late", .at = {3, 2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  ASSERT_EQ(Global::count, 1);
  ASSERT_TRUE(runUntil([&] { return Global::count == 2; }));
  frames(5);
  EXPECT_EQ(soundsOf("LevClear"), 1);
  EXPECT_EQ(static_cast<int>(ctx.trace().linesOf("analytics").size()), 1);
  EXPECT_EQ(coins(), 130);
  EXPECT_EQ(soundsOf("late"), 1) << "it still breaks";
}

TEST_F(PigFixture, TwoBottlesInOneFrameOpenThePanelOnce) {
  setup.bottles = {{.name = "left", .at = {-1, -2}}, {.name = "right", .at = {1, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  // The count goes from 0 to 2 past a target of 1, so the win must not wait for an exact match,
  // nor happen once per bottle.
  EXPECT_EQ(Global::count, 2) << "both land in the same step and both count";
  EXPECT_EQ(soundsOf("LevClear"), 1);
  EXPECT_EQ(coins(), 130);
  EXPECT_EQ(eventsNamed("5- Completed2 "), 1);
}

TEST_F(PigFixture, NoWinOnceTheClockHasRunOut) {
  setup.clock = 0;
  setup.target = 0;  // already met: only the clock stands in the way
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  // The win cannot be waited for here, so the test waits for the landing itself and then gives the
  // bottle two frames to react.
  ASSERT_TRUE(runUntil([&] { return bottles[0]->getComponent<GroundProbe>()->hits > 0; }));
  frames(2);
  EXPECT_FALSE(shown("gameOverPanel"));
  EXPECT_EQ(coins(), -1);
  // The clock holds back the panel and the coins, not the event.
  EXPECT_EQ(eventsNamed("5- Completed2 "), 1) << "the completion is still reported";
}

// ---- the won panel's upkeep ----

struct GuardCase {
  const char* name;
  int level;
  float fontSize;
  float lineSpacing;
};
void PrintTo(const GuardCase& c, std::ostream* os) { *os << c.name; }

class Guard : public PigFixture, public ::testing::WithParamInterface<GuardCase> {};

TEST_P(Guard, NextLevelBesideReplayAndWorldEndTitleSize) {
  const GuardCase& c = GetParam();
  setup.level = c.level;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  // The button is hidden before the win, so finding it on afterwards shows that the panel's upkeep
  // switched it on.
  gm->levelup->setActive(false);
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  frames(1);
  EXPECT_TRUE(gm->levelup->activeSelf());
  EXPECT_FLOAT_EQ(gm->txt->fontSize, c.fontSize);
  EXPECT_FLOAT_EQ(gm->txt->lineSpacing, c.lineSpacing);
}

// Levels 150, 224 and 36 each end a world and get the smaller title with tighter lines; level 5
// keeps the values from the setup.
INSTANTIATE_TEST_SUITE_P(Levels, Guard,
                         ::testing::Values(GuardCase{"ordinary_level", 5, 40, 1.4f},
                                           GuardCase{"nature_end", 150, 25, 1}, GuardCase{"desert_end", 224, 25, 1},
                                           GuardCase{"snow_end", 36, 25, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PigFixture, GuardLeavesNextLevelHiddenWithoutReplay) {
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  gm->levelup->setActive(false);
  // The upkeep goes by the replay button: with that one hidden too, the next-level button is left
  // alone.
  gm->retry->setActive(false);
  ASSERT_TRUE(runUntil([&] { return shown("gameOverPanel"); }));
  frames(2);
  EXPECT_FALSE(gm->levelup->activeSelf());
}

// ---- water ----

struct WaterCase {
  const char* name;
  bool holder;
  int sound;
  int failSounds;
};
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }

class Water : public PigFixture, public ::testing::WithParamInterface<WaterCase> {};

TEST_P(Water, BottleInWaterOpensTheLostPanelOnce) {
  const WaterCase& c = GetParam();
  setup.holder = c.holder;
  setup.sound = c.sound;
  // The ground line runs on beneath the water, so these bottles may land as well; a target of 5
  // keeps that from winning.
  setup.target = 5;
  // Both are above the water, but the second starts 1.5 units higher, so it arrives after the
  // first has opened the panel.
  setup.bottles = {{.name = "a", .at = {11, 0}}, {.name = "b", .at = {13, 1.5f}}};
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameFailed"); }));
  EXPECT_EQ(gm->gameFailedMsg->text(), GameLanguage::text(TextId::WaterFailTitle));
  EXPECT_TRUE(shown("star0"));
  EXPECT_TRUE(shown("blackBg"));
  EXPECT_TRUE(shown("failMenu"));
  EXPECT_TRUE(shown("failRetry"));
  EXPECT_FALSE(shown("pauseBtn"));
  EXPECT_FALSE(shown("replayBtn"));
  EXPECT_FALSE(shown("gameOverPanel"));

  // The second bottle rewrites the title but opens nothing again.
  gm->gameFailedMsg->setText("something else");
  seconds(1);
  // The title is back, which proves that the second bottle got there; the single sound then proves
  // it opened nothing.
  EXPECT_EQ(gm->gameFailedMsg->text(), GameLanguage::text(TextId::WaterFailTitle));
  EXPECT_EQ(soundsOf("LevFail"), c.failSounds);
}

INSTANTIATE_TEST_SUITE_P(SoundGate, Water,
                         ::testing::Values(WaterCase{"sound_on", true, 1, 1}, WaterCase{"sound_off", true, 0, 0},
                                           WaterCase{"no_audio_holder", false, 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

// The water's title has no mark in English only; every other language shows its failed title.
struct WaterTitleCase {
  const char* lang;
  std::string expected;
};
void PrintTo(const WaterTitleCase& c, std::ostream* os) { *os << c.lang; }

class WaterTitle : public PigFixture, public ::testing::WithParamInterface<WaterTitleCase> {};

TEST_P(WaterTitle, IsTheWaterTitleOfTheLanguage) {
  // The language must be chosen before the bottle reaches the water, since the title is written at
  // that moment.
  GameLanguage::setCommandLineLanguage(GetParam().lang);
  setup.target = 5;
  setup.bottles = {{.name = "a", .at = {11, 0}}};
  start();
  ASSERT_TRUE(runUntil([&] { return shown("gameFailed"); }));
  EXPECT_EQ(gm->gameFailedMsg->text(), GetParam().expected);
}

// Korean is expected to show the English words, while German and Turkish have titles of their own.
INSTANTIATE_TEST_SUITE_P(Languages, WaterTitle,
                         ::testing::Values(WaterTitleCase{"en", "Level Failed"},
                                           WaterTitleCase{"de", "Level gescheitert"},
                                           WaterTitleCase{"ko", "Level Failed"},
                                           WaterTitleCase{"tr", "Seviye geçilemedi"}),
                         [](const auto& info) { return std::string(info.param.lang); });

TEST_F(PigFixture, OtherTriggersAreIgnored) {
  setup.bottles = {{.name = "a", .at = {-2, 1}, .pinned = true}};
  start();
  GameObject* zone = ctx.createObject("zone");
  auto* box = zone->addComponent<BoxCollider>(Vec2{1, 1});
  box->setIsTrigger(true);
  // The trigger has no tag and the handler is called directly, so only the check for water can
  // stop it. The title from the setup must survive as well.
  pig(0).onTriggerEnter(*box);
  EXPECT_FALSE(shown("gameFailed"));
  EXPECT_EQ(gm->gameFailedMsg->text(), "Level Failed !");
}

// ---- the timed run ----

class Timed : public PigFixture {
 protected:
  // Runs before the test body, so a test can still change the clock or the target. The scene must
  // bear the name that a cleared layout loads next, or there would be no builder for it.
  void SetUp() override {
    sceneName = "TimeMode";
    setup.mode = MyGameManager::Modetype::Timer;
    setup.clock = 100;
  }
};

// A layout number that was never saved leads to 1, 40 leads to 41, and 82 is the last and goes
// back to 1.
struct TimedCase {
  const char* name;
  std::optional<int> layoutBefore;
  int layoutAfter;
};
void PrintTo(const TimedCase& c, std::ostream* os) { *os << c.name; }

class TimedClear : public Timed, public ::testing::WithParamInterface<TimedCase> {};

TEST_P(TimedClear, CountsTheRunAndLoadsTheNextLayout) {
  const TimedCase& c = GetParam();
  if (c.layoutBefore) ctx.prefs().setInt("TimerLevelNum", *c.layoutBefore);
  // Set after the fixture's reset and before the start, so one more bottle must give 8.
  TimerModeManager::BrokenBottle = 7;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  // Stops as soon as the reload has happened, before the new scene's bottle can land and count
  // too.
  ASSERT_TRUE(runUntil([&] { return scenesLoaded() == 2; }));

  EXPECT_EQ(ctx.trace().linesOf("scene").back()["name"], "TimeMode");
  EXPECT_EQ(ctx.prefs().getInt("TimerLevelNum", -1), c.layoutAfter);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 8);
  EXPECT_EQ(soundsOf("ClickSound"), 1);
  EXPECT_EQ(soundsOf("LevClear"), 0);
  EXPECT_EQ(coins(), -1) << "no coins in the timed run";
  EXPECT_FALSE(ctx.prefs().hasKey(Levels::starKey(setup.level)));
  EXPECT_FLOAT_EQ(GameManager::TimerNum, 100) << "the clock is the controller's; the bottle leaves it";
  bool logged = false;
  // The new total is also logged, with the number directly in front of the word.
  for (const auto& line : ctx.trace().linesOf("log")) logged |= line.value("text", "") == "8Bottle";
  EXPECT_TRUE(logged);
}

INSTANTIATE_TEST_SUITE_P(Layouts, TimedClear,
                         ::testing::Values(TimedCase{"first_run", {}, 1}, TimedCase{"middle", 40, 41},
                                           TimedCase{"last_wraps_to_one", 82, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timed, TwoBottlesInOneFrameAdvanceTheLayoutOnce) {
  setup.bottles = {{.name = "left", .at = {-1, -2}}, {.name = "right", .at = {1, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return scenesLoaded() == 2; }));
  // Each bottle adds to the run's total, but the step to the next layout, with its click and its
  // saved number, is taken once.
  EXPECT_EQ(TimerModeManager::BrokenBottle, 2) << "both bottles count for the run";
  EXPECT_EQ(ctx.prefs().getInt("TimerLevelNum", -1), 1);
  EXPECT_EQ(soundsOf("ClickSound"), 1);
}

TEST_F(Timed, BottlesAfterTheRunEndedAddNothing) {
  // Replaces the 100 seconds set above, so the run is already over when the bottle lands.
  setup.clock = -0.5f;
  setup.bottles = {{.name = "bottle1", .at = {0, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return bottles[0]->getComponent<GroundProbe>()->hits > 0; }));
  frames(2);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 0);
  EXPECT_EQ(scenesLoaded(), 1);
  EXPECT_FALSE(ctx.prefs().hasKey("TimerLevelNum"));
}

TEST_F(Timed, BottlesShortOfTheTargetCountWithoutAdvancing) {
  // Two landings against a target of 3: the run's total grows with each bottle, while the layout
  // waits for the target.
  setup.target = 3;
  setup.bottles = {{.name = "left", .at = {-1, -2}}, {.name = "right", .at = {1, -2}}};
  start();
  ASSERT_TRUE(runUntil([&] { return Global::count == 2; }));
  frames(2);
  EXPECT_EQ(TimerModeManager::BrokenBottle, 2);
  EXPECT_EQ(scenesLoaded(), 1);
  EXPECT_FALSE(shown("gameOverPanel"));
}

}  // namespace
