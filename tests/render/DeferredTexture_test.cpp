#include "platform/engine/DeferredTexture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <tuple>

#include "OffscreenScene.h"
#include "platform/engine/SpriteRenderer.h"

namespace engine::test {
namespace {

constexpr uint32_t kRedPixel = 0xffff0000u;

TexturePaint fillWith(uint32_t argb, int* calls) {
  return [argb, calls](Texture& t) {
    ++*calls;
    t.pixels.assign(static_cast<size_t>(t.width) * static_cast<size_t>(t.height), argb);
  };
}

TEST(DeferredTexture, HasItsSizeAtOnceAndIsPaintedOnceOnFirstNeed) {
  int calls = 0;
  auto t = deferredTexture(4, 3, "red", fillWith(kRedPixel, &calls));
  EXPECT_EQ(t->width, 4);
  EXPECT_EQ(t->height, 3);
  EXPECT_EQ(t->name, "red");
  EXPECT_TRUE(pixelsPending(*t));
  EXPECT_EQ(calls, 0);
  auto s = Sprite::whole(t, 1);
  EXPECT_FLOAT_EQ(s->size().x, 4);
  EXPECT_EQ(calls, 0);

  ensurePixels(*t);
  ensurePixels(*t);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(pixelsPending(*t));
  ASSERT_EQ(t->pixels.size(), 12u);
  EXPECT_EQ(t->at(3, 2), kRedPixel);
}

// What a painter may leave behind, and what the texture holds after it.
struct PaintCase {
  const char* name;
  int paintedPixels;  // how many pixels the painter writes (-1: exactly the texture's)
  bool expectRed;
};
void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class DeferredPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(DeferredPaint, AWrongSizedPaintingLeavesTheTextureTransparent) {
  const PaintCase& c = GetParam();
  auto t = deferredTexture(5, 5, "t", [&c](Texture& into) {
    size_t n =
        c.paintedPixels < 0 ? static_cast<size_t>(into.width * into.height) : static_cast<size_t>(c.paintedPixels);
    into.pixels.assign(n, kRedPixel);
  });
  ensurePixels(*t);
  ASSERT_EQ(t->pixels.size(), 25u);  // drawing code may always index width x height
  EXPECT_EQ(t->at(4, 4), c.expectRed ? kRedPixel : 0u);
  EXPECT_FALSE(pixelsPending(*t));
}

INSTANTIATE_TEST_SUITE_P(Paintings, DeferredPaint,
                         ::testing::Values(PaintCase{"exact", -1, true}, PaintCase{"none", 0, false},
                                           PaintCase{"tooFew", 24, false}, PaintCase{"tooMany", 26, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(DeferredTexture, APainterMayNeedAnotherDeferredTexture) {
  int inner = 0;
  auto lying = deferredTexture(2, 1, "lying", fillWith(kRedPixel, &inner));
  auto upright = deferredTexture(1, 2, "upright", [lying](Texture& into) {
    ensurePixels(*lying);
    into.pixels = {lying->at(0, 0), lying->at(1, 0)};
  });
  ensurePixels(*upright);
  EXPECT_EQ(inner, 1);
  ASSERT_EQ(upright->pixels.size(), 2u);
  EXPECT_EQ(upright->at(0, 1), kRedPixel);
}

TEST(DeferredTexture, ATextureWithoutAPainterIsLeftAlone) {
  auto plain = Texture::create(0, 0, "empty");
  plain->width = 3;  // a size without pixels, and nobody to paint them
  plain->height = 3;
  EXPECT_FALSE(pixelsPending(*plain));
  ensurePixels(*plain);
  EXPECT_TRUE(plain->pixels.empty());
}

class DeferredDrawing : public OffscreenScene {};

// The drawing backend paints a deferred texture when it first draws it, so a sprite drawn from
// one looks exactly like the same sprite made at once.
TEST_F(DeferredDrawing, ADeferredSpriteIsDrawnLikeAPaintedOne) {
  int calls = 0;
  auto paintRed = fillWith(kRedPixel, &calls);
  auto now = Texture::create(100, 100, "now");
  paintRed(*now);
  auto later = deferredTexture(100, 100, "later", paintRed);
  ASSERT_EQ(calls, 1);

  auto place = [&](const char* name, std::shared_ptr<Texture> t, Vec2 at) {
    GameObject* go = ctx.createObject(name);
    go->transform().setPosition(at);
    go->addComponent<SpriteRenderer>()->sprite = Sprite::whole(std::move(t), 100);
  };
  place("now", now, {-2, 0});
  place("later", later, {2, 0});
  EXPECT_EQ(calls, 1);  // building a scene paints nothing
  auto f = frame();
  ASSERT_TRUE(f);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(atWorld(*f, {-2, 0}), kRedPixel);
  EXPECT_EQ(atWorld(*f, {2, 0}), kRedPixel);
  EXPECT_EQ(atWorld(*f, {0, 0}), argb(kBackground));
}

// Once uploaded, the renderer's copy is the only one: the deferred picture's own pixels are
// freed, and painted again only for a renderer that has not got it yet.
TEST_F(DeferredDrawing, AnUploadedPictureIsNotKeptTwice) {
  int calls = 0;
  auto later = deferredTexture(100, 100, "later", fillWith(kRedPixel, &calls));
  auto kept = Texture::create(100, 100, "kept");
  fillWith(kRedPixel, &calls)(*kept);
  calls = 0;
  for (auto [name, t, x] : {std::tuple{"later", later, 2.0f}, std::tuple{"kept", kept, -2.0f}}) {
    GameObject* go = ctx.createObject(name);
    go->transform().setPosition({x, 0});
    go->addComponent<SpriteRenderer>()->sprite = Sprite::whole(t, 100);
  }
  auto first = frame();
  ASSERT_TRUE(first);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(later->pixels.empty());
  EXPECT_EQ(kept->pixels.size(), 10000u) << "a texture made at once keeps its pixels";

  auto second = frame();
  ASSERT_TRUE(second);
  EXPECT_EQ(calls, 1) << "the renderer's copy is drawn again without painting";
  EXPECT_EQ(second->pixels, first->pixels);

  RenderSystem other(ctx, RenderBackend::Offscreen);
  std::string error;
  ASSERT_TRUE(other.start(&error)) << error;
  auto fresh = other.captureFrame();
  ASSERT_TRUE(fresh);
  EXPECT_EQ(calls, 2);
  EXPECT_EQ(fresh->pixels, first->pixels);
  EXPECT_TRUE(later->pixels.empty()) << "the fresh renderer's upload freed them again";
  ensurePixels(*later);
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(later->at(99, 99), kRedPixel);
}

}  // namespace
}  // namespace engine::test
