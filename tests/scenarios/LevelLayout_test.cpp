// A layout on its own, as the timed mode makes them: under a manager object in a scene of its
// own, one after another, and with other objects of the same names around it.
#include "scenes/LevelLayout.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "gameplay/moveClouds.h"
#include "platform/engine/Collider.h"
#include "platform/engine/SpriteRenderer.h"

using namespace engine;

namespace {

// Where the manager stands: away from the world's origin, so a piece placed in world coordinates
// instead of the manager's shows.
constexpr Vec2 kManagerAt{20, 3};
constexpr float kGroundTop = -4;  // smallLevel's ground: a 2-high box at y -5, in the manager's space

// smallLevel's stand, bottle and ground, with a cloud that drifts right to a marker, a spinner, a
// pendulum and a box drop.
const std::string kExtra = R"(,
  "markers":[{"name":"cloudEnd","position":[8,1.5]}],
  "scenery":[{"name":"cloud","look":"cloud","position":[2,1.5],"size":[2,1]}],
  "boxes":[{"name":"dropA","position":[-5,2],"size":[0.8,0.8],"gravityScale":0}],
  "props":[{"name":"spin","kind":"spinner","position":[6.5,2],"speed":-90},
           {"name":"swing","kind":"pendulum","position":[-1,1],"size":[0.3,2.4],
            "hinge":[0,1.2],"leftPushRange":-0.3,"rightPushRange":0.3,"velocityThreshold":60},
           {"name":"drop","kind":"boxDrop","position":[-5,3],"boxes":["dropA"]}],
  "movers":[{"name":"cloudDrift","kind":"loop","speed":1,"moves":"cloud","to":"cloudEnd"}])";

std::shared_ptr<LevelFile> parse(const std::string& json) {
  std::string error;
  auto level = LevelFile::parse(json, "layout.json", error);
  EXPECT_TRUE(level) << error;
  return level ? std::make_shared<LevelFile>(std::move(*level)) : nullptr;
}

Vec2 worldOf(const GameObject* go) { return go->transform().position().xy(); }

// The first child of `parent` with that name, or null.
GameObject* childNamed(Transform& parent, const std::string& name) {
  for (Transform* t : parent.children())
    if (t->gameObject().name() == name) return &t->gameObject();
  return nullptr;
}

// A scene with no level in it: a camera, a manager object the layouts go under, and a cloud and
// a stand of its own, named like pieces of the layout and made before it.
struct BareLayout : ::testing::Test {
  Context ctx;
  GameObject* manager = nullptr;
  GameObject* ownCloud = nullptr;
  std::optional<LevelLayout> layout;

  void SetUp() override {
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    // What the scene's level controller publishes as it wakes; the build-up waits for it.
    Global::currentLevel = 3;
  }
  void TearDown() override { resetProcessState(); }

  // Opens the bare scene; `inScene` builds a layout as part of the scene's own build.
  void open(const std::shared_ptr<LevelFile>& inScene) {
    ctx.registerScene("Bare", [this, inScene](Context& c) {
      GameObject* cam = c.createObject("Main Camera");
      cam->setTag("MainCamera");
      cam->addComponent<Camera>()->orthographicSize = 5.4f;
      ownCloud = c.createObject("cloud");
      ownCloud->transform().setLocalPosition({-30, 0, 0});
      c.createObject("stand")->transform().setLocalPosition({-40, 0, 0});
      manager = c.createObject("TimerModeManager");
      manager->transform().setLocalPosition({kManagerAt.x, kManagerAt.y, 0});
      if (inScene) layout = LevelLayout::build(c, *inScene, &manager->transform(), GameArt::get());
    });
    ASSERT_TRUE(ctx.loadSceneNow("Bare"));
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
  GameObject* piece(const std::string& name) {
    GameObject* root = layout ? layout->root.get() : nullptr;
    if (!root) return nullptr;
    if (GameObject* go = childNamed(root->transform(), name)) return go;
    return childNamed(manager->transform(), name);
  }
};

TEST_F(BareLayout, StandsUnderItsManagerWithEveryPieceWhereTheFileSays) {
  auto level = parse(smallLevel(3, 1, kExtra));
  ASSERT_TRUE(level);
  open(level);
  ASSERT_TRUE(layout);
  GameObject* root = layout->root.get();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->name(), "Layout");

