// Scripted input: any bytes are a script or one error naming the line, and an accepted script's
// points are ordinary numbers.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

#include "app/InputScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  std::string error;
  std::optional<app::InputScript> script = app::InputScript::parse(in, "in.jsonl", error);
  if (script.has_value() == !error.empty()) std::abort();
  if (!script) {
    if (error.rfind("in.jsonl:", 0) != 0) std::abort();
    return 0;
  }
  for (const app::ScriptLine& l : script->lines()) {
    if (!std::isfinite(l.point.x) || !std::isfinite(l.point.y)) std::abort();
    for (const auto& t : l.touches)
      if (!std::isfinite(t.x) || !std::isfinite(t.y)) std::abort();
  }
  // Every line comes due exactly once.
  size_t due = script->due(1LL << 62, 1e300).size();
  if (due != script->lines().size() || !script->finished()) std::abort();
  return 0;
}
