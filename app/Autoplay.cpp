#include "app/Autoplay.h"

#include "app/ForkPool.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/LevelPlan.h"
#include "core/Global.h"
#include "gameplay/GameManager.h"
#include "gameplay/SlingShot.h"
#include "platform/ads/Attribution.h"
#include "platform/analytics/Analytics.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Button.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "progress/TimerModeManager.h"

namespace app {

namespace {

constexpr int kSettleFrames = 3;   // let the ball rest a moment before grabbing it
constexpr int kPullFrames = 8;     // frames the drag takes
constexpr int kPlayOutFrames = 330;
constexpr int kSettleAfterShot = 90;  // frames watched after the shot has ended
constexpr int kLookFrames = 30;

GameManager* controller() { return GameManager::Instant.get(); }

bool done(engine::Context& ctx) {
  GameManager* gm = controller();
  if (!gm) return true;
  return (gm->gameOverPanel && gm->gameOverPanel->activeInHierarchy()) ||
         (gm->gameFailed && gm->gameFailed->activeInHierarchy()) || ctx.quitRequested();
}

// The ball waiting at the slingshot, ready to be grabbed.
engine::GameObject* readyBall() {
  GameManager* gm = controller();
  if (!gm || GameManager::gameState != GameState::Playing) return nullptr;
  SlingShot* s = gm->slingShot.get();
  if (!s || !s->isActiveAndEnabled() || s->slingShootState != SlingshotState::Idle) return nullptr;
  engine::GameObject* ball = s->birdToThrow.get();
  if (!ball) return nullptr;
  auto* c = ball->getComponent<engine::CircleCollider>();
  if (!c || !c->enabled()) return nullptr;
  return ball;
}

}  // namespace

std::vector<Autoplay::Pull> Autoplay::candidates() {
  std::vector<Pull> out;
  for (float angle = -10; angle <= 70.1f; angle += 2.5f)
    for (float d : {1.05f, 1.15f, 1.25f, 1.35f, 1.45f, 1.5f}) out.push_back({angle, d});
  return out;
}

void Autoplay::queue(engine::Context& ctx, const Step& step) {
  engine::Camera* cam = engine::Camera::main(ctx);
  if (!cam) return;
  engine::InputEvent e;
  e.kind = step.kind;
  e.screen = cam->worldToScreenPoint({step.world.x, step.world.y, 0}).xy();
  ctx.input().queueEvent(e);
}

std::optional<std::vector<Autoplay::Step>> Autoplay::planFor(engine::Context&, const Pull& pull) const {
  GameManager* gm = controller();
  SlingShot* s = gm ? gm->slingShot.get() : nullptr;
  engine::GameObject* ball = readyBall();
  if (!s || !ball) return std::nullopt;
  engine::Vec2 from = ball->transform().position().xy();
  engine::Vec2 centre = s->slingShootMiddleVector.xy();
  // Pulling back along the launch direction, away from the target.
  float a = pull.angle * engine::kDeg2Rad;
  engine::Vec2 to = centre - engine::Vec2{std::cos(a), std::sin(a)} * pull.distance;
  std::vector<Step> plan;
  plan.push_back({engine::InputEvent::Kind::PointerDown, from});
  for (int i = 1; i <= kPullFrames; ++i)
    plan.push_back({engine::InputEvent::Kind::PointerMove, engine::Vec2::lerp(from, to, static_cast<float>(i) / kPullFrames)});
  plan.push_back({engine::InputEvent::Kind::PointerMove, to});
  plan.push_back({engine::InputEvent::Kind::PointerUp, to});
  return plan;
}

long long Autoplay::playOut(engine::Context& ctx, const std::vector<Step>& plan) {
  int before = Global::count;
  int afterShot = 0;
  for (size_t i = 0; i < plan.size() + kPlayOutFrames; ++i) {
    if (i < plan.size()) queue(ctx, plan[i]);
    ctx.runFrame(1.0f / 60);
    GameManager* gm = controller();
    if (gm && gm->gameOverPanel && gm->gameOverPanel->activeInHierarchy()) return 1000000 + Global::count;
    // A bottle in the water loses the level at once: worse than any miss.
    if (gm && gm->gameFailed && gm->gameFailed->activeInHierarchy()) return -1;
    // The shot is over once the phase moves on, but what it set rolling may still end the level
    // (a bottle tipping into water): watch a little longer before scoring it.
    if (i > plan.size() + 30 && GameManager::gameState != GameState::Playing && ++afterShot > kSettleAfterShot) break;
  }
  // Bottles down first; then a shot that at least moved something.
  return static_cast<long long>(Global::count - before) * 1000;
}

Autoplay::Pull Autoplay::search(engine::Context& ctx) {
  std::vector<Pull> pulls = candidates();
  const size_t cores = static_cast<size_t>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
  // Nothing buffered may be written twice by a child.
  ctx.trace().flush();
  std::fflush(nullptr);
  std::optional<std::vector<Step>> plan;
  const std::vector<long long> scores = runInForks<long long>(
      pulls.size(), cores, -1,
      [&](size_t i) {
        plan = planFor(ctx, pulls[i]);
        return plan.has_value();
      },
      [&](size_t) {
        // A throwaway copy of the game: it writes no trace, no saved keys, no analytics. It keeps
        // the process state it was forked with (it goes on with this very shot), so it must not
        // call resetProcessState().
        ctx.trace().close();
        ctx.log().setEcho(false);
        ctx.setRenderer(nullptr);
        if (auto* audio = ctx.findService<engine::AudioSystem>()) audio->forgetDeviceAfterFork();
        ctx.prefs().keepInMemory();
        ctx.service<analytics::Analytics>().setDataFolder({});
        ctx.service<ads::Attribution>().setDataFolder({});  // a trial throw earns nothing
        return playOut(ctx, *plan);
      });
  if (std::getenv("VANTRELO_BOT_DEBUG"))
    for (size_t i = 0; i < pulls.size(); ++i) std::fprintf(stderr, "%g/%g:%lld ", pulls[i].angle, pulls[i].distance, scores[i]);
  stats_.candidatesTried += static_cast<int>(pulls.size());
  size_t best = 0;
  for (size_t i = 1; i < pulls.size(); ++i)
    if (scores[i] > scores[best]) best = i;
  return pulls[best];
}

void Autoplay::followPlan(std::vector<Pull> throws, bool searchAfter) {
  throws_ = std::move(throws);
  nextThrow_ = 0;
  searchAfter_ = searchAfter;
  outOfPlan_ = false;
}

void Autoplay::enterLevel(engine::Context& ctx) {
  // A level played again, or the next one, starts its plan from the first throw.
  nextThrow_ = 0;
  outOfPlan_ = false;
  // Without plan folders the plan given by followPlan stays (the level checker's trials).
  const std::string scene = ctx.activeScene().name;
  std::filesystem::path file;
  std::string planned = scene;  // the scene a good plan names
  if (GameManager* gm = controller(); scene == "TimeMode" && gm && !timedPlanFolder_.empty()) {
    file = timedPlanFolder_ / ("TIMED" + std::to_string(TimerModeManager::TimerLevelNum) + ".plan");
    // The level checker proves a timed layout as a level scene of the layout's own number.
    planned = "LEVEL" + std::to_string(gm->currentLevel);
  } else {
    if (planFolder_.empty()) return;
    file = planFolder_ / (scene + ".plan");
  }
  throws_.clear();
  searchAfter_ = true;
  std::error_code ec;
  if (!std::filesystem::exists(file, ec)) return;
  std::string error;
  std::optional<LevelPlan> plan = LevelPlan::load(file, error);
  if (!plan) {
    ctx.log().warning("autoplay: " + error + "; searching instead");
    return;
  }
  if (plan->level != planned) {
    ctx.log().warning("autoplay: " + file.string() + " is the plan of " + plan->level + "; searching instead");
    return;
  }
  throws_ = std::move(plan->throws);
}

void Autoplay::beforeFrame(engine::Context& ctx) {
  if (planStep_ < plan_.size()) {
    queue(ctx, plan_[planStep_++]);
    return;
  }
  if (done(ctx)) return;
  // A player looks at a level for half a second before doing anything.
  if (engine::Object* gm = GameManager::Instant.get(); seen_.get() != gm) {
    seen_ = gm;
    seenAt_ = ctx.time().frameCount;
    if (seen_) enterLevel(ctx);
  }
  if (!seen_ || ctx.time().frameCount - seenAt_ < kLookFrames) return;
  // Level 1 opens with its tutorial: press Done like a player would, inside the frame.
  if (engine::Button::pressable(ctx, "doneSelected")) {
    engine::Button::queuePress(ctx, "doneSelected");
    return;
  }
  if (!readyBall()) {
    readyFrames_ = 0;
    return;
  }
  if (++readyFrames_ < kSettleFrames) return;
  readyFrames_ = 0;
  const bool planned = nextThrow_ < throws_.size();
  if (!planned && !searchAfter_) {
    outOfPlan_ = true;
    return;
  }
  Pull best = planned ? throws_[nextThrow_] : search(ctx);
  std::optional<std::vector<Step>> plan = planFor(ctx, best);
  if (!plan) return;
  if (planned) ++nextThrow_;
  plan_ = std::move(*plan);
  planStep_ = 0;
  ++stats_.throws;
  ctx.log().info("autoplay: throw " + std::to_string(stats_.throws) + (planned ? " by plan" : "") + " at " +
                 std::to_string(best.angle) + " degrees, pull " + std::to_string(best.distance));
  queue(ctx, plan_[planStep_++]);
}

}  // namespace app
