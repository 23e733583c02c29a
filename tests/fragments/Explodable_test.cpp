/*
 * Breaks sprite objects into shards with explode() and checks their shapes, motion, bounce,
 * repeatability, deletion and fading. explode() returns handles to the new shard objects, and the
 * Explodable keeps its own list of them, read through fragments(). Settings such as fragmentCount,
 * explodeForce or seed are given before the call that uses them. Destroyed objects stay alive
 * until the frame ends, so the deletion and lifetime tests run frames and then count the handles
 * that are still alive. The determinism tests build a Context of their own for each run, so no
 * state carries over from one run to the next.
 */
#include "platform/fragments/Explodable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <ostream>

#include "FragmentScene.h"

namespace fragments_test {
namespace {

// The absolute value makes the result independent of the order in which the corners run.
float worldArea(GameObject& shard) { return std::fabs(Shatter::area(worldPolygon(shard))); }

// Where a world point lies in the source sprite's own rectangle (pivot at the centre).
bool insideSprite(const Transform& source, Vec2 halfSize, Vec2 world, float tolerance) {
  // Going back through the source's transform undoes its position, rotation and scale at once, so
  // one unscaled rectangle serves every pose. The tolerance is therefore in the sprite's local
  // units: at scale 0.2, 1e-4 is 2e-5 in the world.
  const Vec2 p = source.inverseTransformPoint(world).xy();
  return std::fabs(p.x) <= halfSize.x + tolerance && std::fabs(p.y) <= halfSize.y + tolerance;
}

struct PoseCase {
  const char* name;
  Pose pose;
  int count;
};
void PrintTo(const PoseCase& c, std::ostream* os) { *os << c.name; }

class ExplodeAtPose : public FragmentScene, public ::testing::WithParamInterface<PoseCase> {};

TEST_P(ExplodeAtPose, ShardsCoverTheSpriteExactlyAndTheSourceGoesQuiet) {
  const PoseCase& c = GetParam();
  Explodable* e = bottle("bottle", c.pose);
  e->fragmentCount = c.count;
  GameObject& source = e->gameObject();
  // Taken before explode(), which disables this renderer.
  const Rect bounds = source.getComponent<SpriteRenderer>()->bounds();
  const Vec2 half{0.2f, 0.6f};
  // Mirroring makes a scale negative but not the area, hence the absolute value: scale {-1.5, 1}
  // gives 0.48 * 1.5 = 0.72.
  const float spriteArea = 0.4f * 1.2f * std::fabs(c.pose.scale.x * c.pose.scale.y);

  auto shards = e->explode();
  ASSERT_EQ(static_cast<int>(shards.size()), c.count);
  EXPECT_TRUE(e->exploded());
  EXPECT_EQ(e->fragments().size(), shards.size());
  EXPECT_EQ(ctx.log().count(Log::Level::Error), 0);
  EXPECT_EQ(ctx.log().count(Log::Level::Warning), 0);

  float sum = 0;
  for (auto& ref : shards) {
    GameObject& shard = *ref;
    auto* collider = shard.getComponent<PolygonCollider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isInWorld()) << shard.name();
    auto world = worldPolygon(shard);
    std::string why;
    // The outline is validated twice, in the shard's local points and in world space, since a
    // stretched or very small pose changes the shape the physics has to work with.
    EXPECT_TRUE(PolygonCollider::validate(collider->points(), &why)) << why;
    EXPECT_TRUE(PolygonCollider::validate(world, &why)) << why;
    sum += worldArea(shard);
    for (Vec2 p : world) {
      EXPECT_TRUE(insideSprite(source.transform(), half, p, 1e-4f)) << shard.name() << " at " << p.x << "," << p.y;
      EXPECT_TRUE(p.x >= bounds.x - 1e-4f && p.x <= bounds.x + bounds.w + 1e-4f && p.y >= bounds.y - 1e-4f &&
                  p.y <= bounds.y + bounds.h + 1e-4f);
    }
    auto* body = shard.getComponent<Rigidbody>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->bodyType(), BodyType::Dynamic);
    EXPECT_NE(body->body(), nullptr);
    auto* look = shard.getComponent<FragmentRenderer>();
    ASSERT_NE(look, nullptr);
    EXPECT_EQ(look->points(), collider->points()) << "draws exactly its collision shape";
  }
  // Works together with the containment check above: with each shard inside the sprite, a gap
  // would make the sum too small and an overlap too large. The tolerance is relative, so the tiny
  // pose, with an area of only 0.0192, is held to the same standard as the large ones.
  EXPECT_NEAR(sum, spriteArea, 1e-3f * spriteArea);

