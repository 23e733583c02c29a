#include "tools/LevelChecker.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <sstream>

#include <box2d/box2d.h>
#include <nlohmann/json.hpp>

#include "app/Backends.h"
#include "app/ForkPool.h"
#include "core/Global.h"
#include "core/Levels.h"
#include "gameplay/GameManager.h"
#include "gameplay/swingscript.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Rigidbody.h"
#include "scenes/LevelScene.h"

namespace tools {

namespace {

constexpr float kFrame = 1.0f / 60;
// A trial ends at its verdict; this only stops a level that never gives one.
constexpr long long kMaxFrames = 60LL * 240;
// Untouched, a layout must stand still this long, and not be won in the longer quiet run.
constexpr long long kStillFrames = 60 * 3;
constexpr long long kQuietFrames = 60 * 12;
// Settling stacks creep by millimetres; a piece that really moves goes further than this.
constexpr float kMovedMetres = 0.2f;
constexpr float kTurnedDegrees = 12;

// The first throw is tried on a coarse grid first, and on the bot's full grid only when the
// coarse one finds no win: most layouts fall to one throw, and this keeps them quick.
std::vector<Pull> coarseGrid() {
  std::vector<Pull> out;
  for (float angle = -10; angle <= 70.1f; angle += 5)
    for (float d : {1.05f, 1.25f, 1.45f, 1.5f}) out.push_back({angle, d});
  return out;
}

std::vector<Pull> laterGrid() {
  std::vector<Pull> out;
  for (float angle = -10; angle <= 70.1f; angle += 5)
    for (float d : {1.15f, 1.35f, 1.5f}) out.push_back({angle, d});
  return out;
}

double since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

bool shown(const engine::Ref<engine::GameObject>& o) { return o && o->activeInHierarchy(); }

std::string seedList(const std::vector<unsigned>& seeds) {
  std::string s;
  for (unsigned v : seeds) s += (s.empty() ? "" : ", ") + std::to_string(v);
  return s;
}

}  // namespace

LevelChecker::LevelChecker(Settings settings) : settings_(std::move(settings)) {
  if (settings_.seeds.empty()) settings_.seeds = {1};
  if (settings_.firstCandidates.empty()) {
    settings_.firstCandidates = coarseGrid();
    for (const Pull& p : app::Autoplay::candidates())
      if (std::find(settings_.firstCandidates.begin(), settings_.firstCandidates.end(), p) ==
          settings_.firstCandidates.end())
        settings_.finerFirstCandidates.push_back(p);
  }
  if (settings_.laterCandidates.empty()) settings_.laterCandidates = laterGrid();
  settings_.beam = std::max<size_t>(settings_.beam, 1);
}

int LevelChecker::jobs() const {
  if (settings_.jobs > 0) return settings_.jobs;
  return static_cast<int>(std::max(1L, sysconf(_SC_NPROCESSORS_ONLN)));
}

std::vector<Pull> LevelChecker::neighbours(const Pull& p) {
  std::vector<Pull> out;
  for (float da : {-1.0f, -0.5f, 0.0f, 0.5f, 1.0f})
    for (float dp : {0.97f, 1.0f, 1.03f}) out.push_back({p.angle + da, p.distance * dp});
  return out;
}

// Runs in a forked process: builds the level as the game does, up to its first frame. The
// process ends without taking the world down, so it is never freed.
engine::Context* LevelChecker::buildHere(const LevelFile& level, unsigned seed) {
  auto* ctx = new engine::Context;
  ctx->log().setEcho(false);
  ctx->random().seed(seed);
  ctx->setPrefs(std::make_unique<engine::PrefStore>(ctx->trace(), ctx->log()));
  std::string error;
  if (!app::Backends::create(*ctx, true, error).release()) return nullptr;
  const std::string scene = Levels::sceneName(level.currentLevel);
  auto shared = std::make_shared<LevelFile>(level);
  ctx->registerScene(scene, [shared](engine::Context& c) { LevelScene::build(c, *shared); });
  if (!ctx->loadSceneNow(scene)) return nullptr;
  return ctx;
}

// The pictures a level needs are drawn once per process and cached; drawing them here, before any
// stem is forked, spares every stem that work. The statics this scene leaves behind are what any
// level scene finds after the one before it, as when a player goes on to the next level.
void LevelChecker::warmUp(const LevelFile& level) {
  engine::Context ctx;
  ctx.log().setEcho(false);
  ctx.setPrefs(std::make_unique<engine::PrefStore>(ctx.trace(), ctx.log()));
  std::string error;
  std::unique_ptr<app::Backends> backends = app::Backends::create(ctx, true, error);
  if (!backends) return;
  auto shared = std::make_shared<LevelFile>(level);
  const std::string scene = Levels::sceneName(level.currentLevel);
  ctx.registerScene(scene, [shared](engine::Context& c) { LevelScene::build(c, *shared); });
  if (ctx.loadSceneNow(scene)) ctx.runFrame(kFrame);
}

namespace {

// A piece standing on a kinematic body (a lift, a carrier) is moved by it, not by itself.
bool ridesAMover(engine::Rigidbody* body) {
  if (!body || !body->body()) return false;
  for (b2ContactEdge* e = body->body()->GetContactList(); e; e = e->next)
    if (e->contact->IsTouching() && e->other->GetType() == b2_kinematicBody) return true;
  return false;
}

}  // namespace

// Runs in a forked trial, on a freshly built level: plays it to its verdict.
LevelChecker::Outcome LevelChecker::playHere(engine::Context* ctx, const LevelFile& level,
                                             const std::vector<Pull>& throws, Mode mode) {
  Outcome out;
  if (!ctx) return out;
  app::Autoplay bot;
  bot.followPlan(throws, false);
  struct Pose {
    engine::Ref<engine::GameObject> piece;
    engine::Vec2 at;
    float angle;
  };
  std::vector<Pose> poses;
  std::set<const engine::GameObject*> posed;
  for (long long frame = 0; frame < kMaxFrames; ++frame) {
    if (mode == Mode::Play) bot.beforeFrame(*ctx);
    ctx->runFrame(kFrame);
    GameManager* gm = GameManager::Instant.get();
    if (!gm) continue;
    out.balls = static_cast<int>(gm->birds.size());
    out.bottlesDown = Global::count;
    out.throws = bot.stats().throws;
    if (shown(gm->gameOverPanel)) {
      out.won = true;
      out.stars = ctx->prefs().getInt(Levels::starKey(level.currentLevel), 0);
      break;
    }
    if (shown(gm->gameFailed)) {
      out.lost = true;
      break;
    }
    if (mode == Mode::Play && bot.outOfPlan()) break;
    if (mode == Mode::Quiet) {
      // Pieces the ball could knock over: every dynamic body of the level but the balls, from
      // the frame it first shows.
      if (frame <= kStillFrames)
        for (engine::Rigidbody* body : ctx->findObjectsOfType<engine::Rigidbody>()) {
          engine::GameObject& go = body->gameObject();
          // A pendulum is meant to swing from the first frame; what it strikes is still watched.
          if (body->bodyType() != engine::BodyType::Dynamic || go.tag() == "Bird" || go.getComponent<swingscript>() ||
              !posed.insert(&go).second)
            continue;
          poses.push_back(
              {engine::Ref<engine::GameObject>(&go), go.transform().position().xy(), go.transform().rotation()});
        }
      if (frame <= kStillFrames && !out.piecesMoved)
        for (const Pose& p : poses) {
          engine::GameObject* go = p.piece.get();
          bool gone = !go;
          if (go && ridesAMover(go->getComponent<engine::Rigidbody>())) continue;
          float turn = go ? std::fabs(std::remainder(go->transform().rotation() - p.angle, 360.0f)) : 0;
          bool moved =
              go && ((go->transform().position().xy() - p.at).length() > kMovedMetres || turn > kTurnedDegrees);
          if (gone || moved) {
            out.piecesMoved = true;
            out.movedMetres = go ? (go->transform().position().xy() - p.at).length() : 0;
            out.turnedDegrees = turn;
            out.movedAt = static_cast<float>(frame) * kFrame;
            std::string name = go ? go->name() : "a piece";
            std::strncpy(out.movedPiece, name.c_str(), sizeof out.movedPiece - 1);
            break;
          }
        }
      if (frame >= kQuietFrames) break;
    }
  }
  out.ok = true;
  return out;
}

std::vector<LevelChecker::Outcome> LevelChecker::trials(const LevelFile& level, unsigned seed,
                                                        const std::vector<std::vector<Pull>>& plans, Mode mode) {
  return batches(level, {Batch{seed, plans, mode}}).front();
}

// Building a level costs more than playing a throw: for each batch one forked stem builds the
// level once, and each trial is a fork of its stem. Batches run at the same time and share the
// jobs by their number of trials; each stem sends its outcomes back in order.
std::vector<std::vector<LevelChecker::Outcome>> LevelChecker::batches(const LevelFile& level,
                                                                      const std::vector<Batch>& list) {
  std::vector<std::vector<Outcome>> results;
  size_t total = 0;
  for (const Batch& b : list) {
    results.emplace_back(b.plans.size());
    total += b.plans.size();
  }
  trialCount_ += static_cast<int>(total);
  struct Stem {
    pid_t pid = -1;
    int fd = -1;
  };
  std::vector<Stem> stems(list.size());
  std::fflush(nullptr);
  for (size_t k = 0; k < list.size(); ++k) {
    const Batch& batch = list[k];
    if (batch.plans.empty()) continue;
    const size_t share =
        std::max<size_t>(1, static_cast<size_t>(jobs()) * batch.plans.size() / std::max<size_t>(total, 1));
    int stemPipe[2];
    if (pipe(stemPipe) != 0) continue;
    pid_t stem = fork();
    if (stem < 0) {
      close(stemPipe[0]);
      close(stemPipe[1]);
      continue;
    }
    if (stem == 0) {
      close(stemPipe[0]);
      for (size_t j = 0; j < k; ++j)
        if (stems[j].fd >= 0) close(stems[j].fd);
      runStem(level, batch, share, stemPipe[1]);
      _exit(0);
    }
    close(stemPipe[1]);
    stems[k] = {stem, stemPipe[0]};
  }
  for (size_t k = 0; k < list.size(); ++k) {
    if (stems[k].pid < 0) continue;
    char* bytes = reinterpret_cast<char*>(results[k].data());
    size_t left = results[k].size() * sizeof(Outcome);
    while (left > 0) {
      ssize_t n = read(stems[k].fd, bytes, left);
      if (n <= 0) break;
      bytes += n;
      left -= static_cast<size_t>(n);
    }
    close(stems[k].fd);
    int status = 0;
    waitpid(stems[k].pid, &status, 0);
    if (left > 0) std::fill(results[k].begin(), results[k].end(), Outcome{});
  }
  return results;
}

// Runs in a stem: builds the level, plays each plan in a fork of itself, writes the outcomes.
void LevelChecker::runStem(const LevelFile& level, const Batch& batch, size_t most, int out) {
  engine::Context* ctx = buildHere(level, batch.seed);
  const std::vector<Outcome> outs = app::runInForks<Outcome>(
      batch.plans.size(), most, Outcome{}, [&](size_t) { return ctx != nullptr; },
      [&](size_t i) { return playHere(ctx, level, batch.plans[i], batch.mode); });
  const char* bytes = reinterpret_cast<const char*>(outs.data());
  size_t left = outs.size() * sizeof(Outcome);
  while (left > 0) {
    ssize_t n = write(out, bytes, left);
    if (n <= 0) return;
    bytes += n;
    left -= static_cast<size_t>(n);
  }
}

LevelChecker::Outcome LevelChecker::replay(const LevelFile& level, const std::vector<Pull>& throws, unsigned seed) {
  return trials(level, seed, {throws}, Mode::Play).front();
}

LevelChecker::Report LevelChecker::check(const std::filesystem::path& layout) {
  std::string error;
  std::optional<LevelFile> level = LevelFile::load(layout, error);
  if (!level) {
    Report r;
    r.file = layout.string();
    r.rejections.push_back("not a usable layout: " + error);
    return r;
  }
  return check(*level, layout);
}

LevelChecker::Report LevelChecker::check(const LevelFile& level, const std::filesystem::path& file) {
  const auto t0 = std::chrono::steady_clock::now();
  trialCount_ = 0;
  Report r;
  r.file = file.string();
  r.level = level.currentLevel;
  r.scene = Levels::sceneName(level.currentLevel);
  const unsigned seed = settings_.seeds.front();
  warmUp(level);

  // A level of the id table leads on to its next level, which must be there to be played.
  if (Levels::isLevel(level.currentLevel) && file.stem() == r.scene) {
    if (std::optional<int> next = Levels::nextLevel(level.currentLevel)) {
      std::error_code ec;
      const std::string name = Levels::sceneName(*next);
      if (!std::filesystem::exists(file.parent_path() / (name + ".json"), ec))
        r.rejections.push_back("its next level " + name + " does not exist (no " + name + ".json beside it)");
    }
  }

  // Left alone, a layout must neither move nor win. That trial runs beside the first depth.
  std::vector<std::vector<Pull>> firstPlans;
  for (const Pull& c : settings_.firstCandidates) firstPlans.push_back({c});
  std::vector<std::vector<Outcome>> opening = batches(
      level, {Batch{seed, std::vector<std::vector<Pull>>(1), Mode::Quiet}, Batch{seed, firstPlans, Mode::Play}});
  Outcome quiet = opening[0].front();
  r.balls = quiet.balls;
  if (!quiet.ok) {
    r.rejections.push_back("the level could not be played");
    r.seconds = since(t0);
    return r;
  }
  if (quiet.won) r.rejections.push_back("it is won without a throw");
  if (quiet.piecesMoved) {
    char how[96];
    std::snprintf(how, sizeof how, " (%.2f m, %.0f degrees by %.1f s)", quiet.movedMetres, quiet.turnedDegrees,
                  quiet.movedAt);
    r.rejections.push_back(std::string("its pieces move by themselves: ") + quiet.movedPiece +
                           " moves in the first seconds without a throw" + how);
  }

  // Depth by depth: every candidate after each of the most promising shorter plans.
  std::vector<std::vector<Pull>> frontier(1);  // the empty plan
  std::vector<std::vector<Pull>> wins;
  std::vector<Outcome> winOutcomes;
  bool outOfTime = false;
  for (int depth = 1; depth <= std::max(r.balls, 1) && wins.empty(); ++depth) {
    if (depth > 1 && since(t0) > settings_.budgetSeconds) {
      outOfTime = true;
      break;
    }
    const std::vector<Pull>& grid = depth == 1 ? settings_.firstCandidates : settings_.laterCandidates;
    std::vector<std::vector<Pull>> plans;
    for (const auto& prefix : frontier)
      for (const Pull& c : grid) {
        plans.push_back(prefix);
        plans.back().push_back(c);
      }
    std::vector<Outcome> outs = depth == 1 ? opening[1] : trials(level, seed, plans, Mode::Play);
    if (depth == 1 && !settings_.finerFirstCandidates.empty() &&
        std::none_of(outs.begin(), outs.end(), [](const Outcome& o) { return o.won; })) {
      std::vector<std::vector<Pull>> finer;
      for (const Pull& c : settings_.finerFirstCandidates) finer.push_back({c});
      std::vector<Outcome> more = trials(level, seed, finer, Mode::Play);
      plans.insert(plans.end(), finer.begin(), finer.end());
      outs.insert(outs.end(), more.begin(), more.end());
    }
    for (size_t i = 0; i < plans.size(); ++i)
      if (outs[i].won) {
        wins.push_back(plans[i]);
        winOutcomes.push_back(outs[i]);
      }
    if (!wins.empty()) break;
    // The next depth starts from the plans that did the most, spread over different aims so
    // that a throw which merely clears the way is kept beside one that knocks down a bottle.
    std::vector<size_t> order;
    for (size_t i = 0; i < plans.size(); ++i)
      if (outs[i].ok && !outs[i].lost && outs[i].throws == depth) order.push_back(i);
    std::stable_sort(order.begin(), order.end(),
                     [&](size_t a, size_t b) { return outs[a].bottlesDown > outs[b].bottlesDown; });
    frontier.clear();
    for (size_t i : order) {
      bool near = false;
      for (const auto& kept : frontier)
        if (std::equal(kept.begin(), kept.end() - 1, plans[i].begin()) &&
            std::fabs(kept.back().angle - plans[i].back().angle) < 7.5f)
          near = true;
      if (!near) frontier.push_back(plans[i]);
      if (frontier.size() >= settings_.beam) break;
    }
    if (frontier.empty()) break;
  }

  if (wins.empty()) {
    r.rejections.push_back(outOfTime
                               ? "no winning plan found within the search budget of " +
                                     std::to_string(static_cast<int>(settings_.budgetSeconds)) + " s"
                               : "it cannot be won: no plan of up to " + std::to_string(r.balls) + " throws wins it");
    r.seconds = since(t0);
    r.trials = trialCount_;
    return r;
  }

  // The luck index of a few wins, spread over their first aims: the share of nearby aims
  // (the rest of the plan unchanged) that still win.
  std::vector<size_t> picked;
  for (size_t i = 0; i < wins.size() && picked.size() < 3; ++i) {
    bool near = false;
    for (size_t k : picked)
      if (std::fabs(wins[k].front().angle - wins[i].front().angle) < 4 &&
          std::fabs(wins[k].front().distance - wins[i].front().distance) < 0.12f)
        near = true;
    if (!near) picked.push_back(i);
  }
  std::vector<std::vector<Pull>> luckPlans;
  const size_t perAim = neighbours(Pull{0, 1}).size();
  for (size_t k : picked)
    for (const Pull& n : neighbours(wins[k].front())) {
      luckPlans.push_back(wins[k]);
      luckPlans.back().front() = n;
    }
  std::vector<Outcome> luckOuts = trials(level, seed, luckPlans, Mode::Play);
  std::vector<double> luck(picked.size());
  for (size_t j = 0; j < picked.size(); ++j) {
    int won = 0;
    for (size_t n = 0; n < perAim; ++n) won += luckOuts[j * perAim + n].won ? 1 : 0;
    luck[j] = static_cast<double>(won) / static_cast<double>(perAim);
  }
  std::vector<size_t> byLuck(picked.size());
  for (size_t j = 0; j < byLuck.size(); ++j) byLuck[j] = j;
  std::stable_sort(byLuck.begin(), byLuck.end(), [&](size_t a, size_t b) {
    const Outcome &oa = winOutcomes[picked[a]], &ob = winOutcomes[picked[b]];
    if (oa.stars != ob.stars) return oa.stars > ob.stars;
    return luck[a] > luck[b];
  });

  // Proven only when the plan wins under every seed checked.
  std::vector<unsigned> others(settings_.seeds.begin() + 1, settings_.seeds.end());
  std::vector<unsigned> failedSeeds;
  bool proven = false;
  for (size_t j : byLuck) {
    const std::vector<Pull>& plan = wins[picked[j]];
    failedSeeds.clear();
    std::vector<Batch> proofs;
    for (unsigned s : others) proofs.push_back({s, {plan}, Mode::Play});
    std::vector<std::vector<Outcome>> proved = batches(level, proofs);
    for (size_t k = 0; k < others.size(); ++k)
      if (!proved[k].front().won) failedSeeds.push_back(others[k]);
    if (r.plan.empty() || failedSeeds.empty()) {
      r.plan = plan;
      r.fewestBalls = static_cast<int>(plan.size());
      r.threeStars = winOutcomes[picked[j]].stars == 3;
      r.luckIndex = luck[j];
    }
    if (failedSeeds.empty()) {
      proven = true;
      break;
    }
  }
  r.winnable = proven;
  if (!proven) r.rejections.push_back("its winning plan depends on luck: it fails under seed " + seedList(failedSeeds));
  r.seconds = since(t0);
  r.trials = trialCount_;
  return r;
}

std::string toJson(const LevelChecker::Report& r) {
  nlohmann::json j;
  j["file"] = r.file;
  j["scene"] = r.scene;
  j["level"] = r.level;
  j["balls"] = r.balls;
  j["winnable"] = r.winnable;
  j["fewestBalls"] = r.fewestBalls;
  j["threeStars"] = r.threeStars;
  j["luckIndex"] = r.luckIndex;
  j["seconds"] = r.seconds;
  j["trials"] = r.trials;
  j["plan"] = nlohmann::json::array();
  for (const Pull& p : r.plan) j["plan"].push_back({p.angle, p.distance});
  j["rejections"] = r.rejections;
  return j.dump();
}

LevelChecker::Report reportFromJson(const std::string& line) {
  LevelChecker::Report r;
  nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
  if (!j.is_object()) return r;
  r.file = j.value("file", "");
  r.scene = j.value("scene", "");
  r.level = j.value("level", 0);
  r.balls = j.value("balls", 0);
  r.winnable = j.value("winnable", false);
  r.fewestBalls = j.value("fewestBalls", 0);
  r.threeStars = j.value("threeStars", false);
  r.luckIndex = j.value("luckIndex", 0.0);
  r.seconds = j.value("seconds", 0.0);
  r.trials = j.value("trials", 0);
  if (j.contains("plan") && j["plan"].is_array())
    for (const auto& p : j["plan"]) r.plan.push_back({p.at(0).get<float>(), p.at(1).get<float>()});
  if (j.contains("rejections") && j["rejections"].is_array())
    for (const auto& w : j["rejections"]) r.rejections.push_back(w.get<std::string>());
  return r;
}

std::string describe(const LevelChecker::Report& r) {
  char buf[256];
  std::snprintf(buf, sizeof buf, "%-9s %s  balls %d, fewest %d, 3 stars %s, luck %.2f, %.1f s, %d trials",
                r.scene.empty() ? "?" : r.scene.c_str(), r.accepted() ? "proven  " : "REJECTED", r.balls, r.fewestBalls,
                r.threeStars ? "yes" : "no", r.luckIndex, r.seconds, r.trials);
  std::string line = buf;
  for (const std::string& why : r.rejections) line += "\n    " + r.file + ": " + why;
  return line;
}

std::string worldTable(const std::vector<LevelChecker::Report>& reports) {
  std::map<Levels::World, std::vector<const LevelChecker::Report*>> byWorld;
  for (const auto& r : reports) byWorld[Levels::worldOf(r.level)].push_back(&r);
  const auto& order = Levels::playOrder();
  auto rank = [&](int id) { return std::find(order.begin(), order.end(), id) - order.begin(); };
  std::ostringstream out;
  out << "# Level check\n\nWritten by `scripts/check-levels`; do not edit by hand. Balls: the balls a level gives;\n"
         "fewest: the fewest balls of the plan found; luck: the share of aims near the plan's first throw\n"
         "(within 1 degree and 3 % of the pull) that still win (1.00: forgiving, near 0: a lucky shot).\n";
  const std::pair<Levels::World, const char*> worlds[] = {{Levels::World::Nature, "Nature"},
                                                          {Levels::World::Desert, "Desert"},
                                                          {Levels::World::Snow, "Snow"},
                                                          {Levels::World::None, "Timed mode (level 1000 + the layout's index)"}};
  for (const auto& [world, title] : worlds) {
    auto it = byWorld.find(world);
    if (it == byWorld.end()) continue;
    std::vector<const LevelChecker::Report*> rows = it->second;
    std::stable_sort(rows.begin(), rows.end(), [&](auto* a, auto* b) {
      return std::pair(rank(a->level), a->level) < std::pair(rank(b->level), b->level);
    });
    out << "\n## " << title << "\n\n| Level | Scene | Balls | Fewest | 3 stars | Luck | Verdict |\n"
        << "|---:|---|---:|---:|:---:|---:|---|\n";
    std::string curve;
    for (const auto* r : rows) {
      char luck[16];
      std::snprintf(luck, sizeof luck, "%.2f", r->luckIndex);
      out << "| " << Levels::numberInWorld(r->level) << " | " << r->scene << " | " << r->balls << " | "
          << (r->fewestBalls ? std::to_string(r->fewestBalls) : "-") << " | " << (r->threeStars ? "yes" : "no") << " | "
          << (r->fewestBalls ? luck : "-") << " | "
          << (r->accepted() ? std::string("proven") : "rejected: " + r->rejections.front()) << " |\n";
      curve += r->fewestBalls ? std::to_string(r->fewestBalls) : "x";
    }
    out << "\nFewest balls in play order: " << curve << "\n";
  }
  return out.str();
}

}  // namespace tools
