// The preference store with many keys: what every exit pays (the end line lists every key, then
// the store writes prefs.json), what a start pays to read the file back, and what each throwaway
// copy of the autoplay bot pays to take the store along. Each should grow in step with the keys.
//
//   build/bench/prefs_bench --benchmark_counters_tabular=true
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"

namespace {

namespace fs = std::filesystem;

// A data folder of its own, removed at the end.
class Folder {
 public:
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "vantrelo-prefs-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

// A player's store grown to `keys` entries, ints and strings mixed, as the game names them.
void fill(engine::PrefStore& store, int keys) {
  char name[32];
  for (int i = 0; i < keys; ++i) {
    std::snprintf(name, sizeof name, "level%07d", i);
    if (i % 4 == 3)
      store.setString(name, "Y");
    else
      store.setInt(name, i % 3 + 1);
  }
}

struct Bench {
  engine::Trace trace;
  engine::Log log{trace};
  Folder folder;
  std::unique_ptr<engine::PrefStore> store;
  explicit Bench(int keys) {
    log.setEcho(false);
    store = std::make_unique<engine::PrefStore>(trace, log, folder.path());
    fill(*store, keys);
    store->save();
  }
};

// One switch flipped, then the atomic write of the whole file (as at the end of that frame).
void BM_SaveAfterOneChange(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  int flip = 0;
  for (auto _ : state) {
    b.store->setInt("SOUND", flip ^= 1);
    if (!b.store->save()) state.SkipWithError("save failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_SaveAfterOneChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// The run's end: the end line lists every saved key, and the store is written once more.
void BM_Exit(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  int flip = 0;
  for (auto _ : state) {
    b.store->setInt("SOUND", flip ^= 1);
    nlohmann::ordered_json listed = b.store->all();
    benchmark::DoNotOptimize(listed);
    if (!b.store->save()) state.SkipWithError("save failed");
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Exit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

// A start: prefs.json read back into a store.
void BM_Load(benchmark::State& state) {
  Bench b(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    engine::PrefStore again(b.trace, b.log, b.folder.path());
    benchmark::DoNotOptimize(again.getInt("SOUND"));
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_Load)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
