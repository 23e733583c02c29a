// prefs.json as the game finds it at start: any bytes give a usable store (from defaults when the
// file cannot be used) that writes a file it can read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"

namespace fs = std::filesystem;

namespace {

fs::path folder() {
  // Memory-backed when the machine has it: every run writes and renames a file.
  static const fs::path dir = [] {
    fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    fs::path d = base / ("vantrelo-fuzz-prefs-" + std::to_string(::getpid()));
    fs::create_directories(d);
    return d;
  }();
  return dir;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const fs::path dir = folder();
  std::error_code ec;
  for (const auto& e : fs::directory_iterator(dir, ec)) fs::remove(e.path(), ec);
  {
    std::ofstream out(dir / "prefs.json", std::ios::binary);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  engine::Trace trace;
  engine::Log log{trace};
  log.setEcho(false);
  nlohmann::ordered_json first;
  {
    engine::PrefStore store(trace, log, dir);
    first = store.all();
    (void)store.getInt("Coins", 100);
    (void)store.getString("RATED");
    // A change forces a write, so the next start reads what this one wrote.
    store.setInt("fuzz", 1);
    if (!store.save()) std::abort();
  }
  engine::PrefStore again(trace, log, dir);
  nlohmann::ordered_json second = again.all();
  second.erase("fuzz");
  first.erase("fuzz");
  if (first != second) std::abort();  // what was read is what comes back
  return 0;
}
