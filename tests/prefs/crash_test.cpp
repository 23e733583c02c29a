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
#include <vector>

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

// ---- the game itself, killed while it plays ----

pid_t spawnGame(const std::vector<std::string>& args) {
  std::vector<std::string> all{VANTRELO_BINARY};
  all.insert(all.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (auto& a : all) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t pid = -1;
  if (posix_spawn(&pid, all[0].c_str(), &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

struct GameCrashCase {
  const char* name;
  const char* scene;
  bool autoplay;
  // Scripted input written before the runs; empty for none.
  std::string (*script)();
  // What a complete state of this path holds; the check sees the store as the next start loads it.
  void (*checkState)(const PrefStore& store);
};
void PrintTo(const GameCrashCase& c, std::ostream* os) { *os << c.name; }

// The sound switch of the main menu's drawer, flipped on every frame.
std::string flipEveryFrame() {
  std::string out;
  for (int frame = 30; frame < 3000; ++frame)
    out += "{\"frame\":" + std::to_string(frame) + ",\"click\":\"" + (frame % 2 ? "Sound" : "Mute") + "\"}\n";
  return out;
}

const GameCrashCase kGameCrashes[] = {
    // The bot wins level 3: stars and coins are written in the same frame, so one save holds both.
    {"Win", "LEVEL3", true, nullptr,
     [](const PrefStore& s) {
       int coins = s.getInt("Coins", 100), stars = s.getInt("level3");
       ASSERT_TRUE(stars >= 0 && stars <= 3) << stars;
       ASSERT_EQ(coins % 10, 0) << coins;
       if (stars > 0) {
         ASSERT_GT(coins, 100) << "the stars of a win were saved without its coins";
       }
     }},
    {"SoundSwitchFlippedEveryFrame", "MainMenu", false, flipEveryFrame,
     [](const PrefStore& s) {
       int sound = s.getInt("SOUND", 1);
       ASSERT_TRUE(sound == 0 || sound == 1) << sound;
     }},
};

struct KilledGame : ::testing::TestWithParam<GameCrashCase> {};

TEST_P(KilledGame, LeavesACompleteOldOrNewState) {
  const GameCrashCase& c = GetParam();
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  const fs::path data = dir.path() / "data";
  std::vector<std::string> args{"--headless", "--scene", c.scene, "--frames", "3000", "--data-dir", data.string()};
  if (c.autoplay) args.push_back("--autoplay");
  if (c.script) {
    writeFile(dir.path() / "input.jsonl", c.script());
    args.insert(args.end(), {"--input", (dir.path() / "input.jsonl").string()});
  }

  std::mt19937 rng(20241225);
  const auto stopAt = Clock::now() + std::chrono::seconds(30);
  int runs = 0, runsThatSaved = 0;
  for (; runs < 40 && Clock::now() < stopAt; ++runs) {
    SCOPED_TRACE("run " + std::to_string(runs));
    pid_t pid = spawnGame(args);
    ASSERT_GT(pid, 0);
    // Mostly wait for the game's first save, since start-up takes very different times in a
    // sanitizer build or on a busy machine; now and then kill it during start-up instead.
    if (rng() % 8 != 0) {
      const auto giveUp = Clock::now() + std::chrono::seconds(120);
      while (!fs::exists(data / "prefs.json") && Clock::now() < giveUp) ::usleep(1000);
    }
    // Then from a microsecond to about two seconds, evenly on a log scale: play and the win.
    int delayUs = static_cast<int>(std::exp2(std::uniform_real_distribution<double>(0, 21)(rng)));
    ::usleep(static_cast<useconds_t>(delayUs));
    ::kill(pid, SIGKILL);
    int status = 0;
    ::waitpid(pid, &status, 0);

    Trace trace;
    Log log(trace);
    log.setEcho(false);
    trace.capture(true);
    PrefStore store(trace, log, data);
    ASSERT_EQ(log.count(Log::Level::Warning), 0) << trace.linesOf("log").front().dump();
    ASSERT_TRUE(damagedCopies(data).empty());
    ASSERT_TRUE(tempFiles(data).empty()) << "a killed game's temp file outlived the next load";
    c.checkState(store);
    if (fs::exists(data / "prefs.json")) ++runsThatSaved;
  }
  RecordProperty("runs", runs);
  EXPECT_GT(runsThatSaved, 0) << "no run got as far as a save: the kills test nothing";
}

INSTANTIATE_TEST_SUITE_P(PrefsCrash, KilledGame, ::testing::ValuesIn(kGameCrashes),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
