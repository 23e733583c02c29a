// The game asks for its pictures deferred: each comes back at once with its final size and is
// painted when first drawn. A picture must look exactly the same either way.
#include <gtest/gtest.h>

#include "core/ProcessState.h"
#include "platform/engine/DeferredTexture.h"
#include "platform/engine/PixelCache.h"
#include "scenes/GameArt.h"

namespace {

using engine::ensurePixels;
using engine::pixelsPending;

TEST(GameArtDeferred, EveryPictureHasTheSameSizeAndPixelsAsWhenMadeAtOnce) {
  GameArt now;
  GameArt later;
  later.deferPainting(true);
  auto made = now.all();
  auto deferred = later.all();
  ASSERT_EQ(made.size(), deferred.size());
  for (size_t i = 0; i < made.size(); ++i) {
    const engine::Sprite& a = *made[i];
    const engine::Sprite& b = *deferred[i];
    SCOPED_TRACE(a.name);
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.texture->name, b.texture->name);
    EXPECT_EQ(a.texture->width, b.texture->width);
    EXPECT_EQ(a.texture->height, b.texture->height);
    EXPECT_FLOAT_EQ(a.region.w, b.region.w);
    EXPECT_FLOAT_EQ(a.region.h, b.region.h);
    EXPECT_FLOAT_EQ(a.pixelsPerUnit, b.pixelsPerUnit);
    EXPECT_FLOAT_EQ(a.pivot.x, b.pivot.x);
    EXPECT_FLOAT_EQ(a.pivot.y, b.pivot.y);
    EXPECT_FALSE(pixelsPending(*b.texture));
    EXPECT_TRUE(a.texture->pixels == b.texture->pixels) << "the deferred picture differs";
  }
}

TEST(GameArtDeferred, AskingForPicturesPaintsNone) {
  GameArt later;
  later.deferPainting(true);
  std::vector<std::shared_ptr<engine::Sprite>> asked = later.bottleSprites();
  asked.push_back(later.sky(ArtWorld::Desert));
  asked.push_back(later.panel(500, 400));
  asked.push_back(later.iconButton(ButtonColor::Green, Icon::Play));
  asked.push_back(later.worldPost(ArtWorld::Snow, true));
  asked.push_back(later.tutorialHand());
  for (const auto& s : asked) EXPECT_TRUE(pixelsPending(*s->texture)) << s->name;

  // Painting one leaves the others waiting; the same request still gives the same sprite.
  ensurePixels(*asked.front()->texture);
  EXPECT_FALSE(pixelsPending(*asked.front()->texture));
  EXPECT_TRUE(pixelsPending(*asked[1]->texture));
  EXPECT_EQ(later.bottle(0, 0), asked.front());
}

TEST(GameArtDeferred, APostPaintsThePlankItIsTurnedFrom) {
  GameArt now;
  GameArt later;
  later.deferPainting(true);
  auto post = later.worldPost(ArtWorld::Desert, false);
  auto lying = later.worldPlank(ArtWorld::Desert, false);
  ASSERT_TRUE(pixelsPending(*lying->texture));
  ensurePixels(*post->texture);
  EXPECT_FALSE(pixelsPending(*lying->texture));
  EXPECT_TRUE(post->texture->pixels == now.worldPost(ArtWorld::Desert, false)->texture->pixels);
}

TEST(GameArtDeferred, PicturesMadeBeforeTheSwitchStayPainted) {
  GameArt art;
  auto ball = art.ball();
  art.deferPainting(true);
  EXPECT_TRUE(art.paintingDeferred());
  EXPECT_FALSE(pixelsPending(*art.ball()->texture));
  EXPECT_EQ(art.ball(), ball);
  EXPECT_TRUE(pixelsPending(*art.pouch()->texture));
}

}  // namespace

namespace {

TEST(GameArtDeferred, AFreshProcessStatePaintsTheSharedPicturesAtOnceAgain) {
  GameArt::get().deferPainting(true);
  GameArt::get().useCache(std::make_shared<engine::PixelCache>("/nonexistent/pictures", "abc"));
  resetProcessState();
  EXPECT_FALSE(GameArt::get().paintingDeferred());
  // A picture first asked for now is painted at once, as in a new process.
  EXPECT_FALSE(pixelsPending(*GameArt::get().glint()->texture));
}

}  // namespace
