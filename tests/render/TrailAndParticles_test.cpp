// Trails and particles run headless: no renderer is attached to these contexts.
#include <gtest/gtest.h>

#include "OffscreenScene.h"
#include "platform/engine/ParticleSystem.h"
#include "platform/engine/TrailRenderer.h"

namespace engine {
namespace {

constexpr float kDt = 1.0f / 60;

// A component that moves its object by a fixed step every frame.
class Mover : public Component {
 public:
  Vec2 step{0.1f, 0};
  void update() override { transform().translate(step); }
};

class Trail : public ::testing::Test {
 protected:
  void SetUp() override {
    ctx.log().setEcho(false);
    GameObject* go = ctx.createObject("ball");
    mover = go->addComponent<Mover>();
    trail = go->addComponent<TrailRenderer>();
    trail->time = 0.5f;
    trail->minVertexDistance = 0.05f;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) ctx.runFrame(kDt);
  }
  Context ctx;
  Mover* mover = nullptr;
  TrailRenderer* trail = nullptr;
};

TEST_F(Trail, KeepsOnlyPointsYoungerThanItsTime) {
  run(120);
  const double now = ctx.time().time;
  ASSERT_FALSE(trail->points().empty());
  for (const auto& p : trail->points()) EXPECT_LE(now - p.time, 0.5 + 1e-9);
  // Half a second of frames, give or take the frame at either end.
  EXPECT_NEAR(trail->positionCount(), 31, 1);
  EXPECT_NEAR(trail->points().back().position.x, mover->transform().position().x, 1e-5);
  EXPECT_NEAR(trail->points().front().position.x, mover->transform().position().x - 3.0f, 0.11f);
}

TEST_F(Trail, MinVertexDistanceSkipsSmallMoves) {
  mover->step = {0.03f, 0};
  trail->minVertexDistance = 0.1f;
  run(30);
  // One point every fourth frame (0.12 units), plus the first.
  EXPECT_NEAR(trail->positionCount(), 8, 1);
  for (size_t i = 1; i < trail->points().size(); ++i)
    EXPECT_GE(Vec2::distance(trail->points()[i].position, trail->points()[i - 1].position), 0.1f - 1e-5f);
}

TEST_F(Trail, OldPointsDropOnceTheObjectStops) {
  run(60);
  mover->step = {};
  run(40);  // two thirds of a second standing still
  EXPECT_LE(trail->positionCount(), 1);
}

TEST_F(Trail, FrozenWithTheGameClock) {
  run(30);
  int before = trail->positionCount();
  ctx.setTimeScale(0);
  mover->step = {};
  run(120);
  EXPECT_EQ(trail->positionCount(), before);
}

TEST_F(Trail, NotEmittingRecordsNothingAndClearEmpties) {
  run(10);
  trail->clear();
  trail->emitting = false;
  run(10);
  EXPECT_EQ(trail->positionCount(), 0);
}

// ---------------------------------------------------------------- particles

struct Emitter {
  Context ctx;
  ParticleSystem* ps = nullptr;
  explicit Emitter(uint32_t seed, bool playOnAwake = false) {
    ctx.log().setEcho(false);
    ctx.random().seed(seed);
    Context::Batch batch(ctx);  // settings are in place before the emitter wakes up
    GameObject* go = ctx.createObject("splinters");
    go->transform().setPosition({1, 2, 0});
    ps = go->addComponent<ParticleSystem>();
    ps->playOnAwake = playOnAwake;
    ps->startLifetime = {0.3f, 0.6f};
    ps->startSpeed = {2, 5};
    ps->gravityModifier = 1;
  }
  void run(int frames) {
    for (int i = 0; i < frames; ++i) ctx.runFrame(kDt);
  }
};

std::vector<float> snapshot(const ParticleSystem& ps) {
  std::vector<float> out;
  for (const auto& p : ps.particles()) out.insert(out.end(), {p.position.x, p.position.y, p.size, p.lifetime});
  return out;
}

TEST(Particles, SameSeedSameParticles) {
  Emitter a(42), b(42), c(43);
  for (Emitter* e : {&a, &b, &c}) {
    e->ps->emit(25);
    e->run(10);
  }
  ASSERT_EQ(a.ps->particleCount(), 25);
  EXPECT_EQ(snapshot(*a.ps), snapshot(*b.ps));
  EXPECT_NE(snapshot(*a.ps), snapshot(*c.ps));
}

TEST(Particles, StartWithinTheirRangesAtTheEmitter) {
  Emitter e(7);
  e.ps->startSize = {0.2f, 0.4f};
  e.ps->direction = 90;
  e.ps->angleSpread = 60;  // all upward
  e.ps->gravityModifier = 0;
  e.ps->emit(50);
  for (const auto& p : e.ps->particles()) {
    EXPECT_EQ(p.position, (Vec2{1, 2}));
    EXPECT_GE(p.size, 0.2f);
    EXPECT_LE(p.size, 0.4f);
    EXPECT_GE(p.lifetime, 0.3f);
    EXPECT_LE(p.lifetime, 0.6f);
    float speed = p.velocity.length();
    EXPECT_GE(speed, 2 - 1e-4f);
    EXPECT_LE(speed, 5 + 1e-4f);
    EXPECT_GE(p.velocity.y, speed * 0.866f - 1e-4f);  // within 30 degrees of straight up
  }
}

TEST(Particles, DieAfterTheirLifetime) {
  Emitter e(1);
  e.ps->emit(40);
  e.run(17);  // 0.283 s: nobody has lived 0.3 s
  EXPECT_EQ(e.ps->particleCount(), 40);
  e.run(20);  // 0.617 s: everybody has
  EXPECT_EQ(e.ps->particleCount(), 0);
}

TEST(Particles, GravityPullsThemDown) {
  Emitter e(3);
  e.ps->startSpeed = {0, 0};
  e.ps->startLifetime = {5, 5};
  e.ps->emit(1);
  e.run(30);
  const auto& p = e.ps->particles().at(0);
  EXPECT_NEAR(p.velocity.y, -9.81f * 0.5f, 0.01f);
  EXPECT_LT(p.position.y, 2 - 1.0f);
}

TEST(Particles, BurstsAndRateFollowTheCycle) {
  Emitter e(5);
  e.ps->startLifetime = {10, 10};
  e.ps->duration = 1;
  e.ps->emissionRate = 30;
  e.ps->bursts = {{0, 10}, {0.5f, 5}};
  e.ps->play();
  EXPECT_TRUE(e.ps->isPlaying());
  e.run(1);
  EXPECT_EQ(e.ps->particleCount(), 10);  // the burst at 0; the rate has not made a whole one yet
  e.run(59);
  EXPECT_FALSE(e.ps->isPlaying());
  EXPECT_NEAR(e.ps->particleCount(), 10 + 5 + 30, 1);
  e.run(60);
  EXPECT_NEAR(e.ps->particleCount(), 45, 1) << "a finished cycle emits no more";
}

TEST(Particles, LoopingRepeatsBursts) {
  Emitter e(5);
  e.ps->startLifetime = {10, 10};
  e.ps->duration = 0.5f;
  e.ps->looping = true;
  e.ps->bursts = {{0, 4}};
  e.ps->play();
  e.run(61);  // cycles starting at 0, 0.5 and 1.0 s
  EXPECT_EQ(e.ps->particleCount(), 12);
  EXPECT_TRUE(e.ps->isPlaying());
  e.ps->stop();
  e.run(30);
  EXPECT_EQ(e.ps->particleCount(), 12);
  EXPECT_TRUE(e.ps->isAlive());
  e.ps->clear();
  EXPECT_FALSE(e.ps->isAlive());
}

TEST(Particles, PlayOnAwakeStartsByItself) {
  Emitter e(9, true);
  e.ps->bursts = {{0, 6}};
  e.run(1);
  EXPECT_EQ(e.ps->particleCount(), 6);
}

TEST(Particles, MaxParticlesCapsEmission) {
  Emitter e(2);
  e.ps->maxParticles = 8;
  e.ps->emit(20);
  EXPECT_EQ(e.ps->particleCount(), 8);
}

TEST(Particles, StandStillWhenTheGameIsPaused) {
  Emitter e(4);
  e.ps->emit(5);
  e.run(3);
  auto before = snapshot(*e.ps);
  e.ctx.setTimeScale(0);
  e.run(100);
  EXPECT_EQ(snapshot(*e.ps), before);
}

// Drawing: the particles and the trail appear where they are.
class DrawnEffects : public test::OffscreenScene {};

TEST_F(DrawnEffects, ParticlesAndTrailsShowOnScreen) {
  GameObject* fx = ctx.createObject("fx");
  auto* ps = fx->addComponent<ParticleSystem>();
  ps->playOnAwake = false;
  ps->startSpeed = {0, 0};
  ps->startSize = {1, 1};
  ps->startColor = ps->endColor = Color{1, 0, 0, 1};
  ps->emit(3);

  GameObject* ball = ctx.createObject("ball");
  ball->transform().setPosition({-3, 0, 0});
  auto* trail = ball->addComponent<TrailRenderer>();
  trail->startWidth = trail->endWidth = 0.4f;
  trail->startColor = trail->endColor = Color{0, 1, 0, 1};
  trail->time = 5;
  ctx.runFrame(kDt);
  ball->transform().setPosition({-1, 0, 0});
  ctx.runFrame(kDt);

  auto f = frame();
  test::OffscreenScene::atWorld(*f, {0, 0});
  Color centre = Art::unpack(atWorld(*f, {0, 0}));
  EXPECT_GT(centre.r, 0.9f) << "soft disc is solid in the middle";
  EXPECT_EQ(atWorld(*f, {0.6f, 0}), 0xff000000u);
  EXPECT_EQ(atWorld(*f, {-2, 0}), 0xff00ff00u);
  EXPECT_EQ(atWorld(*f, {-2, 0.5f}), 0xff000000u);
}

// A ball's trail is drawn over the ball: with a head fade it grows out from behind the ball's
// rim instead of ending in a flat bar across it, and with round caps its old end is round.
TEST_F(DrawnEffects, TrailGrowsFromNothingAtTheHeadAndEndsRound) {
  GameObject* ball = ctx.createObject("ball");
  ball->transform().setPosition({-3, 0, 0});
  auto* trail = ball->addComponent<TrailRenderer>();
  trail->startWidth = trail->endWidth = 1.0f;
  trail->startColor = trail->endColor = Color{0, 1, 0, 1};
  trail->time = 5;
  trail->minVertexDistance = 0.01f;
  trail->headFade = 1.0f;
  trail->roundCaps = true;
  ctx.runFrame(kDt);
  ball->transform().setPosition({1, 0, 0});  // one long straight stretch, head at x = 1
  ctx.runFrame(kDt);
  auto f = frame();
  auto green = [&](Vec2 w) { return Art::unpack(atWorld(*f, w)).g; };

  EXPECT_LT(green({0.95f, 0}), 0.05f) << "the head lies over the ball: nothing there";
  EXPECT_LT(green({0.7f, 0}), 0.1f) << "still faint a little behind the head";
  EXPECT_EQ(green({0.5f, 0.3f}), 0.0f) << "and narrow: half the full width at half the fade";
  EXPECT_GT(green({0.5f, 0.2f}), 0.05f);
  EXPECT_GT(green({-1, 0.45f}), 0.99f) << "full width and colour past the fade";
  // The old end, at x = -3: a half disc of the full width reaches beyond it, rounded.
  EXPECT_GT(green({-3.4f, 0}), 0.99f);
  EXPECT_EQ(green({-3.4f, 0.45f}), 0.0f) << "a square end would fill this corner";
}

}  // namespace
}  // namespace engine
