#pragma once
// The observable trace: JSON lines of what a player, a store or a server would see.
// Every line starts with "frame", "t" (scaled game time) and "ev"; the rest depends on the event
// (scene, active, text, sound, analytics, ad, pref, log, timescale, end). The form is a public
// interface used by tests and tools.
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

struct Time;

class Trace {
 public:
  using Fields = nlohmann::ordered_json;

  void attach(const Time* time) { time_ = time; }
  // Writes to a file; false (with a reason) when it cannot be created.
  bool open(const std::string& path, std::string* error);
  // Keeps lines in memory as well, for tests.
  void capture(bool on) { capture_ = on; }
  bool enabled() const { return file_.is_open() || capture_; }

  // `fields` is an object; frame, t and ev are put in front of it.
  void emit(std::string_view ev, const Fields& fields = Fields::object());
  void flush();
  void close();

  const std::vector<Fields>& lines() const { return lines_; }
  std::vector<Fields> linesOf(std::string_view ev) const;
  void clearCaptured() { lines_.clear(); }

 private:
  const Time* time_ = nullptr;
  std::ofstream file_;
  bool capture_ = false;
  std::vector<Fields> lines_;
};

}  // namespace engine