  struct Piece {
    const char* name;
    bool onRoot;  // a piece the build-up shows, else one that stands beside the root
    Vec2 at;      // in the manager's space
  };
  const Piece pieces[] = {
      {"stand", true, {4, -3.25f}},  {"bottle", true, {4, -1.95f}},   {"cloudEnd", true, {8, 1.5f}},
      {"spin", true, {6.5f, 2}},     {"swing", true, {-1, 1}},        {"dropA", true, {-5, 2}},
      {"drop", true, {-5, 3}},       {"ground", false, {10, -5}},     {"cloud", false, {2, 1.5f}},
      {"cloudDrift", false, {0, 0}},  // the cloud's mover stands beside the cloud
  };
  for (const Piece& p : pieces) {
    SCOPED_TRACE(p.name);
    Transform& under = p.onRoot ? root->transform() : manager->transform();
    GameObject* go = childNamed(under, p.name);
    ASSERT_NE(go, nullptr) << "not under " << under.gameObject().name();
    Vec2 world = worldOf(go);
    EXPECT_NEAR(world.x, kManagerAt.x + p.at.x, 1e-4f);
    EXPECT_NEAR(world.y, kManagerAt.y + p.at.y, 1e-4f);
  }

  // The handles: the build-up on the root, the one bottle, and everything made under the manager.
  ASSERT_TRUE(layout->buildup);
  EXPECT_EQ(&layout->buildup->gameObject(), root);
  ASSERT_EQ(layout->bottles.size(), 1u);
  EXPECT_EQ(&layout->bottles[0]->gameObject(), piece("bottle"));
  std::set<GameObject*> made;
  for (const auto& ref : layout->objects) {
    ASSERT_TRUE(ref);
    EXPECT_EQ(ref->transform().parent(), &manager->transform()) << ref->name();
    made.insert(ref.get());
  }
  EXPECT_EQ(made.size(), layout->objects.size()) << "each object once";
  EXPECT_EQ(made.size(), manager->transform().children().size()) << "every object under the manager";
  EXPECT_TRUE(made.count(root));

  // The mover drives the layout's cloud, not the scene's own cloud of the same name.
  auto* drift = piece("cloudDrift")->getComponent<moveClouds>();
  ASSERT_NE(drift, nullptr);
  EXPECT_EQ(drift->childTransf.get(), &piece("cloud")->transform());
  EXPECT_EQ(drift->transfB.get(), &piece("cloudEnd")->transform());
}

// What the props hang or turn on stands on the layout's own ground and reaches what it holds,
// wherever the manager stands.
TEST_F(BareLayout, SupportsStandOnTheLayoutsGroundAndReachWhatTheyHold) {
  auto level = parse(smallLevel(3, 1, kExtra));
  ASSERT_TRUE(level);
  open(level);
  struct Support {
    const char* post;     // goes down into the ground
    const char* holding;  // the part that reaches the held point
    Vec2 held;            // in the manager's space
  };
  const Support supports[] = {
      {"spinPost", "spinPost", {6.5f, 2}},         // the axle
      {"swingPost", "swingChain2", {-1, 2.2f}},    // the hinge
      {"dropPost", "dropHook", {-5, 2.4f}},        // the top of the hanging box
  };
  const float groundTop = kManagerAt.y + kGroundTop;
  for (const Support& s : supports) {
    SCOPED_TRACE(s.post);
    GameObject* post = childNamed(manager->transform(), s.post);
    ASSERT_NE(post, nullptr);
    EXPECT_FALSE(post->getComponent<Collider>()) << "scenery: the ball passes it";
    Rect r = post->getComponent<SpriteRenderer>()->bounds();
    EXPECT_LT(r.y, groundTop) << "goes down into the ground";
    EXPECT_GT(r.y, groundTop - 0.5f) << "only just into it";
    GameObject* holding = childNamed(manager->transform(), s.holding);
    ASSERT_NE(holding, nullptr) << s.holding;
    Rect hold = holding->getComponent<SpriteRenderer>()->bounds();
    const Vec2 held = kManagerAt + s.held;
    EXPECT_LE(hold.y, held.y + 0.2f);
    EXPECT_GE(hold.y + hold.h, held.y - 0.05f);
    EXPECT_LE(hold.x, held.x + 0.15f);
    EXPECT_GE(hold.x + hold.w, held.x - 0.15f);
  }
}

