// A timed-mode layout goes through the same reader under its own name rule (TIMED<n>.json).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenes/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<LevelFile> level = LevelFile::parse(text, "TIMED5.json", error);
  if (level.has_value() == !error.empty()) std::abort();
  if (error.find('\n') != std::string::npos || error.size() > LevelFile::kMaxErrorChars + 3) std::abort();
  if (level && !level->validate().empty()) std::abort();
  return 0;
}
