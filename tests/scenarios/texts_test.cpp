// Every text a player can read on the game's screens comes from the text tables (GameLanguage's
// and UiText's), so a translation that fills the tables reaches every screen. Numbers (level
// numbers, star and coin counts, the clock) are the only texts built on the spot.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>

#include "core/Content.h"
#include "core/ProcessState.h"
#include "localization/GameLanguage.h"
#include "localization/UiText.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Text.h"
#include "scenes/LevelScene.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TimeModeScene.h"

namespace {

// Every entry of both tables. The enums have a fixed underlying type, so walking past the last
// identifier is well defined; the tables answer an unknown one with an empty text.
std::set<std::string> tableTexts() {
  std::set<std::string> out;
  for (int i = 0;; ++i) {
    std::string t = GameLanguage::text(static_cast<TextId>(i));
    if (t.empty()) break;
    out.insert(t);
  }
  for (int i = 0;; ++i) {
    std::string t = UiText::text(static_cast<UiLabel>(i));
    if (t.empty()) break;
    out.insert(t);
  }
  return out;
}

bool isNumbers(const std::string& t) { return t.find_first_not_of("0123456789 :") == std::string::npos; }

struct ScreenCase {
  const char* scene;
};
void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.scene; }

struct ScreenTexts : ::testing::TestWithParam<ScreenCase> {
  engine::Context ctx;
  void SetUp() override {
    resetProcessState();
    ctx.log().setEcho(false);
    registerSplashScene(ctx);
    registerMainMenuScene(ctx);
    registerLevelSelectScene(ctx);
    LevelScene::registerAll(ctx, contentRoot() / "levels");
    registerTimeModeScene(ctx);
  }
  void TearDown() override { resetProcessState(); }
};

TEST_P(ScreenTexts, EveryLabelComesFromTheTextTables) {
  ASSERT_TRUE(ctx.loadSceneNow(GetParam().scene));
  for (int i = 0; i < 3; ++i) ctx.runFrame(1.0f / 60);  // the controllers fill their labels at start
  const std::set<std::string> known = tableTexts();
  int labels = 0;
  for (const auto& go : ctx.objects()) {
    for (engine::Text* t : go->getComponents<engine::Text>()) {
      ++labels;
      if (t->text().empty() || isNumbers(t->text())) continue;
      EXPECT_TRUE(known.count(t->text())) << go->name() << " shows \"" << t->text() << "\", which is in no text table";
    }
  }
  EXPECT_GT(labels, 0) << "the screen has no labels at all";
}

INSTANTIATE_TEST_SUITE_P(Screens, ScreenTexts,
                         ::testing::Values(ScreenCase{"Splash"}, ScreenCase{"MainMenu"}, ScreenCase{"LEVEL_SELECT_new"},
                                           ScreenCase{"LEVEL1"}, ScreenCase{"LEVEL2"}, ScreenCase{"TimeMode"}),
                         [](const auto& info) { return std::string(info.param.scene); });

}  // namespace
