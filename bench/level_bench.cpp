// Headless speed of a real level scene as a multiple of real time: LEVEL12 from its file, its
// first twenty seconds (the ball comes to the slingshot, the clock runs, the interface updates),
// again and again. The busy physics of a throw is measured by frame_bench.
//
//   build/bench/level_bench
#include <benchmark/benchmark.h>

#include <memory>

#include "audio/AudioManager.h"
#include "core/Content.h"
#include "core/ProcessState.h"
#include "core/Global.h"
#include "platform/engine/Context.h"
#include "progress/MyGameManager.h"
#include "scenes/LevelScene.h"

namespace {

std::unique_ptr<engine::Context> openLevel() {
  resetProcessState();
  auto ctx = std::make_unique<engine::Context>();
  ctx->log().setEcho(false);
  LevelScene::registerAll(*ctx, contentRoot() / "levels");
  ctx->loadSceneNow("LEVEL12");
  return ctx;
}

void BM_LevelFrame(benchmark::State& state) {
  auto ctx = openLevel();
  long long frames = 0;
  for (auto _ : state) {
    ctx->runFrame(1.0f / 60);
    if (++frames % 1200 == 0) {  // a fresh level every 20 game seconds keeps it busy
      state.PauseTiming();
      ctx = openLevel();
      state.ResumeTiming();
    }
  }
  state.counters["xRealTime"] = benchmark::Counter(static_cast<double>(frames) / 60.0, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
