// A writer killed at random moments never leaves a damaged or torn file behind, and never loses a
// save it reported as done. The writer is tests/tools/prefs_child; it prints each committed value.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"
#include "tests/prefs/PrefsTestSupport.h"

extern char** environ;

using namespace engine;
using namespace prefs_test;

namespace {

using Clock = std::chrono::steady_clock;

struct Child {
  pid_t pid = -1;
  int out = -1;  // read end of the child's stdout
};

Child spawnWriter(const std::string& program, const std::string& folder) {
  Child c;
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return c;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
  std::string arg0 = program, arg1 = folder;
  char* argv[] = {arg0.data(), arg1.data(), nullptr};
  if (posix_spawn(&c.pid, program.c_str(), &actions, nullptr, argv, environ) != 0) c.pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  ::close(fds[1]);
  c.out = fds[0];
  return c;
}

// Appends what the child wrote; stops at end of file, at `until` appearing, or after `timeoutMs`.
void readFrom(int fd, std::string& into, const char* until, int timeoutMs) {
  auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  char buf[4096];
  while (!(until && into.find(until) != std::string::npos)) {
    int left = static_cast<int>(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0) return;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, left) <= 0) continue;
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    into.append(buf, static_cast<size_t>(n));
  }
}

// The last complete number line, or `fallback` when the child committed nothing.
int lastCommitted(const std::string& out, int fallback) {
  int last = fallback;
  size_t start = 0;
  for (size_t nl; (nl = out.find('\n', start)) != std::string::npos; start = nl + 1) {
    std::string line = out.substr(start, nl - start);
    if (!line.empty() && line != "ready") last = std::stoi(line);
  }
  return last;
}

TEST(PrefsCrash, KilledWriterNeverDamagesOrLosesACommittedSave) {
  const std::string program = std::string(VANTRELO_TOOLS_DIR) + "/prefs_child";
  ASSERT_TRUE(fs::exists(program)) << program;
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());

  std::mt19937 rng(20240611);
  const auto stopAt = Clock::now() + std::chrono::seconds(20);
  int onDisk = 0;  // the counter as the previous check found it
  int runs = 0, runsThatCommitted = 0;
  for (; runs < 150 && Clock::now() < stopAt; ++runs) {
    SCOPED_TRACE("run " + std::to_string(runs));
    Child c = spawnWriter(program, dir.path().string());
    ASSERT_GT(c.pid, 0);
    std::string out;
    // Mostly kill while it saves; now and then during start-up and loading as well.
    if (rng() % 8 != 0) readFrom(c.out, out, "ready\n", 5000);
    // Delays from about a microsecond to about 8 ms, spread evenly on a log scale.
    int delayUs = static_cast<int>(std::exp2(std::uniform_real_distribution<double>(0, 13)(rng)));
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(c.pid, SIGKILL);
    int status = 0;
    ::waitpid(c.pid, &status, 0);
    readFrom(c.out, out, nullptr, 5000);
    ::close(c.out);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, exit status " << WEXITSTATUS(status);

    int committed = lastCommitted(out, onDisk);
    if (committed > onDisk) ++runsThatCommitted;

    Trace trace;
    Log log(trace);
    log.setEcho(false);
    trace.capture(true);
    PrefStore store(trace, log, dir.path());
    ASSERT_EQ(log.count(Log::Level::Warning), 0) << trace.linesOf("log").front().dump();
    ASSERT_TRUE(damagedCopies(dir.path()).empty());
    ASSERT_TRUE(tempFiles(dir.path()).empty()) << "a dead writer's temp file outlived the next load";
    int counter = store.getInt("counter");
    // One save may have landed after the last value the writer managed to print.
    ASSERT_TRUE(counter == committed || counter == committed + 1)
        << "counter " << counter << ", last committed " << committed << ", delay " << delayUs << " us";
    if (counter > 0) {
      ASSERT_EQ(store.getString("note"), "value-" + std::to_string(counter));
    }
    onDisk = counter;
  }
  RecordProperty("runs", runs);
  RecordProperty("counter", onDisk);
  EXPECT_GT(runsThatCommitted, 0) << "no run got as far as a save: the kills test nothing";
}

}  // namespace
