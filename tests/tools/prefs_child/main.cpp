// Writes the preference store in a loop until it is killed, for the crash test in tests/prefs.
// Usage: prefs_child DIR. Prints "ready" once the store is open, then the counter value after
// every save that returned true, one per line, each with a single write so a kill never leaves
// half a number behind.
#include <unistd.h>

#include <cstdio>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"

namespace {

void say(const std::string& line) {
  std::string out = line + "\n";
  if (::write(STDOUT_FILENO, out.data(), out.size()) != static_cast<ssize_t>(out.size())) _exit(4);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: prefs_child DIR\n");
    return 2;
  }
  engine::Trace trace;
  engine::Log log(trace);
  engine::PrefStore store(trace, log, argv[1]);
  if (log.count(engine::Log::Level::Warning) > 0) return 3;
  say("ready");
  // Continue from what is on disk so every run moves the counter forward and the parent can
  // tell an old value from a lost one.
  for (int i = store.getInt("counter") + 1;; ++i) {
    store.setInt("counter", i);
    store.setString("note", "value-" + std::to_string(i));
    if (store.save()) say(std::to_string(i));
  }
}
