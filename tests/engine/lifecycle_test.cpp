// The component lifecycle, activation, finding and destruction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Context.h"

using namespace engine;

namespace {

// Records every hook it sees as "<name>.<hook>".
struct Probe : Component {
  Probe(std::vector<std::string>* l, std::string i) : log(l), id(std::move(i)) {}
  std::vector<std::string>* log = nullptr;
  std::string id;
  int setting = 0;       // scene data a builder fills in after addComponent
  // Starts at -1 so that an awake() that never ran differs from one that saw the default 0.
  int seenInAwake = -1;  // what awake() saw of it
  // Does nothing without a log, so a probe can also be used just for its fields.
  void note(const char* hook) {
    if (log) log->push_back(id + "." + hook);
  }
  void awake() override {
    seenInAwake = setting;
    note("awake");
  }
  void onEnable() override { note("enable"); }
  void start() override { note("start"); }
  void update() override { note("update"); }
  void lateUpdate() override { note("late"); }
  void onDisable() override { note("disable"); }
  void onDestroy() override { note("destroy"); }
};

struct Lifecycle : ::testing::Test {
  std::vector<std::string> log;  // declared first: the context's teardown still writes to it
  Context ctx;
  // Outside a batch and on an active object, addComponent runs awake and enable before it returns,
  // so the log may already hold two entries when this comes back.
  Probe* probe(GameObject* go, std::string id) { return go->addComponent<Probe>(&log, std::move(id)); }
  void frame() { ctx.runFrame(1.0f / 60); }
};

TEST_F(Lifecycle, HooksRunInTheDocumentedOrder) {
  GameObject* go = ctx.createObject("a");
  probe(go, "a");
  // No frame has run yet. Start waits for the first one, where it comes before update, and does
  // not come again in the second.
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable"}));
  frame();
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.start", "a.update", "a.late", "a.update",
                                           "a.late"}));
  log.clear();
  // The object still gets its update and late update in the frame that removes it, and only then
  // disable followed by destroy.
  ctx.destroy(go);
  EXPECT_TRUE(log.empty()) << "destroy is deferred to the end of the frame";
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.update", "a.late", "a.disable", "a.destroy"}));
}

// Without the batch, awake would run inside addComponent and see 0, since the setting is filled in
// a line later. The inner braces matter: the hooks run when the batch goes out of scope.
TEST_F(Lifecycle, BatchAwakesAfterTheBuilderHasFilledTheFields) {
  Probe* p = nullptr;
  {
    Context::Batch batch(ctx);
    GameObject* go = ctx.createObject("level");
    p = probe(go, "level");
    p->setting = 42;
    EXPECT_TRUE(log.empty());
  }
  EXPECT_EQ(p->seenInAwake, 42);
  EXPECT_EQ(log, (std::vector<std::string>{"level.awake", "level.enable"}));
}

// The batch holds back by component, not by object: the object here was made before it began, and
// its new component must still wait.
TEST_F(Lifecycle, BatchWakesComponentsAddedToOlderObjects) {
  GameObject* old = ctx.createObject("old");
  Probe* p = nullptr;
  {
    Context::Batch batch(ctx);
    p = probe(old, "old");
    p->setting = 5;
  }
  EXPECT_EQ(p->seenInAwake, 5);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"old.awake", "old.enable", "old.start", "old.update", "old.late"}));
}

TEST_F(Lifecycle, ChildOfInactiveParentIsInactiveUntilTheParentWakes) {
  GameObject* parent = ctx.createObject("parent");
  parent->setActive(false);
  GameObject* child = ctx.createObject("child", &parent->transform());
  Probe* p = probe(child, "child");
  // activeSelf is the object's own switch; activeInHierarchy also needs every parent to be on.
  EXPECT_TRUE(child->activeSelf());
  EXPECT_FALSE(child->activeInHierarchy());
  frame();
  EXPECT_TRUE(log.empty()) << "no hook runs on an inactive object";
  // The hooks run within setActive itself, not in the next frame. Awake was held back until now
  // because the child had never been active.
  parent->setActive(true);
  EXPECT_EQ(log, (std::vector<std::string>{"child.awake", "child.enable"}));
  frame();
  EXPECT_EQ(log.back(), "child.late");
  log.clear();
  // Switching off gives disable alone, since nothing is destroyed.
  parent->setActive(false);
  EXPECT_EQ(log, (std::vector<std::string>{"child.disable"}));
  // A child switched off on its own is not woken by its parent.
  child->setActive(false);
  log.clear();
  parent->setActive(true);
  EXPECT_TRUE(log.empty());
  // The component's own switch is still on, but its object is not active, so the combined answer
  // is false.
  EXPECT_FALSE(p->isActiveAndEnabled());
}

TEST_F(Lifecycle, StartRunsOnceAndOnlyWhenEnabled) {
  GameObject* go = ctx.createObject("a");
  Probe* p = probe(go, "a");
  // Enable has already run inside probe(), so this gives a disable, and the frame that follows
  // must run neither start nor update.
  p->setEnabled(false);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.awake", "a.enable", "a.disable"}));
  log.clear();
  p->setEnabled(true);
  frame();
  // Off and on again between two frames gives a new disable and enable but no second start.
  p->setEnabled(false);
  p->setEnabled(true);
  frame();
  EXPECT_EQ(log, (std::vector<std::string>{"a.enable", "a.start", "a.update", "a.late", "a.disable", "a.enable",
                                           "a.update", "a.late"}));
}

