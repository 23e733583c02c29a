#include "platform/fragments/FragmentRenderer.h"

#include <gtest/gtest.h>

#include <ostream>

#include "FragmentScene.h"
#include "platform/engine/Art.h"
#include "platform/engine/Camera.h"
#include "platform/engine/RenderSystem.h"

namespace fragments_test {
namespace {

constexpr uint32_t kBackground = 0xff000000u;
constexpr uint32_t kRed = 0xffff0000u, kBlue = 0xff0000ffu, kGreen = 0xff00ff00u;

// An atlas 200 x 100 px: a green picture on the left that must never show, and the sprite's
// region on the right, red in its left half and blue in its right half. 50 px per unit makes
// the sprite 2 x 2 units.
std::shared_ptr<Sprite> atlasSprite() {
  auto t = Texture::create(200, 100, "atlas");
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) t->at(x, y) = x < 100 ? kGreen : x < 150 ? kRed : kBlue;
  auto s = std::make_shared<Sprite>();
  s->texture = t;
  s->region = {100, 0, 100, 100};
  s->pixelsPerUnit = 50;
  return s;
}

// Drawn with the Offscreen backend (no display): the camera shows 10 units vertically, so one
// world unit is 72 reference pixels and world (0, 0) is pixel (640, 360).
class ShardPicture : public FragmentScene {
 protected:
  void SetUp() override {
    world().setGravity({0, 0});
    system = std::make_unique<RenderSystem>(ctx, RenderBackend::Offscreen);
    std::string error;
    ASSERT_TRUE(system->start(&error)) << error;
    ctx.setRenderer(system.get());
    GameObject* cam = ctx.createObject("Main Camera");
    cam->setTag("MainCamera");
    cam->transform().setPosition({0, 0, -10});
    auto* camera = cam->addComponent<Camera>();
    camera->orthographicSize = 5;
    camera->backgroundColor = Art::unpack(kBackground);
  }
  static uint32_t atWorld(const Texture& f, Vec2 w) {
    const int x = static_cast<int>(640 + w.x * 72), y = static_cast<int>(360 + w.y * 72);
    return f.at(x, Input::kScreenHeight - 1 - y);
  }
  std::unique_ptr<RenderSystem> system;
};

struct LookCase {
  const char* name;
  float rotation;
  bool flipX;
  Vec2 redAt, blueAt;  // world points well inside each half
  // SDL's software renderer draws a quad that lands axis-aligned on screen but turned (a sprite
  // at exactly 90 degrees) mirrored instead; shards are not such quads, so only they are checked.
  bool compareWithSprite = true;
};
void PrintTo(const LookCase& c, std::ostream* os) { *os << c.name; }

class ShardLook : public ShardPicture, public ::testing::WithParamInterface<LookCase> {};

TEST_P(ShardLook, ShardsShowThePartOfThePictureTheyWereCutFrom) {
  const LookCase& c = GetParam();
  Explodable* e = bottle("box", {{0, 0}, c.rotation, {1, 1}}, atlasSprite());
  e->fragmentCount = 10;
  e->explodeForce = 0;
  e->scatterSpin = 0;
  auto* sprite = e->gameObject().getComponent<SpriteRenderer>();
  sprite->flipX = c.flipX;
  auto whole = system->captureFrame();
  ASSERT_TRUE(whole);
  if (c.compareWithSprite) {
    ASSERT_EQ(atWorld(*whole, c.redAt), kRed);
    ASSERT_EQ(atWorld(*whole, c.blueAt), kBlue);
  }

  auto shards = e->explode();
  ASSERT_EQ(alive(shards), 10);
  auto broken = system->captureFrame();
  ASSERT_TRUE(broken);
  EXPECT_EQ(atWorld(*broken, c.redAt), kRed);
  EXPECT_EQ(atWorld(*broken, c.blueAt), kBlue);
  EXPECT_EQ(atWorld(*broken, {2.5f, 2.5f}), kBackground);
  // At the moment of breaking the shards line up into the very picture the sprite showed;
  // only pixels along the cuts may differ.
  int differ = 0, green = 0;
  for (size_t i = 0; i < whole->pixels.size(); ++i) {
    differ += whole->pixels[i] != broken->pixels[i];
    green += broken->pixels[i] == kGreen;
  }
  if (c.compareWithSprite) {
    EXPECT_LT(differ, 400) << "of the sprite's 144 x 144 px";
  }
  EXPECT_EQ(green, 0) << "texture coordinates left the sprite's region";
  // The source itself no longer draws: once the shards move away its place is empty.
  for (auto& s : shards) s->transform().translate({6, 0});
  auto moved = system->captureFrame();
  EXPECT_EQ(atWorld(*moved, c.redAt), kBackground);
  EXPECT_EQ(atWorld(*moved, c.redAt + Vec2{6, 0}), kRed);
}

INSTANTIATE_TEST_SUITE_P(Looks, ShardLook,
                         ::testing::Values(LookCase{"upright", 0, false, {-0.5f, 0.3f}, {0.5f, -0.3f}},
                                           LookCase{"turned", 30, false, {-0.58f, 0.01f}, {0.58f, -0.01f}}, LookCase{"quarter_turn", 90, false, {-0.3f, -0.5f}, {0.3f, 0.5f}, false},
                                           LookCase{"flipped", 0, true, {0.5f, 0.3f}, {-0.5f, -0.3f}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ShardPicture, FadingShardsDrawFainterThenNothing) {
  Explodable* e = bottle("box", {{0, 0}}, atlasSprite());
  e->explodeForce = 0;
  e->scatterSpin = 0;
  e->fragmentLifetime = 1;
  e->fadeDuration = 1;
  e->explode();
  frames(30);
  const uint32_t half = atWorld(*system->captureFrame(), {-0.5f, 0.3f});
  EXPECT_GT((half >> 16) & 0xff, 0x60u);
  EXPECT_LT((half >> 16) & 0xff, 0xa0u);
  frames(31);
  EXPECT_EQ(atWorld(*system->captureFrame(), {-0.5f, 0.3f}), kBackground);
}

TEST_F(ShardPicture, UntexturedSourceGivesShardsOfItsColour) {
  Context::Batch batch(ctx);
  GameObject* g = ctx.createObject("plain");
  auto* r = g->addComponent<SpriteRenderer>();
  r->size = Vec2{2, 1};
  r->color = Art::unpack(kBlue);
  auto* e = g->addComponent<Explodable>();
  e->explodeForce = 0;
  e->scatterSpin = 0;
  auto shards = e->explode();
  ASSERT_EQ(alive(shards), 8);
  EXPECT_EQ(shards[0]->getComponent<FragmentRenderer>()->texture, nullptr);
  auto f = system->captureFrame();
  EXPECT_EQ(atWorld(*f, {-0.6f, 0.2f}), kBlue);
  EXPECT_EQ(atWorld(*f, {0.6f, -0.2f}), kBlue);
  EXPECT_EQ(atWorld(*f, {0, 0.8f}), kBackground);
}

}  // namespace
}  // namespace fragments_test