  EXPECT_FALSE(source.getComponent<SpriteRenderer>()->enabled());
  EXPECT_FALSE(source.getComponent<BoxCollider>()->enabled());
  EXPECT_FALSE(source.getComponent<BoxCollider>()->isInWorld());
  EXPECT_FALSE(source.getComponent<Rigidbody>()->simulated());
  EXPECT_EQ(world().overlapPoint(source.transform().position().xy() + Vec2{0, 5}), nullptr);
}

// Each pose reads position, rotation in degrees, scale; the last number is how many shards to cut.
INSTANTIATE_TEST_SUITE_P(
    Poses, ExplodeAtPose,
    ::testing::Values(PoseCase{"upright", {{0, 3}, 0, {1, 1}}, 8}, PoseCase{"rotated", {{1, 4}, 37, {1, 1}}, 10},
                      PoseCase{"rotated_and_stretched", {{-2, 5}, 120, {2.5f, 0.6f}}, 12},
                      PoseCase{"mirrored", {{3, 3}, -15, {-1.5f, 1}}, 6}, PoseCase{"tiny", {{0, 3}, 10, {0.2f, 0.2f}}, 7}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FragmentScene, ShardsFallAndComeToRestOnTheGround) {
  ground(0);
  Explodable* e = bottle("bottle", {{0, 2}, 25, {1, 1}});
  e->fragmentCount = 10;
  e->explodeForce = 3;
  auto shards = e->explode();
  // Ten seconds, time enough to fall from a height of 2, bounce and settle.
  frames(600);
  ASSERT_EQ(alive(shards), 10);
  for (auto& s : shards) {
    auto* body = s->getComponent<Rigidbody>();
    EXPECT_LT(body->velocity().length(), 0.05f) << s->name();
    // Looks at the corners and not just the position, so a shard that has one tip in the ground is
    // caught. The 0.02 leaves room for the small overlap the physics solver tolerates in resting
    // contacts.
    for (Vec2 p : worldPolygon(*s)) EXPECT_GT(p.y, -0.02f) << s->name() << " sank into the ground";
    EXPECT_LT(s->transform().position().y, 1.0f) << s->name() << " did not fall";
  }
}

TEST_F(FragmentScene, ShardsTakeOverTheSourceMotion) {
  // Without gravity, and with force and spin set to 0 below, whatever velocity a shard has must
  // come from the source.
  ctx.service<PhysicsWorld>().setGravity({0, 0});
  Explodable* e = bottle("bottle", {{0, 3}, 0, {1, 1}});
  e->explodeForce = 0;
  e->scatterSpin = 0;
  auto* source = e->gameObject().getComponent<Rigidbody>();
  source->setVelocity({3, -1});
  source->setAngularVelocity(90);
  // Read before explode(), which takes the source's body out of the simulation.
  const Vec2 centre = source->worldCenterOfMass();
  auto shards = e->explode();
  ASSERT_FALSE(shards.empty());
  for (auto& s : shards) {
    auto* body = s->getComponent<Rigidbody>();
    const Vec2 at = s->transform().transformPoint(Shatter::centroid(s->getComponent<PolygonCollider>()->points())).xy();
    const Vec2 arm = at - centre;
    // Velocity of a point on a turning rigid body: the linear part plus the spin times the arm
    // turned by 90 degrees. For an arm of {0.1, 0.5} and 90 degrees/s (1.571 rad/s) that is {3 -
    // 0.785, -1 + 0.157} = {2.215, -0.843}.
    const Vec2 expected = Vec2{3, -1} + Vec2{-arm.y, arm.x} * (90 * kDeg2Rad);
    EXPECT_NEAR(body->velocity().x, expected.x, 1e-4f);
    EXPECT_NEAR(body->velocity().y, expected.y, 1e-4f);
    EXPECT_NEAR(body->angularVelocity(), 90, 1e-3f);
  }
}

TEST_F(FragmentScene, ScatterPushesEveryShardAwayFromTheCentre) {
  ctx.service<PhysicsWorld>().setGravity({0, 0});
  Explodable* e = bottle("bottle", {{0, 3}, 0, {1, 1}});
  e->explodeForce = 4;
  auto shards = e->explode();
  for (auto& s : shards) {
    const Vec2 at = s->transform().transformPoint(Shatter::centroid(s->getComponent<PolygonCollider>()->points())).xy();
    const Vec2 v = s->getComponent<Rigidbody>()->velocity();
    // Projects the velocity on the direction from the bottle's centre to the shard's centroid.
    // With a force of 4, each shard must leave at 2 or more along that line, and its total speed
    // may not exceed 4.
    EXPECT_GT(Vec2::dot(v, (at - Vec2{0, 3}).normalized()), 1.99f) << s->name();
    EXPECT_LE(v.length(), 4.0f + 1e-4f);
  }
}

TEST_F(FragmentScene, ABurstPointSendsEveryShardAwayFromWhereTheBlowLanded) {
  ctx.service<PhysicsWorld>().setGravity({0, 0});
  Explodable* e = bottle("bottle", {{0, 3}, 0, {1, 1}});
  e->explodeForce = 4;
  e->scatterSpin = 0;
  // Hit at the foot: even the shards of the lower half fly up and out, none down into the ground.
  const Vec2 foot{0.05f, 2.4f};
  e->burstFrom = foot;
  auto shards = e->explode();
  ASSERT_FALSE(shards.empty());
  for (auto& s : shards) {
    const Vec2 at = s->transform().transformPoint(Shatter::centroid(s->getComponent<PolygonCollider>()->points())).xy();
    const Vec2 v = s->getComponent<Rigidbody>()->velocity();
    EXPECT_GT(Vec2::dot(v, (at - foot).normalized()), 1.99f) << s->name();
    EXPECT_GT(v.y, 0) << s->name() << " flies into the ground";
  }
}

TEST_F(FragmentScene, ShardsBounceAsToldOrAsTheirSource) {
  Explodable* told = bottle("told", {{0, 3}});
  told->fragmentBounciness = 0.4f;
  Explodable* copied = bottle("copied", {{2, 3}});
  copied->gameObject().getComponent<BoxCollider>()->setBounciness(0.1f);
  // A fragmentBounciness that is set wins; left unset, as on the second bottle, the shards take
  // the value of the source's collider.
  for (auto& s : told->explode()) EXPECT_FLOAT_EQ(s->getComponent<PolygonCollider>()->bounciness(), 0.4f);
  for (auto& s : copied->explode()) EXPECT_FLOAT_EQ(s->getComponent<PolygonCollider>()->bounciness(), 0.1f);
}

TEST_F(FragmentScene, ExplodingTwiceMakesNoSecondSet) {
  Explodable* e = bottle("bottle", {{0, 3}});
  auto first = e->explode();
  auto second = e->explode();
  EXPECT_EQ(first, second);
  int shards = 0;
  // Counts shards over the whole context, so a second set would show even if explode() returned
  // the first one again.
  for (auto& go : ctx.objects()) shards += go->getComponent<FragmentRenderer>() != nullptr;
  EXPECT_EQ(shards, static_cast<int>(first.size()));
}

TEST_F(FragmentScene, NothingToBreakWarnsAndMakesNothing) {
  GameObject* bare = ctx.createObject("bare");
  auto* e = bare->addComponent<Explodable>();
  EXPECT_TRUE(e->explode().empty());
  EXPECT_FALSE(e->exploded());
  Explodable* flat = bottle("flat", {{0, 3}});
  // A sprite of zero width has no area to cut. This and the object without a sprite give one
  // warning each, hence the 2 below.
  flat->gameObject().getComponent<SpriteRenderer>()->size = Vec2{0, 1};
  EXPECT_TRUE(flat->explode().empty());
  EXPECT_EQ(ctx.log().count(Log::Level::Warning), 2);
  EXPECT_EQ(ctx.log().count(Log::Level::Error), 0);
}

// Same seed, same shards, bit for bit: shapes, speeds and where they end up.
TEST(ExplodeDeterminism, SameSeedSameShardsOtherSeedOtherShards) {
  auto run = [](uint32_t seed) {
    Context ctx;
    ctx.log().setEcho(false);
    // Seeded before explode(), which draws its random numbers from here when the Explodable has no
    // seed of its own.
    ctx.random().seed(seed);
    GameObject* g = ctx.createObject("bottle");
    g->transform().setPosition({0, 2});
    g->addComponent<SpriteRenderer>()->sprite = bottleSprite();
    g->addComponent<Rigidbody>();
    g->addComponent<BoxCollider>(Vec2{0.4f, 1.2f});
    {
      Context::Batch batch(ctx);
      GameObject* ground = ctx.createObject("ground");
      ground->addComponent<EdgeCollider>()->setPoints({{-50, 0}, {50, 0}});
    }
    auto* e = g->addComponent<Explodable>();
    e->fragmentCount = 9;
    // Collects each shard's corners, velocity and spin, then the final positions after 120 frames.
    // The vectors are compared without tolerance, so a change in the number or order of shards
    // shows as well.
    std::vector<float> out;
    for (auto& s : e->explode()) {
      for (Vec2 p : s->getComponent<PolygonCollider>()->points()) out.insert(out.end(), {p.x, p.y});
      Vec2 v = s->getComponent<Rigidbody>()->velocity();
      out.insert(out.end(), {v.x, v.y, s->getComponent<Rigidbody>()->angularVelocity()});
    }
    for (int i = 0; i < 120; ++i) ctx.runFrame(1.0f / 60);
    for (auto& s : e->fragments()) out.insert(out.end(), {s->transform().position().x, s->transform().position().y});
    return out;
  };
  const auto a = run(7), b = run(7), c = run(8);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, c);
}