TEST_F(Lifecycle, ReparentingUnderAnInactiveObjectDisables) {
  GameObject* a = ctx.createObject("a");
  GameObject* hidden = ctx.createObject("hidden");
  hidden->setActive(false);
  probe(a, "a");
  // Drops the awake and enable from probe(), so the log shows only what the move to the new parent
  // causes.
  log.clear();
  a->transform().setParent(&hidden->transform());
  EXPECT_EQ(log, (std::vector<std::string>{"a.disable"}));
}

// A Ref turns false once its target is gone, where a plain pointer would dangle. One handle each
// on the parent, the child, its component and its transform shows that a single destroy clears
// them all.
TEST_F(Lifecycle, DestroyingAParentTakesItsChildrenAndClearsHandles) {
  GameObject* parent = ctx.createObject("parent");
  GameObject* child = ctx.createObject("child", &parent->transform());
  Ref<GameObject> refParent(parent), refChild(child);
  Ref<Probe> refProbe(probe(child, "child"));
  Ref<Transform> refTransform(&child->transform());
  ctx.destroy(parent);
  EXPECT_TRUE(refChild) << "still there until the frame ends";
  frame();
  EXPECT_FALSE(refParent);
  EXPECT_FALSE(refChild);
  EXPECT_FALSE(refProbe);
  EXPECT_FALSE(refTransform);
  EXPECT_EQ(ctx.objects().size(), 0u);
}

TEST_F(Lifecycle, DestroyingAComponentLeavesItsObject) {
  GameObject* go = ctx.createObject("a");
  Ref<Probe> p(probe(go, "a"));
  ctx.destroy(p.get());
  // Lookup skips the component at once, while the handle stays valid until the end of the frame.
  EXPECT_EQ(go->getComponent<Probe>(), nullptr) << "a component on its way out is not found";
  frame();
  EXPECT_FALSE(p);
  EXPECT_EQ(go->components().size(), 0u);
  EXPECT_EQ(log.back(), "a.destroy");
}

TEST_F(Lifecycle, DelayedDestroyFollowsScaledTime) {
  GameObject* go = ctx.createObject("a");
  Ref<GameObject> r(go);
  // Half a second is 30 frames of 1/60, so the object must outlive 29 of them and be gone after
  // the next.
  ctx.destroy(go, 0.5f);
  for (int i = 0; i < 29; ++i) frame();
  EXPECT_TRUE(r);
  frame();
  EXPECT_FALSE(r);
}

TEST_F(Lifecycle, FindByNameTagAndType) {
  GameObject* a = ctx.createObject("ball");
  a->setTag("Bird");
  GameObject* b = ctx.createObject("ball");
  b->setTag("Bird");
  GameObject* c = ctx.createObject("bottle");
  c->setTag("Pig");
  probe(c, "c");
  // Two objects share the name and the tag; with the second switched off, the searches have just
  // one right answer.
  b->setActive(false);
  EXPECT_EQ(ctx.find("ball"), a);
  EXPECT_EQ(ctx.find("nothing"), nullptr);
  EXPECT_EQ(ctx.findGameObjectsWithTag("Bird"), std::vector<GameObject*>{a}) << "inactive objects are not found";
  EXPECT_EQ(ctx.findObjectOfType<Probe>(), c->getComponent<Probe>());
  a->setActive(false);
  EXPECT_EQ(ctx.find("ball"), nullptr);
  // Both balls are inactive by now, and the one made first is expected.
  EXPECT_EQ(ctx.findIncludingInactive("ball"), a);
  ctx.destroy(c);
  EXPECT_EQ(ctx.findObjectOfType<Probe>(), nullptr) << "an object on its way out is not found";
}

TEST_F(Lifecycle, TemplatesAreBuiltByName) {
  // The builder captures the fixture for its log, and sets the field after adding the component.
  // The 7 seen in awake below shows that instantiate holds the hooks back until the builder is
  // done.
  ctx.registerTemplate("rewardText", [this](Context& c, Transform* parent) {
    GameObject* go = c.createObject("rewardText", parent);
    Probe* p = probe(go, "t");
    p->setting = 7;
    return go;
  });
  GameObject* root = ctx.createObject("root");
  GameObject* made = ctx.instantiate("rewardText", &root->transform());
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->parentObject(), root);
  EXPECT_EQ(made->getComponent<Probe>()->seenInAwake, 7);
  // Capture starts only here, so the one log line must come from the failed lookup, which returns
  // null and reports an error.
  ctx.trace().capture(true);
  EXPECT_EQ(ctx.instantiate("missing"), nullptr);
  ASSERT_EQ(ctx.trace().linesOf("log").size(), 1u);
  EXPECT_EQ(ctx.trace().linesOf("log")[0]["level"], "error");
}

TEST_F(Lifecycle, ActiveChangesAreTraced) {
  ctx.trace().capture(true);
  GameObject* go = ctx.createObject("gameOverPanel");
  go->setActive(false);
  // A repeated call changes nothing and must leave no line, so three calls give two.
  go->setActive(false);
  go->setActive(true);
  auto lines = ctx.trace().linesOf("active");
  // ASSERT, because the lines are indexed next.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["obj"], "gameOverPanel");
  EXPECT_EQ(lines[0]["on"], false);
  EXPECT_EQ(lines[1]["on"], true);
}

}  // namespace
