// How fast the real game starts and how much memory it takes: the vantrelo executable is started
// as a child process again and again, and each run is timed from just before it is started to
// its first drawn frame (the stage times it writes to $VANTRELO_START_TIMES, see
// platform/engine/StartTimes.h), with its peak resident memory from wait4().
//
//   build/bench/start_bench                      all cases
//   build/bench/start_bench --benchmark_filter=Window
//
// Cases: the main menu, the first level, and the busiest shipped level (the one with the most
// bodies, found when the benchmark starts), each headless and in a window; and the menu and the
// busiest level played for five seconds in a window, for the peak memory once the music is made. The window uses SDL's
// dummy video driver (its software renderer draws every pixel as on a desktop, nobody sees it),
// or the real display when $DISPLAY is set. The reported time is process start to first frame;
// the counters (milliseconds, averaged over the runs) split it:
//   to_main      exec, dynamic linking and static set-up until the game's code runs
//   content      the level files and tables read and checked
//   setup        the rest of the set-up: saved data, services, the window and renderer
//   build        the first scene's objects created
//   frame        the first frame run and drawn (art painted for it, fonts opened, text rendered)
//   load_frame   the scene's load to its first frame (build + frame), the "level opens" time
//   art, fonts   time spent painting pictures and opening fonts, up to the first frame
//   peak_MiB     the largest resident size of the process over the whole run
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "core/Content.h"
#include "scenes/LevelFile.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long monotonicNs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

// One line of the stage file: "<stage> <name> <ns> art=<ns> fonts=<ns>".
struct Stage {
  std::string stage, name;
  long long at = 0, art = 0, fonts = 0;
};

std::vector<Stage> readStages(const fs::path& file) {
  std::vector<Stage> out;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    std::istringstream words(line);
    Stage s;
    std::string art, fonts;
    if (!(words >> s.stage >> s.name >> s.at >> art >> fonts)) continue;
    if (art.rfind("art=", 0) == 0) s.art = std::atoll(art.c_str() + 4);
    if (fonts.rfind("fonts=", 0) == 0) s.fonts = std::atoll(fonts.c_str() + 6);
    out.push_back(s);
  }
  return out;
}

const Stage* find(const std::vector<Stage>& stages, const std::string& stage) {
  for (const Stage& s : stages)
    if (s.stage == stage) return &s;
  return nullptr;
}

struct Run {
  bool ok = false;
  std::string why;
  double toMain = 0, content = 0, setup = 0, build = 0, frame = 0, firstFrame = 0, art = 0, fonts = 0;
  double peakMiB = 0;
};

// Starts the game once and reads what its start took.
Run startOnce(const std::vector<std::string>& args, const std::map<std::string, std::string>& env,
              const fs::path& work) {
  Run r;
  const fs::path stagesFile = work / "stages.txt";
  fs::remove(stagesFile);

  std::vector<std::string> vars;
  for (char** e = environ; *e; ++e) {
    std::string v(*e);
    std::string name = v.substr(0, v.find('='));
    if (!env.count(name) && name != "VANTRELO_START_TIMES") vars.push_back(v);
  }
  for (const auto& [k, v] : env) vars.push_back(k + "=" + v);
  vars.push_back("VANTRELO_START_TIMES=" + stagesFile.string());
  std::vector<char*> envp;
  for (auto& v : vars) envp.push_back(v.data());
  envp.push_back(nullptr);

  std::vector<std::string> all{VANTRELO_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  all.insert(all.end(), {"--data-dir", (work / "data").string()});
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);

  // The game's own lines (info, warnings) would flood the report.
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  const long long started = monotonicNs();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, all[0].c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) {
    r.why = "cannot start " + all[0];
    return r;
  }
  int status = 0;
  rusage usage{};
  if (wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    r.why = "the game did not end well (status " + std::to_string(status) + ")";
    return r;
  }
  r.peakMiB = static_cast<double>(usage.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB

  std::vector<Stage> stages = readStages(stagesFile);
  const Stage *main = find(stages, "main"), *content = find(stages, "content"), *load = find(stages, "load"),
              *built = find(stages, "built"), *frame = find(stages, "frame");
  if (!main || !content || !load || !built || !frame) {
    r.why = "the game wrote no complete stage times to " + stagesFile.string();
    return r;
  }
  auto ms = [](long long from, long long to) { return static_cast<double>(to - from) / 1e6; };
  r.toMain = ms(started, main->at);
  r.content = ms(main->at, content->at);
  r.setup = ms(content->at, load->at);
  r.build = ms(load->at, built->at);
  r.frame = ms(built->at, frame->at);
  r.firstFrame = ms(started, frame->at);
  r.art = static_cast<double>(frame->art) / 1e6;
  r.fonts = static_cast<double>(frame->fonts) / 1e6;
  r.ok = true;
  return r;
}