// With a seed of its own, the shards fly the same way whatever the context's seed, and another
// own seed cuts them differently.
TEST(ExplodeDeterminism, OwnSeedIgnoresTheContextSeed) {
  auto run = [](uint32_t contextSeed, std::optional<uint32_t> own) {
    Context ctx;
    ctx.log().setEcho(false);
    ctx.random().seed(contextSeed);
    GameObject* g = ctx.createObject("bottle");
    g->transform().setPosition({0, 2});
    g->addComponent<SpriteRenderer>()->sprite = bottleSprite();
    g->addComponent<Rigidbody>();
    g->addComponent<BoxCollider>(Vec2{0.4f, 1.2f});
    auto* e = g->addComponent<Explodable>();
    e->fragmentCount = 9;
    e->seed = own;
    std::vector<float> out;
    for (auto& s : e->explode()) {
      for (Vec2 p : s->getComponent<PolygonCollider>()->points()) out.insert(out.end(), {p.x, p.y});
      Vec2 v = s->getComponent<Rigidbody>()->velocity();
      out.insert(out.end(), {v.x, v.y, s->getComponent<Rigidbody>()->angularVelocity()});
    }
    return out;
  };
  EXPECT_EQ(run(2, 77u), run(5, 77u));
  EXPECT_NE(run(2, 77u), run(2, 78u));
  // With no seed of its own the cut follows the context again, so the two context seeds must give
  // different shards.
  EXPECT_NE(run(2, std::nullopt), run(5, std::nullopt));
}

