#pragma once
// Developer log lines (info, warning, error): to stderr and to the trace.
#include <functional>
#include <string>
#include <string_view>

namespace engine {

class Trace;

class Log {
 public:
  enum class Level { Info, Warning, Error };
  explicit Log(Trace& trace) : trace_(trace) {}

  void info(std::string_view text) { write(Level::Info, text); }
  void warning(std::string_view text) { write(Level::Warning, text); }
  void error(std::string_view text) { write(Level::Error, text); }
  void write(Level level, std::string_view text);

  // Lines below this level are not echoed to stderr (they still reach the trace).
  void setEchoLevel(Level l) { echo_ = l; }
  void setEcho(bool on) { echoOn_ = on; }
  int count(Level l) const { return counts_[static_cast<int>(l)]; }
  // Told of every line written while set (a recording keeps what its input source said).
  void setListener(std::function<void(Level, std::string_view)> listener) { listener_ = std::move(listener); }

 private:
  Trace& trace_;
  Level echo_ = Level::Info;
  bool echoOn_ = true;
  int counts_[3] = {0, 0, 0};
  std::function<void(Level, std::string_view)> listener_;
};

}  // namespace engine
