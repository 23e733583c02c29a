#pragma once
// A scene drawn with the Offscreen backend (no display needed) and a camera that shows
// 10 world units vertically: 72 reference pixels per unit, world (0, 0) at pixel (640, 360).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Art.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/engine/RenderSystem.h"

namespace engine::test {

constexpr Color kBackground = Color{0, 0, 0, 1};
constexpr float kPixelsPerUnit = 72;

// Draws whatever a test wants on the screen pass.
class ScreenProbe : public ScreenDrawable {
 public:
  std::function<void(Painter&)> paint;
  void drawScreen(Painter& p) override {
    if (paint) paint(p);
  }
  bool wantsUpdate() const override { return false; }
};

class OffscreenScene : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.log().setEcho(false);
    system = std::make_unique<RenderSystem>(ctx, RenderBackend::Offscreen, fonts());
    std::string error;
    ASSERT_TRUE(system->start(&error)) << error;
    ctx.setRenderer(system.get());
    GameObject* cam = ctx.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = kBackground;
  }
  virtual FontFiles fonts() const { return {}; }

  std::shared_ptr<Texture> frame() {
    auto f = system->captureFrame();
    EXPECT_TRUE(f);
    return f;
  }
  // Pixel at a reference-screen point (y up) of a captured frame.
  static uint32_t at(const Texture& f, float x, float y) {
    return f.at(static_cast<int>(x), static_cast<int>(Input::kScreenHeight - 1 - y));
  }
  static Vec2 screenOf(Vec2 world) { return {640 + world.x * kPixelsPerUnit, 360 + world.y * kPixelsPerUnit}; }
  static uint32_t atWorld(const Texture& f, Vec2 world) {
    Vec2 s = screenOf(world);
    return at(f, s.x, s.y);
  }
  static std::shared_ptr<Sprite> whiteSquare(int px = 100) {
    auto t = Texture::create(px, px, "white");
    std::fill(t->pixels.begin(), t->pixels.end(), 0xffffffffu);
    return Sprite::whole(t, static_cast<float>(px));  // one world unit
  }

  Context ctx;
  std::unique_ptr<RenderSystem> system;
  Camera* camera = nullptr;
};

inline uint32_t argb(Color c) { return Art::pack(c); }

}  // namespace engine::test
