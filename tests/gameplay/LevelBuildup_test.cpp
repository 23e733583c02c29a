// The level layout builds itself up piece by piece, 0.2 s apart, and on a first visit to
// level 1 waits hidden for the tutorial's Done button.
#include "gameplay/LevelBuildup.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/Global.h"
#include "core/ProcessState.h"
#include "platform/engine/Context.h"

using engine::GameObject;

namespace {

// Layout:  Layout
//            plank        (with bottle1 on it, as its child)
//              bottle1
//            box
//            spare        (inactive in the scene)
//              spareBottle
//            bottle2
class BuildupFixture : public ::testing::Test {
 protected:
  engine::Context ctx;
  GameObject* root = nullptr;
  GameObject *plank = nullptr, *bottle1 = nullptr, *box = nullptr, *spare = nullptr, *spareBottle = nullptr,
             *bottle2 = nullptr;
  LevelBuildup* buildup = nullptr;

  // Capturing the trace lets a test read back logged lines. The reset clears process-wide state
  // left by earlier tests, and the destructor does the same for later ones. The effect template is
  // a bare named object, enough to be found and counted.
  BuildupFixture() {
    ctx.log().setEcho(false);
    ctx.trace().capture(true);
    resetProcessState();
    ctx.registerTemplate(
        "sparkle", [](engine::Context& c, engine::Transform* parent) { return c.createObject("sparkle", parent); });
  }
  ~BuildupFixture() override { resetProcessState(); }

