// Scene loading by name, by index and asynchronously; objects that survive loads; the trace.
#include <gtest/gtest.h>

#include "platform/engine/Context.h"

using namespace engine;

namespace {

struct Marker : Component {
  // Points at a counter owned by the test; null means nobody counts.
  int* destroyed = nullptr;
  explicit Marker(int* d = nullptr) : destroyed(d) {}
  void onDestroy() override {
    if (destroyed) ++*destroyed;
  }
};

struct Scenes : ::testing::Test {
  // Declared before the context so that it outlives it: tearing the context down can still destroy
  // a Marker, which writes here.
  int destroyedCount = 0;
  Context ctx;
  void SetUp() override {
    ctx.trace().capture(true);
    // The order of registration gives the build index: Splash is 0 and MainMenu 1.
    ctx.registerScene("Splash", [](Context& c) { c.createObject("logo"); });
    ctx.registerScene("MainMenu", [this](Context& c) {
      c.createObject("menu")->addComponent<Marker>(&destroyedCount);
      c.createObject("WorldPanel")->setActive(false);
    });
  }
  void frame() { ctx.runFrame(1.0f / 60); }
};

TEST_F(Scenes, SingleLoadHappensAtTheEndOfTheFrame) {
  // This load takes effect before the call returns; loadScene below waits for the end of the
  // frame.
  ASSERT_TRUE(ctx.loadSceneNow("Splash"));
  EXPECT_EQ(ctx.activeScene().name, "Splash");
  EXPECT_EQ(ctx.activeScene().buildIndex, 0);
  ASSERT_TRUE(ctx.loadScene("MainMenu"));
  EXPECT_NE(ctx.find("logo"), nullptr) << "the old scene stays for the rest of the frame";
  frame();
  EXPECT_EQ(ctx.find("logo"), nullptr);
  EXPECT_NE(ctx.find("menu"), nullptr);
  EXPECT_EQ(ctx.activeScene().name, "MainMenu");
  EXPECT_EQ(ctx.activeScene().buildIndex, 1);
}

// The two refused loads return false and leave one log line each. They must not cancel the valid
// load already waiting, so MainMenu still opens.
TEST_F(Scenes, LoadByIndexAndUnknownScenes) {
  EXPECT_TRUE(ctx.loadScene(1));
  EXPECT_FALSE(ctx.loadScene(7));
  EXPECT_FALSE(ctx.loadScene("LEVEL999"));
  frame();
  EXPECT_EQ(ctx.activeScene().name, "MainMenu");
  EXPECT_EQ(ctx.trace().linesOf("log").size(), 2u);
}

// Only the panel leaves a line after the scene's own, because it is switched off while the scene
// is built. It must come second, so a reader of the trace knows which scene it belongs to.
TEST_F(Scenes, TraceShowsTheSceneAndItsHiddenObjects) {
  ctx.loadSceneNow("MainMenu");
  const auto& lines = ctx.trace().lines();
  ASSERT_GE(lines.size(), 2u);
  EXPECT_EQ(lines[0]["ev"], "scene");
  EXPECT_EQ(lines[0]["name"], "MainMenu");
  EXPECT_EQ(lines[0]["index"], 1);
  EXPECT_EQ(lines[1]["ev"], "active");
  EXPECT_EQ(lines[1]["obj"], "WorldPanel");
  EXPECT_EQ(lines[1]["on"], false);
}

TEST_F(Scenes, PersistentObjectsSurviveAndOthersAreDestroyed) {
  ctx.loadSceneNow("MainMenu");
  GameObject* keep = ctx.createObject("AudioManager");
  ctx.dontDestroyOnLoad(keep);
  Ref<GameObject> kept(keep);
  ctx.loadScene("Splash");
  frame();
  EXPECT_TRUE(kept);
  // The one Marker sits on the menu object, so the count shows that its hook ran and ran once.
  EXPECT_EQ(destroyedCount, 1);
  EXPECT_EQ(ctx.find("menu"), nullptr);
}

TEST_F(Scenes, AsyncLoadCompletesOneFrameLaterWithADoneFlag) {
  ctx.loadSceneNow("Splash");
  auto op = ctx.loadSceneAsync("MainMenu");
  // The first frame must leave both the flag and the old scene alone; they change together in the
  // second.
  frame();
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(ctx.activeScene().name, "Splash");
  frame();
  EXPECT_TRUE(op->isDone);
  EXPECT_EQ(ctx.activeScene().name, "MainMenu");
}

TEST_F(Scenes, TwoRunsGiveTheSameTrace) {
  auto run = [] {
    Context c;
    c.trace().capture(true);
    c.registerScene("A", [](Context& x) {
      for (int i = 0; i < 3; ++i) x.createObject("o" + std::to_string(x.random().range(0, 100)))->setActive(false);
    });
    // Seeded before the load because the scene's builder draws random numbers for its object
    // names, and those names end up in the trace.
    c.random().seed(5);
    c.loadSceneNow("A");
    for (int i = 0; i < 10; ++i) c.runFrame(1.0f / 60);
    std::string all;
    // Each line is turned into text, so a mere change in the order of lines also makes the runs
    // differ.
    for (auto& l : c.trace().lines()) all += l.dump() + "\n";
    return all;
  };
  EXPECT_EQ(run(), run());
}

}  // namespace
