// The menus as a player sees them, drawn offscreen: level selection's open buttons in the world's
// colour and closed ones grey with the padlock alone; the main menu's landscape without gaps.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "audio/AudioManager.h"
#include "core/Global.h"
#include "core/ProcessState.h"
#include "platform/engine/Art.h"
#include "platform/engine/Context.h"
#include "platform/engine/Input.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RenderSystem.h"
#include "progress/MyGameManager.h"
#include "scenes/LevelSelectScene.h"
#include "scenes/MainMenuScene.h"

using namespace engine;

namespace {

struct MenuLook : ::testing::Test {
  Context ctx;
  std::unique_ptr<RenderSystem> system;

  void SetUp() override {
    resetProcessState();
    ctx.log().setEcho(false);
    system = std::make_unique<RenderSystem>(ctx, RenderBackend::Offscreen, FontFiles{});
    std::string error;
    ASSERT_TRUE(system->start(&error)) << error;
    ctx.setRenderer(system.get());
    registerLevelSelectScene(ctx);
    registerMainMenuScene(ctx);
  }
  void TearDown() override {
    resetProcessState();
  }

  // The colour of the button's face at an offset from its centre (reference pixels, y up).
  static Color faceAt(const Texture& frame, Context& ctx, int level, Vec2 offset) {
    GameObject* button = ctx.find("PlayGame:" + std::to_string(level));
    EXPECT_NE(button, nullptr);
    if (!button) return {};
    Rect r = button->getComponent<RectTransform>()->screenRect();
    float x = r.x + r.w / 2 + offset.x, y = r.y + r.h / 2 + offset.y;
    return Art::unpack(frame.at(static_cast<int>(x), static_cast<int>(Input::kScreenHeight - 1 - y)));
  }
  static float saturation(Color c) {
    float mx = std::max({c.r, c.g, c.b}), mn = std::min({c.r, c.g, c.b});
    return mx > 0 ? (mx - mn) / mx : 0;
  }
};

TEST_F(MenuLook, LockedButtonsAreGreyAndOpenOnesKeepTheWorldsColour) {
  ctx.prefs().setInt("level1", 2);  // levels 1 and 2 open, 3 and on closed
  ASSERT_TRUE(ctx.loadSceneNow("LEVEL_SELECT_new"));
  for (int i = 0; i < 3; ++i) ctx.runFrame(1.0f / 60);
  auto frame = system->captureFrame();
  ASSERT_TRUE(frame);
  // Points of the face beside where the number and the padlock sit.
  for (Vec2 at : {Vec2{-44, 14}, Vec2{44, 14}, Vec2{0, 52}}) {
    for (int open : {1, 2}) {
      Color c = faceAt(*frame, ctx, open, at);
      EXPECT_GT(c.g, c.r + 0.15f) << "level " << open << " at " << at.x << "," << at.y;
      EXPECT_GT(saturation(c), 0.3f) << "level " << open;
    }
    for (int locked : {3, 4, 6}) {
      Color c = faceAt(*frame, ctx, locked, at);
      EXPECT_LT(saturation(c), 0.12f) << "level " << locked << " at " << at.x << "," << at.y;
    }
  }
}

// The hills run unbroken along the bottom of the main menu: no sky between them.
TEST_F(MenuLook, MainMenuHillsLeaveNoSkyAtTheBottom) {
  ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
  for (int i = 0; i < 3; ++i) ctx.runFrame(1.0f / 60);
  auto frame = system->captureFrame();
  ASSERT_TRUE(frame);
  // Between the settings button on the left and the shop, rate and exit buttons on the right.
  int sky = 0;
  for (int y = 0; y < 90; y += 2)
    for (int x = 300; x < 880; x += 2) {
      Color c = Art::unpack(frame->at(x, Input::kScreenHeight - 1 - y));
      if (c.b > c.g) ++sky;
    }
  EXPECT_EQ(sky, 0);
}

}  // namespace
