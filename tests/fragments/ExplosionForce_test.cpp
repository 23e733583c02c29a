#include "platform/fragments/ExplosionForce.h"

#include <gtest/gtest.h>

#include <functional>

#include "FragmentScene.h"

namespace fragments_test {
namespace {

using fragments::ExplosionForce;

// Runs one action in its first update(), as game code reacting to a hit would.
struct OnFirstUpdate : Component {
  std::function<void()> action;
  void update() override {
    if (action) std::exchange(action, nullptr)();
  }
};

class Blast : public FragmentScene {
 protected:
  void SetUp() override {
    world().setGravity({0, 0});
    GameObject* g = ctx.createObject("blast");
    blast = g->addComponent<ExplosionForce>();
    blast->force = 2;
    blast->radius = 3;
  }
  Rigidbody* crate(const char* name, Vec2 at, BodyType type = BodyType::Dynamic) {
    Context::Batch batch(ctx);
    GameObject* g = ctx.createObject(name);
    g->transform().setPosition(at);
    auto* rb = g->addComponent<Rigidbody>(type);
    g->addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    return rb;
  }
  ExplosionForce* blast = nullptr;
};

TEST_F(Blast, PushesBodiesInsideTheRadiusAwayAfterTheNextStepOnly) {
  Rigidbody* near = crate("near", {1, 0});
  Rigidbody* above = crate("above", {0, 2});
  Rigidbody* far = crate("far", {-5, 0});
  Rigidbody* wall = crate("wall", {-1, 0}, BodyType::Static);
  frames(1);
  const Vec2 nearAt = near->position();
  blast->doExplosion({0, 0});
  EXPECT_EQ(near->velocity(), Vec2{}) << "queued, not applied at once";
  EXPECT_EQ(blast->pendingCount(), 1);
  frames(1);
  EXPECT_EQ(blast->pendingCount(), 0);
  EXPECT_GT(near->velocity().x, 0);
  EXPECT_NEAR(near->velocity().y, 0, 1e-5f);
  EXPECT_EQ(near->position(), nearAt) << "the push lands after the step, so it has not moved yet";
  EXPECT_GT(above->velocity().y, 0);
  EXPECT_NEAR(above->velocity().x, 0, 1e-5f);
  EXPECT_EQ(far->velocity(), Vec2{});
  EXPECT_EQ(wall->velocity(), Vec2{});
  // Falls off with distance: the nearest face of `near` is 0.75 away, of `above` 1.75.
  EXPECT_GT(near->velocity().length(), above->velocity().length() * 1.5f);
  // Only once.
  const Vec2 v = near->velocity();
  frames(3);
  EXPECT_NEAR(near->velocity().x, v.x, 1e-5f);
}

TEST_F(Blast, ImpulseIsTheForceScaledByDistanceToTheShape) {
  Rigidbody* near = crate("near", {1, 0});
  frames(1);
  blast->doExplosion({0, 0});
  frames(1);
  // Nearest point 0.75 minus Box2D's polygon skin of 0.01; the box weighs 0.25 kg.
  const float falloff = 1 - (0.75f - b2_polygonRadius) / 3;
  EXPECT_NEAR(near->velocity().x, 2 * falloff / near->mass(), 1e-3f);
}

TEST_F(Blast, UpwardsModifierLiftsWhatItPushesAside) {
  Rigidbody* side = crate("side", {1.5f, 0});
  blast->upwardsModifier = 1;
  frames(1);
  blast->doExplosion({0, 0});
  frames(1);
  EXPECT_GT(side->velocity().x, 0);
  EXPECT_GT(side->velocity().y, 0.5f * side->velocity().x);
}

TEST_F(Blast, WaitsWhileTimeIsStopped) {
  Rigidbody* near = crate("near", {1, 0});
  frames(1);
  blast->doExplosion({0, 0});
  ctx.setTimeScale(0);
  frames(5);
  EXPECT_EQ(near->velocity(), Vec2{});
  ctx.setTimeScale(1);
  frames(1);
  EXPECT_GT(near->velocity().x, 0);
}

// The game breaks a bottle and blasts it in the same frame: the shards must be thrown too.
TEST_F(Blast, ThrowsShardsMadeInTheSameFrame) {
  Explodable* e = bottle("bottle", {{0, 0}});
  e->explodeForce = 0;
  e->scatterSpin = 0;
  frames(1);
  std::vector<Ref<GameObject>> shards;
  auto* game = ctx.createObject("game")->addComponent<OnFirstUpdate>();
  game->action = [&] {
    shards = e->explode();
    blast->doExplosion({0, 0});
  };
  frames(1);
  ASSERT_EQ(alive(shards), 8);
  for (auto& s : shards) EXPECT_EQ(s->getComponent<Rigidbody>()->velocity(), Vec2{});
  frames(1);
  for (auto& s : shards) {
    const Vec2 at = s->getComponent<Rigidbody>()->worldCenterOfMass();
    const Vec2 v = s->getComponent<Rigidbody>()->velocity();
    EXPECT_GT(Vec2::dot(v, at.normalized()), 0.5f) << s->name() << " was not thrown outward";
  }
}

// A blast strong enough to knock whole bottles over must not fire their light shards out of
// sight: the shards' speed change is capped, whole bodies still get the full push.
TEST_F(Blast, ShardsAreThrownNoFasterThanTheCapWholeBodiesInFull) {
  blast->force = 8;
  blast->maxFragmentSpeed = 4.5f;
  Explodable* e = bottle("bottle", {{0, 0}});
  e->explodeForce = 0;
  e->scatterSpin = 0;
  Rigidbody* whole = crate("whole", {1.5f, 0});
  frames(1);
  std::vector<Ref<GameObject>> shards;
  auto* game = ctx.createObject("game")->addComponent<OnFirstUpdate>();
  game->action = [&] {
    shards = e->explode();
    blast->doExplosion({0, 0});
  };
  frames(2);
  ASSERT_FALSE(shards.empty());
  for (auto& s : shards) {
    const float speed = s->getComponent<Rigidbody>()->velocity().length();
    EXPECT_GT(speed, 1.0f) << s->name() << " was not thrown";
    EXPECT_LE(speed, 4.5f + 1e-3f) << s->name() << " was shot away";
  }
  // The crate's nearest point is 1.25 from the centre (less Box2D's thin skin): about
  // 8 * (1 - 1.25 / 3) on its 0.25 kg, far above the shards' cap.
  EXPECT_NEAR(whole->velocity().x, 8 * (1 - 1.25f / 3) / whole->mass(), 0.2f);
}

// A bottle set to vanish on breaking may carry the blast itself.
TEST_F(Blast, BlastOnASourceThatDestroysItselfStillLands) {
  Explodable* e = bottle("bottle", {{0, 0}});
  e->explodeForce = 0;
  e->afterExplode = fragments::SourceAfterExplode::Destroy;
  auto* own = e->gameObject().addComponent<ExplosionForce>();
  own->radius = 2;
  frames(1);
  std::vector<Ref<GameObject>> shards;
  Ref<GameObject> source = &e->gameObject();
  auto* game = ctx.createObject("game")->addComponent<OnFirstUpdate>();
  game->action = [&] {
    shards = e->explode();
    own->doExplosion({0, 0});
  };
  frames(1);
  EXPECT_NE(source, nullptr) << "kept until the blast has landed";
  frames(1);
  EXPECT_EQ(source, nullptr);
  EXPECT_EQ(alive(shards), 8);
  for (auto& s : shards) EXPECT_GT(s->getComponent<Rigidbody>()->velocity().length(), 0.5f) << s->name();
}

}  // namespace
}  // namespace fragments_test