// ---------------------------------------------------------------- deleting

class DeleteFragments : public FragmentScene {
 protected:
  void SetUp() override {
    // The order matters: the body count is taken with ground and bottle in place but before the
    // break, so it is the number to return to once the shards are gone.
    ground(0);
    e = bottle("bottle", {{0, 1}});
    handle = e;
    bodiesBefore = world().bodyCount();
    shards = e->explode();
    ASSERT_EQ(alive(shards), 8);
  }
  Explodable* e = nullptr;
  // Unlike e, which dangles once the source is destroyed, this handle then reads null.
  Ref<Explodable> handle;
  std::vector<Ref<GameObject>> shards;
  int bodiesBefore = 0;
};

TEST_F(DeleteFragments, RemovesThemAtTheEndOfTheFrameAndTwiceIsHarmless) {
  frames(5);
  handle->deleteFragments();
  EXPECT_EQ(alive(shards), 8) << "destroy waits for the end of the frame";
  // The list is emptied at once although the shards live on until the frame ends, so the second
  // call finds nothing left to destroy.
  EXPECT_TRUE(handle->fragments().empty());
  handle->deleteFragments();
  frames(1);
  EXPECT_EQ(alive(shards), 0);
  handle->deleteFragments();
  frames(1);
  EXPECT_EQ(world().bodyCount(), bodiesBefore);
}

