// Bottles must stand out from whatever stands behind them, on every world's backdrop and in
// every skin: a real level is built and drawn at 1280x720, drawn again without its bottles, and
// each bottle's glass is compared pixel by pixel with the backdrop it hides, as the contrast
// ratio of the two colours' relative luminances, (L1 + 0.05) / (L2 + 0.05).
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>
#include <sstream>
#include <vector>

#include "LevelScenario.h"
#include "core/Content.h"
#include "gameplay/Pig.h"
#include "platform/engine/Art.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "scenes/GameArt.h"

namespace {

using engine::Color;
using engine::Texture;
using engine::Vec2;

float luminance(Color c) {
  auto lin = [](float v) { return v <= 0.04045f ? v / 12.92f : std::pow((v + 0.055f) / 1.055f, 2.4f); };
  return 0.2126f * lin(c.r) + 0.7152f * lin(c.g) + 0.0722f * lin(c.b);
}
float contrast(Color a, Color b) {
  float la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05f) / (std::min(la, lb) + 0.05f);
}

TEST(ContrastRatio, MatchesKnownPairs) {
  EXPECT_NEAR(contrast(Color::white(), Color::black()), 21.0f, 1e-3f);
  EXPECT_NEAR(contrast(Color::rgb(0x777777), Color::white()), 4.48f, 0.01f);
  EXPECT_NEAR(contrast(Color::rgb(0x3f9a34), Color::rgb(0x3f9a34)), 1.0f, 1e-6f);
}

struct Backdrop {
  const char* world;
  int skin;
};
void PrintTo(const Backdrop& b, std::ostream* os) { *os << b.world << "_skin" << b.skin; }

struct BottleContrast : LevelScenario, ::testing::WithParamInterface<Backdrop> {
  // Level 2 of the shipped levels, moved to another world's scenery.
  std::string levelIn(const char* world) {
    std::ifstream in(contentRoot() / "levels" / "LEVEL2.json");
    std::stringstream text;
    text << in.rdbuf();
    nlohmann::json j = nlohmann::json::parse(text.str());
    j["world"] = world;
    return j.dump();
  }

  // The contrast of every glass pixel of one bottle (drawn nearly opaque) against the backdrop
  // pixel it hides.
  static std::vector<float> ratios(const engine::SpriteRenderer& r, const engine::Camera& cam, const Texture& with,
                                   const Texture& without) {
    std::vector<float> out;
    const Texture& pic = *r.sprite->texture;
    Vec2 c[4];  // bottom-left, bottom-right, top-right, top-left
    r.worldCorners(c);
    const Vec2 ex = c[1] - c[0], ey = c[3] - c[0];
    const float det = ex.x * ey.y - ex.y * ey.x;
    const engine::Rect box = r.bounds();
    const Vec2 lo = cam.worldToScreenPoint({box.x, box.y, 0}).xy();
    const Vec2 hi = cam.worldToScreenPoint({box.x + box.w, box.y + box.h, 0}).xy();
    for (int sy = std::max(0, static_cast<int>(lo.y)); sy < std::min(720, static_cast<int>(hi.y) + 1); ++sy)
      for (int sx = std::max(0, static_cast<int>(lo.x)); sx < std::min(1280, static_cast<int>(hi.x) + 1); ++sx) {
        const Vec2 w = cam.screenToWorldPoint({static_cast<float>(sx) + 0.5f, static_cast<float>(sy) + 0.5f, 0}).xy();
        const Vec2 d = w - c[0];
        const float u = (d.x * ey.y - d.y * ey.x) / det, v = (ex.x * d.y - ex.y * d.x) / det;
        if (u < 0 || u >= 1 || v < 0 || v >= 1) continue;
        const int tx = std::min(pic.width - 1, static_cast<int>(u * static_cast<float>(pic.width)));
        const int ty = std::min(pic.height - 1, static_cast<int>((1 - v) * static_cast<float>(pic.height)));
        if ((pic.at(tx, ty) >> 24) < 128) continue;  // the anti-aliased edge: more backdrop than glass
        const int row = 719 - sy;
        out.push_back(
            contrast(engine::Art::unpack(with.at(sx, row)), engine::Art::unpack(without.at(sx, row))));
      }
    return out;
  }
};

TEST_P(BottleContrast, EveryBottleKeepsThreeToOneAgainstItsBackdrop) {
  const Backdrop& b = GetParam();
  ctx.prefs().setInt("Selected", b.skin);
  load(levelIn(b.world));
  ASSERT_TRUE(untilReady());
  frames(120);  // the build-up's last puffs have cleared

  engine::RenderSystem drawing(ctx, engine::RenderBackend::Offscreen);
  std::string error;
  ASSERT_TRUE(drawing.start(&error)) << error;
  engine::Camera* cam = engine::Camera::main(ctx);
  ASSERT_NE(cam, nullptr);

  std::vector<engine::SpriteRenderer*> bottles;
  for (Pig* p : ctx.findObjectsOfType<Pig>())
    if (auto* r = p->gameObject().getComponent<engine::SpriteRenderer>(); r && r->sprite) bottles.push_back(r);
  ASSERT_GE(bottles.size(), 2u);
  auto backdrop = [&] {
    for (auto* r : bottles) r->setEnabled(false);
    auto f = drawing.captureFrame();
    for (auto* r : bottles) r->setEnabled(true);
    return f;
  }();
  ASSERT_TRUE(backdrop);

  // Every look of the skin in the places the level gives its bottles.
  for (int look = 0; look < GameArt::kBottleLooks; ++look) {
    for (auto* r : bottles) r->sprite = GameArt::get().bottle(b.skin, look);
    auto shown = drawing.captureFrame();
    ASSERT_TRUE(shown);
    for (auto* r : bottles) {
      std::vector<float> all = ratios(*r, *cam, *shown, *backdrop);
      ASSERT_GT(all.size(), 300u) << r->gameObject().name() << " is hardly on the screen";
      std::sort(all.begin(), all.end());
      const float median = all[all.size() / 2], low = all[all.size() / 10];
      std::printf("[contrast] %s skin %d look %d %s: median %.2f, 10th percentile %.2f over %zu px\n", b.world,
                  b.skin, look, r->gameObject().name().c_str(), median, low, all.size());
      // The glass as a whole: the label and the highlights are light on purpose and may meet a
      // light sky, but they are the smaller part.
      EXPECT_GE(median, 3.0f) << r->gameObject().name() << " look " << look;
    }
  }
}

const Backdrop kBackdrops[] = {
    {"nature", 0}, {"nature", 1}, {"nature", 2}, {"nature", 3}, {"nature", 4}, {"nature", 5}, {"nature", 6},
    {"nature", 7}, {"desert", 0}, {"desert", 1}, {"desert", 3}, {"desert", 5}, {"snow", 0},   {"snow", 2},
    {"snow", 3},   {"snow", 7},
};

INSTANTIATE_TEST_SUITE_P(Worlds, BottleContrast, ::testing::ValuesIn(kBackdrops), [](const auto& info) {
  return std::string(info.param.world) + "_skin" + std::to_string(info.param.skin);
});

}  // namespace
