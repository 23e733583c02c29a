// The time table (content/LevelSecond.json): any bytes give the table or one error, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "progress/MyGameManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    std::vector<int> table = MyGameManager::parseLevelSecond(text, "LevelSecond.json");
    if (table.size() != static_cast<size_t>(MyGameManager::kLevelSecondCount)) std::abort();
  } catch (const std::runtime_error& e) {
    if (std::string(e.what()).find('\n') != std::string::npos) std::abort();
  }
  return 0;
}