TEST_F(DeleteFragments, ShardsAlreadyGoneAreSkipped) {
  // Destroyed behind the Explodable's back: its own list still refers to these two, and
  // deleteFragments() has to pass over them and remove the other 6.
  ctx.destroy(shards[0].get());
  ctx.destroy(shards[3].get());
  frames(1);
  EXPECT_EQ(alive(shards), 6);
  handle->deleteFragments();
  frames(1);
  EXPECT_EQ(alive(shards), 0);
}

TEST_F(DeleteFragments, ShardsOutliveTheirSourceAndTheHandleReadsNull) {
  // Asked in the frame the source is destroyed (it still exists), and again after.
  ctx.destroy(&e->gameObject());
  frames(1);
  EXPECT_EQ(handle, nullptr);
  // Shards are objects in their own right, so destroying the source takes none of them along.
  EXPECT_EQ(alive(shards), 8);
  if (Explodable* gone = handle.get()) gone->deleteFragments();
  frames(60);
  EXPECT_EQ(alive(shards), 8);
}

TEST_F(DeleteFragments, WorksInTheFrameTheSourceIsDestroyed) {
  ctx.destroy(&e->gameObject());
  // The source is marked for destruction but exists until the frame ends, so the handle can still
  // be used, and the shards go in that same frame.
  handle->deleteFragments();
  frames(1);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(alive(shards), 0);
}

TEST_F(FragmentScene, DestroyModeRemovesTheSourceAfterTheNextStep) {
  Explodable* e = bottle("bottle", {{0, 3}});
  Ref<Explodable> handle = e;
  Ref<GameObject> source = &e->gameObject();
  e->afterExplode = fragments::SourceAfterExplode::Destroy;
  auto shards = e->explode();
  EXPECT_FALSE(source->getComponent<SpriteRenderer>()->enabled()) << "hidden at once";
  frames(1);
  // explode() itself leaves the source alive but hidden; it goes within the next frame, and the
  // shards stay.
  EXPECT_EQ(source, nullptr);
  EXPECT_EQ(handle, nullptr);
  EXPECT_EQ(alive(shards), 8);
}

// ---------------------------------------------------------------- lifetime

TEST_F(FragmentScene, LifetimeFadesShardsOutThenDestroysThem) {
  ground(0);
  Explodable* e = bottle("bottle", {{0, 1}});
  e->fragmentLifetime = 1.0f;
  e->fadeDuration = 0.5f;
  const int bodiesBefore = world().bodyCount();
  auto shards = e->explode();
  // Dereferences the handle, so it may be used only while the shard is alive; the checks of
  // alive() before each use are fatal for that reason.
  auto alpha = [&](int i) { return shards[static_cast<size_t>(i)]->getComponent<FragmentRenderer>()->color.a; };
  frames(24);  // 0.4 s
  ASSERT_EQ(alive(shards), 8);
  EXPECT_EQ(alpha(0), 1.0f);
  frames(21);  // 0.75 s: half way through the fade
  ASSERT_EQ(alive(shards), 8);
  // The fade fills the last 0.5 s of the 1 s lifetime, so alpha at 0.75 s is (1 - 0.75) / 0.5 =
  // 0.5. The tolerance of 0.05 is one and a half frames of fading. The first and the last shard
  // are compared because all must fade together.
  EXPECT_NEAR(alpha(0), 0.5f, 0.05f);
  EXPECT_NEAR(alpha(7), 0.5f, 0.05f);
  frames(16);  // 1.0167 s
  EXPECT_EQ(alive(shards), 0);
  EXPECT_EQ(world().bodyCount(), bodiesBefore);
}

TEST_F(FragmentScene, LifetimeFollowsScaledTime) {
  Explodable* e = bottle("bottle", {{0, 1}});
  e->fragmentLifetime = 0.5f;
  auto shards = e->explode();
  ctx.setTimeScale(0);
  // Two seconds of real time, four times the lifetime, yet no scaled time passes.
  frames(120);
  EXPECT_EQ(alive(shards), 8);
  ctx.setTimeScale(1);
  // 0.5 s is 30 frames; the extra one takes the clock clearly past the end.
  frames(31);
  EXPECT_EQ(alive(shards), 0);
}

}  // namespace
}  // namespace fragments_test
