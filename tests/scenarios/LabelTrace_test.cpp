// What a player can read is in the trace from the moment a scene stands: every label of every
// scene reports its text once when the scene has been built, hidden panels' labels included.
#include <map>
#include <utility>

#include "LevelScenario.h"
#include "core/Content.h"
#include "platform/engine/Text.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TimeModeScene.h"

namespace {

using Labels = std::map<std::pair<std::string, std::string>, int>;  // (object, text) → how often

struct LabelTrace : LevelScenario {
  void registerGame() {
    registerSplashScene(ctx);
    registerMainMenuScene(ctx);
    registerLevelSelectScene(ctx);
    std::vector<std::string> problems = LevelScene::registerAll(ctx, contentRoot() / "levels");
    ASSERT_TRUE(problems.empty()) << problems.front();
    registerTimeModeScene(ctx);
  }
  // Loads a scene and returns the labels its build reported.
  Labels load(const std::string& scene) {
    resetProcessState();
    ctx.trace().clearCaptured();
    EXPECT_TRUE(ctx.loadSceneNow(scene));
    Labels out;
    for (const auto& line : ctx.trace().linesOf("text")) ++out[{line["obj"], line["text"]}];
    return out;
  }
  // The labels standing in the scene (objects carried over from earlier scenes left out).
  Labels standing() const {
    Labels out;
    for (engine::Text* t : ctx.findObjectsOfType<engine::Text>(true))
      if (!t->gameObject().persistent) ++out[{t->gameObject().name(), t->text()}];
    return out;
  }
};

TEST_F(LabelTrace, EveryLabelOfEverySceneIsReportedOnceWhenItsSceneIsBuilt) {
  registerGame();
  for (int i = 0; i < ctx.sceneCount(); ++i) {
    const std::string scene = ctx.sceneNameByIndex(i);
    SCOPED_TRACE(scene);
    Labels reported = load(scene);
    Labels expected = standing();
    EXPECT_FALSE(expected.empty()) << "every scene has something to read";
    for (const auto& [label, n] : expected) {
      auto it = reported.find(label);
      EXPECT_EQ(it == reported.end() ? 0 : it->second, n) << label.first << " \"" << label.second << "\"";
    }
  }
}

// The lost panel stands hidden with its English title until a bottle falls in the water; the
// title never changes, and a run's trace shows it all the same.
TEST_F(LabelTrace, TheLostPanelsTitleIsSeenBeforeThePanelOpens) {
  registerGame();
  Labels reported = load("LEVEL2");
  EXPECT_EQ((reported[{"gameFailedMsg", "Level Failed !"}]), 1);
  ASSERT_TRUE(gm().gameFailed);
  EXPECT_FALSE(gm().gameFailed->activeSelf());
  frames(60);
  int titles = 0;
  for (const auto& line : ctx.trace().linesOf("text")) titles += line["obj"] == "gameFailedMsg";
  EXPECT_EQ(titles, 1) << "a text that does not change is reported once";
}

}  // namespace