  // The position is relative to the parent, so bottle1 at (0, 1) on the plank at (1, 0) under the
  // root at (10, 0) stands at (11, 1) in the world.
  GameObject* piece(const char* name, GameObject* parent, engine::Vec3 at) {
    GameObject* go = ctx.createObject(name, &parent->transform());
    go->transform().setLocalPosition(at);
    return go;
  }
  // The level scene as its builder makes it; `listed` gives an explicit order instead of the tree.
  void build(int level, bool tutorialShown, std::vector<GameObject**> listed = {}) {
    // The globals are set before the component exists, because the level and the tutorial flag
    // decide whether it starts building on its own.
    Global::currentLevel = level;
    Global::tutorialDisplaye = tutorialShown;
    // Holds back waking until the tree, the effect name and the list are complete; otherwise the
    // component would start on a half-built layout.
    engine::Context::Batch batch(ctx);
    root = ctx.createObject("Layout");
    root->transform().setLocalPosition({10, 0, 0});
    plank = piece("plank", root, {1, 0, 0});
    bottle1 = piece("bottle1", plank, {0, 1, 0});
    box = piece("box", root, {3, 0, 0});
    spare = piece("spare", root, {5, 0, 0});
    spareBottle = piece("spareBottle", spare, {0, 1, 0});
    // Switched off before LevelBuildup is added, so the component meets it as a piece that the
    // scene itself left inactive.
    spare->setActive(false);
    bottle2 = piece("bottle2", root, {7, 0, 0});
    buildup = root->addComponent<LevelBuildup>();
    buildup->effect = "sparkle";
    // The list holds addresses of the fixture's members because the caller names the pieces before
    // they are created. They are followed only here, once the objects exist.
    for (GameObject** p : listed) buildup->pieces.emplace_back(*p);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  // Goes by activity in the hierarchy, so a child whose own flag is on still counts as hidden
  // under a hidden parent. The result keeps the order of the input, not the order of appearance.
  std::vector<GameObject*> shown(const std::vector<GameObject*>& pieces) const {
    std::vector<GameObject*> out;
    for (GameObject* p : pieces)
      if (p->activeInHierarchy()) out.push_back(p);
    return out;
  }
  std::vector<GameObject*> all() const { return {plank, bottle1, box, spare, spareBottle, bottle2}; }
};

struct OrderCase {
  const char* name;
  bool listed;
};
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.name; }
struct BuildupOrder : BuildupFixture, ::testing::WithParamInterface<OrderCase> {};

TEST_P(BuildupOrder, ShowsOnePieceEveryFifthOfASecondAfterAnEmptyFirstStep) {
  std::vector<GameObject*> expected;
  if (GetParam().listed) {
    // spareBottle is listed although its parent is inactive. It must be passed over without using
    // up a step: the four others still finish at frame 60, as in tree order.
    build(2, false, {&bottle2, &box, &spareBottle, &plank, &bottle1});
    expected = {bottle2, box, plank, bottle1};
  } else {
    build(2, false);
    expected = {plank, bottle1, box, bottle2};
  }
  EXPECT_TRUE(shown(all()).empty()) << "every piece hidden when the level opens";
  EXPECT_TRUE(root->activeSelf());

  // The root's own turn takes the first 0.2 s (12 frames); piece k shows at 0.2 s * (k + 2).
  for (size_t k = 0; k < expected.size(); ++k) {
    // Stops one frame short of each turn so that both sides are checked: 23 + 1 = 24 frames for
    // the first piece, then 11 + 1 = 12 for each later one, which makes 24 + 3 × 12 = 60.
    frames(k == 0 ? 23 : 11);
    EXPECT_EQ(shown(expected), std::vector<GameObject*>(expected.begin(), expected.begin() + k))
        << "before piece " << k;
    EXPECT_EQ(shown(all()).size(), k);
    frames(1);
    EXPECT_EQ(shown(expected), std::vector<GameObject*>(expected.begin(), expected.begin() + k + 1)) << "piece " << k;
    EXPECT_EQ(shown(all()).size(), k + 1);
  }
  // (N + 1) * 0.2 s in all; what was inactive in the scene stays so.
  EXPECT_EQ(ctx.time().frameCount, 60);
  // Two more seconds give a late step the chance to wake the spare pieces by mistake.
  frames(120);
  EXPECT_FALSE(spare->activeSelf());
  EXPECT_FALSE(spareBottle->activeInHierarchy());
  EXPECT_EQ(shown(all()).size(), expected.size());
}

INSTANTIATE_TEST_SUITE_P(Gameplay, BuildupOrder,
                         ::testing::Values(OrderCase{"TreeOrder", false}, OrderCase{"ListedOrder", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BuildupFixture, EachPieceGetsAnEffectAtItsPlaceForTwoSeconds) {
  build(3, false);
  frames(24);
  ASSERT_TRUE(plank->activeSelf());
  GameObject* sparkle = ctx.find("sparkle");
  ASSERT_NE(sparkle, nullptr) << "none for the root's empty step, one for the plank";
  // Without a parent, the effect isn't tied to the piece it was made for.
  EXPECT_EQ(sparkle->transform().parent(), nullptr);
  EXPECT_EQ(sparkle->transform().position(), plank->transform().position());
  // A Ref reads as null once its object is destroyed, so it can be compared later, when a raw
  // pointer would dangle.
  engine::Ref<GameObject> first = sparkle;
  frames(36);  // all four pieces are up
  int copies = 0;
  for (const auto& go : ctx.objects())
    if (go->name() == "sparkle" && !go->destroyRequested()) ++copies;
  EXPECT_EQ(copies, 4);
  // The first effect appeared at frame 24 and 36 frames have passed, so 83 more make 119, one
  // short of its 120 frame life. The two frames after that carry it past the end.
  frames(120 - 36 - 1);
  EXPECT_TRUE(first != nullptr) << "still there just before two seconds";
  frames(2);
  EXPECT_TRUE(first == nullptr);
}

TEST_F(BuildupFixture, AMissingEffectTemplateShowsThePiecesAnyway) {
  build(2, false);
  buildup->effect = "noSuchEffect";
  frames(60);
  EXPECT_EQ(shown(all()).size(), 4u);
  EXPECT_EQ(ctx.log().count(engine::Log::Level::Error), 0);
}

TEST_F(BuildupFixture, WritesTheLevelAndTheLayoutNameWhenCreated) {
  // No frame is run after the build, so both the log line and Instance must be in place from
  // creation. The text is the level, the word Levels and the root's name joined without spaces.
  build(7, false);
  bool found = false;
  for (const auto& line : ctx.trace().linesOf("log"))
    if (line["text"] == "7LevelsLayout") found = true;
  EXPECT_TRUE(found);
  EXPECT_EQ(LevelBuildup::Instance.get(), buildup);
}

TEST_F(BuildupFixture, HoldsStillWhileTheGameIsPaused) {
  build(2, false);
  ctx.setTimeScale(0);
  // Unpaused, 120 frames would be enough for the whole build-up. The full 24 frames are still
  // needed afterwards, so paused time doesn't count towards the waits.
  frames(120);
  EXPECT_TRUE(shown(all()).empty());
  ctx.setTimeScale(1);
  frames(24);
  EXPECT_EQ(shown(all()), std::vector<GameObject*>{plank});
}

TEST_F(BuildupFixture, StopsWithItsObject) {
  build(2, false);
  // Frame 30 lies between the plank at 24 and bottle1 at 36, so the root is destroyed while the
  // sequence is waiting for its next turn.
  frames(30);
  ctx.destroy(root);
  frames(60);  // the pieces go with the root; the sequence must not touch them
  EXPECT_EQ(ctx.find("Layout"), nullptr);
}

struct WaitCase {
  const char* name;
  int level;
  bool tutorialShown;
  bool buildsAtOnce;
};
void PrintTo(const WaitCase& c, std::ostream* os) { *os << c.name; }
struct BuildupWait : BuildupFixture, ::testing::WithParamInterface<WaitCase> {};

TEST_P(BuildupWait, LevelOneWaitsForTheTutorialOnAFirstVisit) {
  const WaitCase& c = GetParam();
  build(c.level, c.tutorialShown);
  // Three seconds is far more than the one second a build-up takes, so a layout still hidden is
  // truly waiting.
  frames(60 * 3);
  EXPECT_EQ(shown(all()).size(), c.buildsAtOnce ? 4u : 0u);
  EXPECT_TRUE(root->activeSelf());
  if (c.buildsAtOnce) return;

  // The tutorial overlay keeps the level frozen; its Done button resumes time and starts the
  // build-up on the component.
  ctx.setTimeScale(0);
  frames(30);
  ctx.setTimeScale(1);
  LevelBuildup* b = LevelBuildup::Instance.get();
  ASSERT_EQ(b, buildup);
  // The sequence starts from its beginning, with the empty first step included: the plank shows
  // after 24 frames and the other three need 3 × 12 = 36 more.
  b->startCoroutine(b->BuildIt());
  frames(23);
  EXPECT_TRUE(shown(all()).empty());
  frames(1);
  EXPECT_EQ(shown(all()), std::vector<GameObject*>{plank});
  frames(36);
  EXPECT_EQ(shown(all()).size(), 4u);
}

// Only level 1 with the tutorial not yet shown waits; changing either the level or the flag makes
// the build-up start by itself.
INSTANTIATE_TEST_SUITE_P(Gameplay, BuildupWait,
                         ::testing::Values(WaitCase{"FirstVisitToLevelOne", 1, false, false},
                                           WaitCase{"ReplayedLevelOne", 1, true, true},
                                           WaitCase{"LevelTwo", 2, false, true},
                                           WaitCase{"LaterWorldLevel", 213, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
