#pragma once
// Plays candidates in throwaway copies of this very process: each job runs in a forked child,
// which hands back one plain value through a pipe and exits. The bot and the level checker both
// try many throws from one moment of a running game this way; a copy can do anything to its
// game, since the parent never sees it.
#include <sys/wait.h>
#include <unistd.h>

#include <cstddef>
#include <type_traits>
#include <vector>

namespace app {

// Runs job(i) for i in 0..count-1, each in its own forked child, at most `most` at a time, and
// returns the results by index. `prepare(i)` runs in the parent just before the fork of job i
// (what it sets up is what the child sees) and stops the loop by returning false. A job that
// was not run, or whose child died before writing its value, yields `failed`.
template <class T, class Prepare, class Job>
std::vector<T> runInForks(size_t count, size_t most, const T& failed, Prepare prepare, Job job) {
  static_assert(std::is_trivially_copyable_v<T>, "results cross a pipe as bytes");
  std::vector<T> results(count, failed);
  struct Child {
    pid_t pid;
    int fd;
    size_t index;
  };
  std::vector<Child> running;
  auto reap = [&](const Child& c) {
    T value;
    if (read(c.fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value)) results[c.index] = value;
    close(c.fd);
    int status = 0;
    waitpid(c.pid, &status, 0);
  };
  for (size_t i = 0; i < count; ++i) {
    if (!prepare(i)) break;
    if (running.size() >= most) {
      reap(running.front());
      running.erase(running.begin());
    }
    int fds[2];
    if (pipe(fds) != 0) break;
    pid_t pid = fork();
    if (pid == 0) {
      close(fds[0]);
      const T value = job(i);
      ssize_t written = write(fds[1], &value, sizeof value);
      _exit(written == static_cast<ssize_t>(sizeof value) ? 0 : 1);
    }
    close(fds[1]);
    if (pid < 0) {
      close(fds[0]);
      break;
    }
    running.push_back({pid, fds[0], i});
  }
  for (const Child& c : running) reap(c);
  return results;
}

}  // namespace app
