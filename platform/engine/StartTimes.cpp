/*
 * Appends time-stamped lines to a file named by the environment and keeps two running sums of time
 * spent in spans. The file is opened once, on first use; without it the calls return early. A
 * built scene's name waits until the next finished frame takes it.
 */
#include "platform/engine/StartTimes.h"

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <mutex>
#include <string>

namespace engine::StartTimes {

namespace {

long long now() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<long long>(ts.tv_sec) * 1000000000LL + ts.tv_nsec;
}

struct Sink {
  int fd = -1;
  Sink() {
    const char* path = std::getenv("VANTRELO_START_TIMES");
    if (path && *path) fd = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  }
};

const Sink& sink() {
  // The local static is initialised once even if several threads arrive together.
  static const Sink s;
  return s;
}

std::atomic<long long> sums[2];
thread_local int depth[2];

std::mutex pendingMutex;
std::string pendingScene;

}  // namespace

bool enabled() { return sink().fd >= 0; }

void mark(std::string_view stage, std::string_view name) {
  if (!enabled()) return;
  std::string line;
  line.append(stage).append(" ").append(name.empty() ? "-" : name).append(" ").append(std::to_string(now()));
  line.append(" art=").append(std::to_string(sums[0].load())).append(" fonts=").append(std::to_string(sums[1].load()));
  line.push_back('\n');
  // One write per line, so lines of two processes sharing the file never interleave.
  [[maybe_unused]] ssize_t n = ::write(sink().fd, line.data(), line.size());
}

void sceneLoading(std::string_view scene) { mark("load", scene); }

void sceneBuilt(std::string_view scene) {
  if (!enabled()) return;
  mark("built", scene);
  std::lock_guard lock(pendingMutex);
  pendingScene.assign(scene);
}

void finishedFrame() {
  if (!enabled()) return;
  std::string scene;
  {
    std::lock_guard lock(pendingMutex);
    if (pendingScene.empty()) return;
    // Swapping empties the pending name, so later frames write nothing; the write itself happens
    // after the lock is released.
    scene.swap(pendingScene);
  }
  mark("frame", scene);
}

Span::Span(Work work) : work_(work) {
  // Depth rises for nested spans too, because every destructor lowers it; only the outermost gets
  // a start time.
  if (!enabled() || depth[static_cast<int>(work)]++ > 0) return;
  start_ = now();
}

Span::~Span() {
  if (!enabled()) return;
  --depth[static_cast<int>(work_)];
  if (start_ >= 0) sums[static_cast<int>(work_)] += now() - start_;
}

}  // namespace engine::StartTimes
