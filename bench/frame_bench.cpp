// The cost of one headless frame against a bare Box2D world holding the same bodies, and
// headless speed as a multiple of real time, both from one run:
//   - BM_CrateWall: a wall of crates on a ground and a ball thrown at it, the busy part of a level;
//   - BM_BusiestLevel: the shipped layout (a level or a timed layout) whose world holds the most
//     bodies and joints, played with its stored plan from its opening to its verdict.
// Each timed window starts from one moment of the game: the engine's Box2D world is copied into
// a bare b2World, which is stepped as the engine steps (1/60 s, the same iterations) for as many
// steps as the engine runs frames. Counters: xBareBox2D (engine frame time over bare step time),
// xRealTime (game seconds per wall-clock second).
//
//   build/bench/frame_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/Backends.h"
#include "app/LevelPlan.h"
#include "core/Content.h"
#include "core/Levels.h"
#include "core/ProcessState.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/Log.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Rigidbody.h"
#include "scenes/LevelFile.h"
#include "scenes/LevelScene.h"

namespace {

using namespace engine;
using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

constexpr float kFrame = 1.0f / 60;
constexpr int kWindow = 60;  // frames per timed window, each against a fresh copy of the world

double since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

// ---------------------------------------------------------------- the bare copy

// A b2World with the same bodies, fixtures and joints in the same state, created in the same
// order (Box2D keeps its lists newest first), so it solves the same islands the same way.
std::unique_ptr<b2World> bareCopy(b2World& from) {
  auto to = std::make_unique<b2World>(from.GetGravity());
  std::vector<b2Body*> bodies;
  for (b2Body* b = from.GetBodyList(); b; b = b->GetNext()) bodies.push_back(b);
  std::reverse(bodies.begin(), bodies.end());
  std::map<const b2Body*, b2Body*> copyOf;
  for (b2Body* b : bodies) {
    b2BodyDef d;
    d.type = b->GetType();
    d.position = b->GetPosition();
    d.angle = b->GetAngle();
    d.linearVelocity = b->GetLinearVelocity();
    d.angularVelocity = b->GetAngularVelocity();
    d.linearDamping = b->GetLinearDamping();
    d.angularDamping = b->GetAngularDamping();
    d.allowSleep = b->IsSleepingAllowed();
    d.awake = b->IsAwake();
    d.fixedRotation = b->IsFixedRotation();
    d.bullet = b->IsBullet();
    d.enabled = b->IsEnabled();
    d.gravityScale = b->GetGravityScale();
    b2Body* c = to->CreateBody(&d);
    std::vector<b2Fixture*> fixtures;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) fixtures.push_back(f);
    std::reverse(fixtures.begin(), fixtures.end());
    for (b2Fixture* f : fixtures) {
      b2FixtureDef fd;
      fd.shape = f->GetShape();
      fd.density = f->GetDensity();
      fd.friction = f->GetFriction();
      fd.restitution = f->GetRestitution();
      fd.restitutionThreshold = f->GetRestitutionThreshold();
      fd.isSensor = f->IsSensor();
      fd.filter = f->GetFilterData();
      c->CreateFixture(&fd);
    }
    if (d.type == b2_dynamicBody) {
      b2MassData mass;
      b->GetMassData(&mass);
      c->SetMassData(&mass);
    }
    copyOf[b] = c;
  }
  std::vector<b2Joint*> joints;
  for (b2Joint* j = from.GetJointList(); j; j = j->GetNext()) joints.push_back(j);
  std::reverse(joints.begin(), joints.end());
  for (b2Joint* j : joints) {
    b2Body* a = copyOf[j->GetBodyA()];
    b2Body* b = copyOf[j->GetBodyB()];
    if (j->GetType() == e_weldJoint) {
      auto* w = static_cast<b2WeldJoint*>(j);
      b2WeldJointDef d;
      d.bodyA = a;
      d.bodyB = b;
      d.localAnchorA = w->GetLocalAnchorA();
      d.localAnchorB = w->GetLocalAnchorB();
      d.referenceAngle = w->GetReferenceAngle();
      d.stiffness = w->GetStiffness();
      d.damping = w->GetDamping();
      d.collideConnected = w->GetCollideConnected();
      to->CreateJoint(&d);
    } else if (j->GetType() == e_revoluteJoint) {
      auto* r = static_cast<b2RevoluteJoint*>(j);
      b2RevoluteJointDef d;
      d.bodyA = a;
      d.bodyB = b;
      d.localAnchorA = r->GetLocalAnchorA();
      d.localAnchorB = r->GetLocalAnchorB();
      d.referenceAngle = r->GetReferenceAngle();
      d.enableMotor = r->IsMotorEnabled();
      d.motorSpeed = r->GetMotorSpeed();
      d.maxMotorTorque = r->GetMaxMotorTorque();
      d.enableLimit = r->IsLimitEnabled();
      d.lowerAngle = r->GetLowerLimit();
      d.upperAngle = r->GetUpperLimit();
      d.collideConnected = r->GetCollideConnected();
      to->CreateJoint(&d);
    }
  }
  return to;
}

