/*
 * Counts each line, echoes it if the level allows, then passes it to the trace and the listener.
 */
#include "platform/engine/Log.h"

#include <cstdio>

#include "platform/engine/Trace.h"

namespace engine {

void Log::write(Level level, std::string_view text) {
  static const char* names[] = {"info", "warning", "error"};
  int i = static_cast<int>(level);
  ++counts_[i];
  // The length is given explicitly because a string_view need not end in a null.
  if (echoOn_ && level >= echo_)
    std::fprintf(stderr, "vantrelo: %s: %.*s\n", names[i], static_cast<int>(text.size()), text.data());
  trace_.emit("log", {{"level", names[i]}, {"text", std::string(text)}});
  if (listener_) listener_(level, text);
}

}  // namespace engine