TEST_F(BareLayout, BuildsUpAndMovesInAScene) {
  auto level = parse(smallLevel(3, 1, kExtra));
  ASSERT_TRUE(level);
  open(level);
  frames(1);
  GameObject* bottle = piece("bottle");
  ASSERT_NE(bottle, nullptr);
  EXPECT_FALSE(bottle->activeSelf()) << "the build-up hides the pieces first";
  const Vec2 cloudFrom = worldOf(piece("cloud"));
  frames(180);
  for (const char* name : {"stand", "bottle", "spin", "swing", "drop", "dropA", "cloudEnd"})
    EXPECT_TRUE(piece(name)->activeInHierarchy()) << name << " shown by the build-up";
  EXPECT_GT(worldOf(piece("cloud")).x, cloudFrom.x + 2) << "the layout's cloud drifts to its marker";
  EXPECT_EQ(worldOf(ownCloud).x, -30) << "the scene's own cloud stays";
}

// Made while the scene runs, not in its build: the build-up still takes only the pieces the file
// lists, so an unlisted one stands from the start.
TEST_F(BareLayout, AListedBuildUpMadeWhileTheSceneRunsShowsOnlyItsPieces) {
  auto level = parse(smallLevel(3, 1, R"(,"buildUp":{"root":"Layout","order":["bottle"]})"));
  ASSERT_TRUE(level);
  open(nullptr);
  frames(2);
  layout = LevelLayout::build(ctx, *level, &manager->transform(), GameArt::get());
  frames(1);
  EXPECT_TRUE(piece("stand")->activeSelf()) << "not listed: stands from the start";
  EXPECT_FALSE(piece("bottle")->activeSelf()) << "listed: waits for its turn";
  frames(60);
  EXPECT_TRUE(piece("bottle")->activeSelf());
}

// The next layout goes up in the frame the last one is cleared away: the new one's names lead to
// its own pieces, and once the frame is over nothing of the old one is left.
TEST_F(BareLayout, ANextLayoutReplacesTheLastInOneFrame) {
  auto first = parse(smallLevel(3, 1, kExtra));
  auto second = parse(smallLevel(3, 1, R"(,
    "markers":[{"name":"cloudEnd","position":[-8,1.5]}],
    "scenery":[{"name":"cloud","look":"cloud","position":[0,1.5],"size":[2,1]}],
    "movers":[{"name":"cloudDrift","kind":"loop","speed":1,"moves":"cloud","to":"cloudEnd"}])"));
  ASSERT_TRUE(first && second);
  open(first);
  frames(30);
  for (const auto& ref : layout->objects) ctx.destroy(ref.get());
  layout = LevelLayout::build(ctx, *second, &manager->transform(), GameArt::get());
  frames(1);
  std::set<GameObject*> made;
  for (const auto& ref : layout->objects) made.insert(ref.get());
  std::set<GameObject*> standing;
  for (Transform* t : manager->transform().children()) standing.insert(&t->gameObject());
  EXPECT_EQ(standing, made) << "only the new layout stands under the manager";
  EXPECT_EQ(childNamed(manager->transform(), "spinPost"), nullptr) << "the old supports went with it";

  const Vec2 from = worldOf(piece("cloud"));
  EXPECT_NEAR(from.x, kManagerAt.x, 0.05f);
  frames(120);
  EXPECT_LT(worldOf(piece("cloud")).x, from.x - 1) << "drifts left, to the new layout's marker";
}

// In a level scene the camera carries clouds of its own, made before the layout: a cloud of the
// level's with the same name is still the one its mover drives.
TEST_F(LevelScenario, ALevelsCloudNamedLikeTheSkysCloudsIsTheOneItsMoverDrives) {
  load(smallLevel(3, 1, R"(,
    "markers":[{"name":"cloudEnd","position":[8,1.5]}],
    "scenery":[{"name":"cloud","look":"cloud","position":[2,1.5],"size":[2,1]}],
    "movers":[{"name":"cloudDrift","kind":"loop","speed":1,"moves":"cloud","to":"cloudEnd"}])"));
  GameObject* holder = ctx.findIncludingInactive("cloudDrift");
  ASSERT_NE(holder, nullptr);
  auto* drift = holder->getComponent<moveClouds>();
  ASSERT_NE(drift, nullptr);
  Transform* moved = drift->childTransf.get();
  ASSERT_NE(moved, nullptr);
  // The level's cloud, where the file puts it (the sky's stand higher up, from x -8 on).
  EXPECT_NEAR(moved->position().x, 2, 0.1f);
  EXPECT_NEAR(moved->position().y, 1.5f, 1e-4f);
  frames(60);
  EXPECT_GT(moved->position().x, 2.5f) << "and it drifts towards its marker";
}

}  // namespace