// Totals over the timed windows of one benchmark, reported as its counters.
struct Tally {
  double engineSeconds = 0, bareSeconds = 0;
  long long frames = 0;
  int window = 0;

  // Times `count` frames of the game against as many bare steps of a copy of its world taken
  // now; the engine's time goes to the benchmark as the iteration's time. Before each frame,
  // input(), untimed, queues what a player would do.
  template <class Input>
  void measure(benchmark::State& state, Context& ctx, int count, Input input) {
    std::unique_ptr<b2World> bare = bareCopy(ctx.service<PhysicsWorld>().box2d());
    auto runBare = [&] {
      auto t0 = Clock::now();
      for (int i = 0; i < count; ++i)
        bare->Step(kFrame, PhysicsWorld::velocityIterations, PhysicsWorld::positionIterations);
      bareSeconds += since(t0);
    };
    double engine = 0;
    auto runEngine = [&] {
      for (int i = 0; i < count; ++i) {
        input();
        auto t0 = Clock::now();
        ctx.runFrame(kFrame);
        engine += since(t0);
      }
    };
    // Whichever runs second finds the caches warmed by the first: take turns.
    if (window++ % 2) {
      runBare();
      runEngine();
    } else {
      runEngine();
      runBare();
    }
    engineSeconds += engine;
    frames += count;
    state.SetIterationTime(engine);
  }
  void report(benchmark::State& state) const {
    if (engineSeconds <= 0 || bareSeconds <= 0) return;
    state.counters["xBareBox2D"] = engineSeconds / bareSeconds;
    state.counters["xRealTime"] = static_cast<double>(frames) * kFrame / engineSeconds;
  }
};

// ---------------------------------------------------------------- a wall of crates

constexpr int kColumns = 10;
constexpr int kRows = 12;
constexpr int kWarmup = 30;       // frames before timing: the stack settles, the ball is in flight
constexpr int kWallFrames = 600;  // then it starts again, before everything sleeps

