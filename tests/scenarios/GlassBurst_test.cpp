// A bottle that lands bursts where it struck: many shards that stay in sight, tumble, bounce
// and fade out within about a second and a half, with a glint and a puff of dust at the spot.
#include <cmath>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/Rigidbody.h"
#include "platform/fragments/FragmentRenderer.h"

namespace {

using engine::Vec2;

struct Shard {
  engine::Ref<engine::GameObject> object;
  bool fell = false, bounced = false;
  float spun = 0;  // degrees turned so far
  float lastAngle = 0;
};

TEST_F(LevelScenario, ALandedBottleBurstsIntoShardsThatTumbleBounceAndFade) {
  // The ball knocks the bottle off its stand; it lands on the ground (top y = -4) and bursts
  // while the ball is still out, so nothing sweeps the shards away early.
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  throwBall({-1.44f * 0.966f, -1.44f * 0.259f});
  int frame = 0;
  while (!ctx.find("bottle fragment 0") && frame < 300) {
    frames(1);
    ++frame;
  }
  ASSERT_LT(frame, 300) << "the bottle never burst";

  std::vector<Shard> shards;
  for (int k = 0; k < LevelScene::kBottleShards; ++k)
    if (engine::GameObject* s = ctx.find("bottle fragment " + std::to_string(k)))
      shards.push_back({s, false, false, 0, s->transform().rotation()});
  EXPECT_GE(shards.size(), 15u) << "a handful of shards is no burst";

  // The glint and the dust play where the bottle struck the ground.
  engine::GameObject* burst = ctx.find("glassBurst");
  ASSERT_NE(burst, nullptr);
  const Vec2 impact = burst->transform().position().xy();
  EXPECT_NEAR(impact.y, -4, 0.35f);
  frames(2);
  EXPECT_EQ(ctx.find("bottle"), nullptr);
  int glowing = 0;
  for (auto* ps : burst->getComponentsInChildren<engine::ParticleSystem>()) glowing += ps->particleCount();
  EXPECT_GT(glowing, 5) << "no glint or dust";

  // Over the next second: thrown and spinning, never shot out of sight, bouncing off the ground.
  float farthest = 0;
  for (int f = 0; f < 54; ++f) {
    frames(1);
    for (Shard& s : shards) {
      engine::GameObject* g = s.object.get();
      if (!g) continue;
      const Vec2 v = g->getComponent<engine::Rigidbody>()->velocity();
      if (v.y < -0.5f) s.fell = true;
      if (s.fell && v.y > 0.3f) s.bounced = true;
      const float a = g->transform().rotation();
      s.spun += std::fabs(std::remainder(a - s.lastAngle, 360.0f));
      s.lastAngle = a;
      farthest = std::max(farthest, Vec2::distance(g->transform().position().xy(), impact));
    }
  }
  EXPECT_LT(farthest, 9.5f) << "shards fly out of sight";  // half of the 19-unit-wide view
  EXPECT_GT(farthest, 0.5f) << "shards do not fly at all";
  int bounced = 0, tumbled = 0, fading = 0;
  for (const Shard& s : shards) {
    bounced += s.bounced;
    tumbled += s.spun > 90;
    if (engine::GameObject* g = s.object.get())
      fading += g->getComponent<fragments::FragmentRenderer>()->color.a < 0.9f;
  }
  EXPECT_GE(bounced, 3);
  EXPECT_GE(tumbled, static_cast<int>(shards.size()) / 3);
  EXPECT_GT(fading, 0) << "nothing fades out";

  // Gone, shards and effect, soon after.
  frames(45);
  for (const Shard& s : shards) EXPECT_EQ(s.object, nullptr);
  EXPECT_EQ(ctx.find("glassBurst"), nullptr);
}

}  // namespace

