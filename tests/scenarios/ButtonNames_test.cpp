// Scripts press buttons by their object's name, so every button of every scene is named after
// the operation its binding calls ("pause", "PlayGame:N"); a second button of a scene that calls
// the same operation puts its panel's name in front ("gameFailed/Load"). What a button calls is
// read back from its binding, never from a list kept here.
#include <algorithm>
#include <map>
#include <set>
#include <sstream>

#include "LevelScenario.h"
#include "core/Content.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TimeModeScene.h"

namespace {

bool hasAncestorNamed(const engine::GameObject& go, std::string_view name) {
  for (const engine::GameObject* p = go.parentObject(); p; p = p->parentObject())
    if (p->name() == name) return true;
  return false;
}

// The rule's breaches in the scene now loaded, one line each.
std::vector<std::string> breaches(engine::Context& ctx, const std::string& scene) {
  struct Bound {
    const engine::GameObject* go;
    std::string operation;
  };
  std::vector<Bound> bound;
  std::set<std::string> buttonNames;  // of every button, bound yet or not (hidden pages bind late)
  std::vector<std::string> out;
  auto breach = [&](const engine::GameObject& go, const std::string& why) {
    out.push_back(scene + ": button \"" + go.name() + "\" " + why);
  };
  for (engine::Button* b : ctx.findObjectsOfType<engine::Button>(true)) {
    const engine::GameObject& go = b->gameObject();
    buttonNames.insert(go.name());
    std::set<std::string> ops;
    for (const std::string& op : b->operations()) {
      if (op.empty()) breach(go, "has a listener bound without the name of its operation");
      ops.insert(op);
    }
    ops.erase("");
    if (ops.size() > 1) breach(go, "calls " + std::to_string(ops.size()) + " different operations");
    if (ops.size() == 1) bound.push_back({&go, *ops.begin()});
  }

  std::map<std::string, int> names;
  for (const Bound& b : bound) ++names[b.go->name()];
  for (const auto& [name, n] : names)
    if (n > 1) out.push_back(scene + ": " + std::to_string(n) + " buttons are named \"" + name + "\"");
  for (const Bound& b : bound) {
    const std::string& name = b.go->name();
    if (name == b.operation) continue;
    const std::string suffix = "/" + b.operation;
    const bool prefixed = name.size() > suffix.size() && name.ends_with(suffix);
    const std::string panel = prefixed ? name.substr(0, name.size() - suffix.size()) : "";
    if (!prefixed)
      breach(*b.go, "calls " + b.operation);
    else if (!hasAncestorNamed(*b.go, panel))
      breach(*b.go, "is not inside an object named \"" + panel + "\"");
    else if (!buttonNames.contains(b.operation))
      breach(*b.go, "has a panel in front although no button of the scene is named \"" + b.operation + "\"");
  }
  return out;
}

struct ButtonNames : LevelScenario {};

TEST_F(ButtonNames, EveryButtonOfEverySceneIsNamedAfterTheOperationItCalls) {
  registerSplashScene(ctx);
  registerMainMenuScene(ctx);
  registerLevelSelectScene(ctx);
  std::vector<std::string> problems = LevelScene::registerAll(ctx, contentRoot() / "levels");
  ASSERT_TRUE(problems.empty()) << problems.front();
  registerTimeModeScene(ctx);

  std::vector<std::string> all;
  int buttons = 0;
  std::set<std::string> scenes;
  auto check = [&](const std::string& scene, const char* world) {
    resetProcessState();
    if (world) Global::world = world;
    ASSERT_TRUE(ctx.loadSceneNow(scene));
    frames(2);  // components that bind their own buttons do so when they start
    if (ctx.activeScene().name != scene) return;
    scenes.insert(scene);
    buttons += static_cast<int>(ctx.findObjectsOfType<engine::Button>(true).size());
    const std::string where = world ? scene + " (world " + world + ")" : scene;
    for (std::string& b : breaches(ctx, where)) all.push_back(std::move(b));
  };
  for (int i = 0; i < ctx.sceneCount(); ++i) check(ctx.sceneNameByIndex(i), nullptr);
  // Each world's page arrows are bound when that world's pages are shown.
  for (const char* world : {"D", "S"}) check("LEVEL_SELECT_new", world);
  for (const char* s : {"Splash", "MainMenu", "LEVEL_SELECT_new", "LEVEL1", "LEVEL12", "TimeMode"})
    EXPECT_TRUE(scenes.contains(s)) << s << " was not checked";
  EXPECT_GT(buttons, 100) << "the scenes' buttons were not found";
  std::ostringstream report;
  for (const std::string& line : all) report << "\n  " << line;
  EXPECT_TRUE(all.empty()) << all.size() << " buttons break the naming rule:" << report.str();
}

// The checker itself, on a small scene with one button of each kind it must tell apart.
TEST_F(ButtonNames, TheCheckCatchesEachKindOfMisnamedButton) {
  ctx.registerScene("Panels", [](engine::Context& c) {
    auto button = [&c](const char* name, engine::Transform* parent) {
      return c.createObject(name, parent)->addComponent<engine::Button>();
    };
    engine::GameObject* panel = c.createObject("gameFailed");
    button("Load", nullptr)->bind("Load", [] {});
    button("gameFailed/Load", &panel->transform())->bind("Load", [] {});  // good: the second one
    button("Done", nullptr)->bind("doneSelected", [] {});                 // named after its panel
    button("elsewhere/Load", nullptr)->bind("Load", [] {});               // no such panel around it
    button("gameFailed/GoBack", &panel->transform())->bind("GoBack", [] {});  // no bare GoBack
    button("anonymous", nullptr)->onClick.push_back([] {});
    auto* two = button("pause", nullptr);
    two->bind("pause", [] {});
    two->bind("resume", [] {});
    button("unbound", nullptr);  // calls nothing yet: nothing to check
    button("NextLevel", nullptr)->bind("NextLevel", [] {});
    button("NextLevel", nullptr)->bind("NextLevel", [] {});  // a script could not tell the two apart
  });
  ASSERT_TRUE(ctx.loadSceneNow("Panels"));
  std::vector<std::string> found = breaches(ctx, "Panels");
  std::vector<std::string> expected = {
      "Panels: button \"Done\" calls doneSelected",
      "Panels: button \"elsewhere/Load\" is not inside an object named \"elsewhere\"",
      "Panels: button \"gameFailed/GoBack\" has a panel in front although no button of the scene is named \"GoBack\"",
      "Panels: button \"anonymous\" has a listener bound without the name of its operation",
      "Panels: button \"pause\" calls 2 different operations",
      "Panels: 2 buttons are named \"NextLevel\"",
  };
  std::sort(found.begin(), found.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(found, expected);
}

}  // namespace