void buildCrateWall(Context& ctx) {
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

void BM_CrateWall(benchmark::State& state) {
  std::unique_ptr<Context> ctx;
  int played = kWallFrames;
  Tally tally;
  for (auto _ : state) {
    if (played >= kWallFrames) {
      ctx = std::make_unique<Context>();
      ctx->registerScene("bench", buildCrateWall);
      ctx->loadSceneNow("bench");
      for (int i = 0; i < kWarmup; ++i) ctx->runFrame(kFrame);
      played = 0;
    }
    tally.measure(state, *ctx, kWindow, [] {});
    played += kWindow;
  }
  tally.report(state);
  state.counters["bodies"] = ctx ? ctx->service<PhysicsWorld>().bodyCount() : 0;
}
BENCHMARK(BM_CrateWall)->UseManualTime()->Unit(benchmark::kMicrosecond);

// ---------------------------------------------------------------- the busiest shipped layout

constexpr long long kMaxPlayFrames = 60LL * 120;  // a plan that never reaches a verdict stops here

struct Layout {
  fs::path file;
  std::shared_ptr<const LevelFile> level;
  std::vector<app::Autoplay::Pull> throws;
  int bodies = 0, joints = 0;
};

// One run of a layout as the game plays it headless: the level scene, null backends, a store in
// memory, and the bot making the layout's stored throws.
struct Game {
  std::unique_ptr<Context> ctx;
  std::unique_ptr<app::Backends> backends;
  app::Autoplay bot;
  long long frames = 0;

  explicit Game(const Layout& layout) {
    resetProcessState();
    ctx = std::make_unique<Context>();
    ctx->log().setEcho(false);
    ctx->setPrefs(std::make_unique<PrefStore>(ctx->trace(), ctx->log()));
    std::string error;
    backends = app::Backends::create(*ctx, true, error);
    const std::string scene = Levels::sceneName(layout.level->currentLevel);
    auto level = layout.level;
    ctx->registerScene(scene, [level](Context& c) { LevelScene::build(c, *level); });
    ctx->loadSceneNow(scene);
    bot.followPlan(layout.throws, false);
  }
  ~Game() {
    ctx.reset();  // the scene goes before the backends it plays through
    backends.reset();
  }
  Game(const Game&) = delete;
  Game& operator=(const Game&) = delete;

  void frame() {
    bot.beforeFrame(*ctx);
    ctx->runFrame(kFrame);
    ++frames;
  }
  bool over() const {
    GameManager* gm = GameManager::Instant.get();
    auto shown = [](const Ref<GameObject>& o) { return o && o->activeInHierarchy(); };
    return frames >= kMaxPlayFrames || bot.outOfPlan() || !gm || shown(gm->gameOverPanel) || shown(gm->gameFailed);
  }
};

// Every shipped layout with a stored plan, built as the game builds it; the one whose world
// holds the most bodies and joints together.
const Layout& busiestLayout() {
  static const Layout busiest = [] {
    Layout best;
    for (const char* folder : {"levels", "timed"}) {
      std::error_code ec;
      for (const auto& entry : fs::directory_iterator(contentRoot() / folder, ec)) {
        if (entry.path().extension() != ".json") continue;
        std::string error;
        std::optional<LevelFile> level = LevelFile::load(entry.path(), error);
        std::optional<app::LevelPlan> plan = app::LevelPlan::load(app::LevelPlan::pathFor(entry.path()), error);
        if (!level || !plan) continue;
        Layout candidate{entry.path(), std::make_shared<const LevelFile>(std::move(*level)), plan->throws};
        {
          // The most it holds at any moment of its play: the build-up shows the layout piece by
          // piece, and pieces and balls come and go.
          Game game(candidate);
          do {
            game.frame();
            b2World& world = game.ctx->service<PhysicsWorld>().box2d();
            if (world.GetBodyCount() + world.GetJointCount() > candidate.bodies + candidate.joints) {
              candidate.bodies = world.GetBodyCount();
              candidate.joints = world.GetJointCount();
            }
          } while (!game.over());
        }
        const int size = candidate.bodies + candidate.joints, bestSize = best.bodies + best.joints;
        if (best.file.empty() || size > bestSize || (size == bestSize && candidate.file < best.file))
          best = std::move(candidate);
      }
    }
    return best;
  }();
  return busiest;
}

void BM_BusiestLevel(benchmark::State& state) {
  const Layout& layout = busiestLayout();
  if (layout.file.empty()) {
    state.SkipWithError("no shipped layout with a plan");
    return;
  }
  state.SetLabel(layout.file.filename().string() + ": " + std::to_string(layout.bodies) + " bodies, " +
                 std::to_string(layout.joints) + " joints");
  std::unique_ptr<Game> game;
  Tally tally;
  for (auto _ : state) {
    // The whole play, from the level's opening to its verdict, again and again.
    if (!game || game->over()) game = std::make_unique<Game>(layout);
    tally.measure(state, *game->ctx, kWindow, [&] {
      game->bot.beforeFrame(*game->ctx);
      ++game->frames;
    });
  }
  tally.report(state);
  state.counters["bodies"] = layout.bodies;
  state.counters["joints"] = layout.joints;
}
BENCHMARK(BM_BusiestLevel)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