// The shipped level with the most bodies (balls included), by its scene name.
std::string busiestLevel() {
  std::string best = "LEVEL1";
  size_t most = 0;
  std::function<size_t(const std::vector<LevelObject>&)> bodies = [&](const std::vector<LevelObject>& objects) {
    size_t n = 0;
    for (const LevelObject& o : objects) n += (o.body ? 1 : 0) + bodies(o.children);
    return n;
  };
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(contentRoot() / "levels", ec)) {
    if (e.path().extension() != ".json") continue;
    std::string error;
    std::optional<LevelFile> level = LevelFile::load(e.path(), error);
    if (!level) continue;
    size_t n = level->balls.size() + bodies(level->objects);
    std::string name = e.path().stem().string();
    if (n > most || (n == most && name < best)) {
      most = n;
      best = name;
    }
  }
  return best;
}

enum class Output { Headless, Window };

// `length`: how long the game runs, e.g. {"--frames", "1"}; the time is always to the first frame,
// the peak memory over the whole run.
void BM_Start(benchmark::State& state, std::string scene, Output output, std::vector<std::string> length) {
  const fs::path work = fs::temp_directory_path() / ("vantrelo-start-bench-" + std::to_string(getpid()));
  fs::create_directories(work / "data");
  std::vector<std::string> args{"--scene", scene};
  args.insert(args.end(), length.begin(), length.end());
  std::map<std::string, std::string> env;
  if (output == Output::Headless) {
    args.insert(args.begin(), "--headless");
  } else {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) env["SDL_VIDEODRIVER"] = "dummy";
    env["SDL_AUDIODRIVER"] = "dummy";
  }
  // One run first, untimed: the disk cache holds the binary, the libraries and the content after it.
  if (Run warm = startOnce(args, env, work); !warm.ok) {
    state.SkipWithError(warm.why.c_str());
    fs::remove_all(work);
    return;
  }
  Run sum;
  double peak = 0;
  for (auto _ : state) {
    Run r = startOnce(args, env, work);
    if (!r.ok) {
      state.SkipWithError(r.why.c_str());
      break;
    }
    state.SetIterationTime(r.firstFrame / 1000.0);
    sum.toMain += r.toMain;
    sum.content += r.content;
    sum.setup += r.setup;
    sum.build += r.build;
    sum.frame += r.frame;
    sum.art += r.art;
    sum.fonts += r.fonts;
    sum.peakMiB += r.peakMiB;
    peak = std::max(peak, r.peakMiB);
  }
  fs::remove_all(work);
  using C = benchmark::Counter;
  state.counters["to_main"] = C(sum.toMain, C::kAvgIterations);
  state.counters["content"] = C(sum.content, C::kAvgIterations);
  state.counters["setup"] = C(sum.setup, C::kAvgIterations);
  state.counters["build"] = C(sum.build, C::kAvgIterations);
  state.counters["frame"] = C(sum.frame, C::kAvgIterations);
  state.counters["load_frame"] = C(sum.build + sum.frame, C::kAvgIterations);
  state.counters["art"] = C(sum.art, C::kAvgIterations);
  state.counters["fonts"] = C(sum.fonts, C::kAvgIterations);
  state.counters["peak_MiB"] = C(peak);
  state.SetLabel(scene);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string busiest = busiestLevel();
  for (Output o : {Output::Headless, Output::Window}) {
    const char* kind = o == Output::Headless ? "Headless" : "Window";
    for (const std::string& scene : {std::string("MainMenu"), std::string("LEVEL1"), busiest}) {
      std::string name = std::string("BM_Start/") + kind + "/" + (scene == busiest ? "Busiest" : scene);
      benchmark::RegisterBenchmark(name.c_str(), BM_Start, scene, o, std::vector<std::string>{"--frames", "1"})
          ->UseManualTime()
          ->Iterations(10)
          ->Unit(benchmark::kMillisecond);
    }
  }
  // The memory of a few seconds at a window: the music arrives from its worker meanwhile.
  for (const std::string& scene : {std::string("MainMenu"), busiest}) {
    std::string name = "BM_Play5s/Window/" + (scene == busiest ? std::string("Busiest") : scene);
    benchmark::RegisterBenchmark(name.c_str(), BM_Start, scene, Output::Window,
                                 std::vector<std::string>{"--seconds", "5"})
        ->UseManualTime()
        ->Iterations(2)
        ->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
