// The level file reader: any bytes give a level or one error line, never a crash or a hang. The
// name follows no LEVEL<n> rule, so every shipped level in the seed corpus is accepted as it is.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "scenes/LevelFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string error;
  std::optional<LevelFile> level = LevelFile::parse(text, "level.json", error);
  // Exactly one of the two, and the error is one readable line.
  if (level.has_value() == !error.empty()) std::abort();
  if (error.find('\n') != std::string::npos || error.size() > LevelFile::kMaxErrorChars + 3) std::abort();
  // An accepted level passes its own cross checks again (validate is what code-made levels use).
  if (level && !level->validate().empty()) std::abort();
  return 0;
}
