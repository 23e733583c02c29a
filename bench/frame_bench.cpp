// The cost of one headless frame of a busy scene against a bare Box2D world holding the same
// bodies and stepped the same way, and headless speed as a multiple of real time.
//
//   build/bench/frame_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <memory>

#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"

namespace {

using namespace engine;

constexpr int kColumns = 10;
constexpr int kRows = 12;
constexpr int kWarmup = 30;  // frames before timing: the stack settles, the ball is in flight

// A wall of crates on a ground, and a ball thrown at it: the busy part of a level.
void buildScene(Context& ctx) {
  ctx.service<PhysicsWorld>();
  GameObject* ground = ctx.createObject("ground");
  ground->addComponent<EdgeCollider>()->setPoints({{-40, 0}, {40, 0}});
  for (int c = 0; c < kColumns; ++c)
    for (int r = 0; r < kRows; ++r) {
      GameObject* crate = ctx.createObject("crate");
      crate->transform().setLocalPosition({4.0f + c * 0.52f, 0.25f + r * 0.5f, 0});
      crate->addComponent<Rigidbody>(BodyType::Dynamic);
      crate->addComponent<BoxCollider>(Vec2{0.5f, 0.5f});
    }
  GameObject* ball = ctx.createObject("ball");
  ball->transform().setLocalPosition({-6, 3, 0});
  auto* body = ball->addComponent<Rigidbody>(BodyType::Dynamic);
  ball->addComponent<CircleCollider>(0.45f);
  body->setVelocity({25, 2});
}

// The same bodies in a plain b2World, stepped with the same iterations.
struct BareWorld {
  b2World world{b2Vec2(0, -9.81f)};
  BareWorld() {
    b2BodyDef gd;
    b2Body* g = world.CreateBody(&gd);
    b2EdgeShape edge;
    edge.SetTwoSided(b2Vec2(-40, 0), b2Vec2(40, 0));
    g->CreateFixture(&edge, 0);
    for (int c = 0; c < kColumns; ++c)
      for (int r = 0; r < kRows; ++r) {
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position.Set(4.0f + c * 0.52f, 0.25f + r * 0.5f);
        b2Body* b = world.CreateBody(&bd);
        b2PolygonShape box;
        box.SetAsBox(0.25f, 0.25f);
        b2FixtureDef fd;
        fd.shape = &box;
        fd.density = 1;
        fd.friction = 0.4f;
        b->CreateFixture(&fd);
      }
    b2BodyDef bd;
    bd.type = b2_dynamicBody;
    bd.position.Set(-6, 3);
    b2Body* ball = world.CreateBody(&bd);
    b2CircleShape circle;
    circle.m_radius = 0.45f;
    b2FixtureDef fd;
    fd.shape = &circle;
    fd.density = 1;
    fd.friction = 0.4f;
    ball->CreateFixture(&fd);
    ball->SetLinearVelocity(b2Vec2(25, 2));
  }
  void step() { world.Step(1.0f / 60, 8, 3); }
};

void BM_EngineFrame(benchmark::State& state) {
  auto ctx = std::make_unique<Context>();
  ctx->registerScene("bench", buildScene);
  ctx->loadSceneNow("bench");
  for (int i = 0; i < kWarmup; ++i) ctx->runFrame(1.0f / 60);
  long long frames = 0;
  for (auto _ : state) {
    ctx->runFrame(1.0f / 60);
    ++frames;
    if (frames % 600 == 0) {  // keep the scene busy: start again before everything sleeps
      state.PauseTiming();
      ctx = std::make_unique<Context>();
      ctx->registerScene("bench", buildScene);
      ctx->loadSceneNow("bench");
      for (int i = 0; i < kWarmup; ++i) ctx->runFrame(1.0f / 60);
      state.ResumeTiming();
    }
  }
  // Game seconds simulated per wall-clock second.
  state.counters["xRealTime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_BareBox2D(benchmark::State& state) {
  auto w = std::make_unique<BareWorld>();
  for (int i = 0; i < kWarmup; ++i) w->step();
  long long frames = 0;
  for (auto _ : state) {
    w->step();
    ++frames;
    if (frames % 600 == 0) {
      state.PauseTiming();
      w = std::make_unique<BareWorld>();
      for (int i = 0; i < kWarmup; ++i) w->step();
      state.ResumeTiming();
    }
  }
  state.counters["xRealTime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_BareBox2D)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
