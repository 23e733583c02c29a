#pragma once
// Custom analytics events. Each event is a name and one named parameter (an int or a string).
// An event goes to the trace as {"ev":"analytics","name":…,"params":{…}} and, once a data folder
// is set, as one JSON line appended to analytics.jsonl there, which is what a collector would
// pick up.
//
// Analytics never stop a game step: a file that cannot be written is skipped with one warning
// (again only after a write has succeeded in between), and nothing here throws.
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "platform/engine/Context.h"

namespace analytics {

class Analytics : public engine::Service {
 public:
  using Value = std::variant<int, std::string>;

  explicit Analytics(engine::Context& ctx) : ctx_(ctx) {}

  // Events are written to `folder`/analytics.jsonl from now on (the folder is created when
  // missing); an empty path sends events to the trace only.
  void setDataFolder(const std::filesystem::path& folder);
  const std::filesystem::path& file() const { return file_; }

  void logEvent(const std::string& name, const std::string& paramName, int value);
  void logEvent(const std::string& name, const std::string& paramName, const std::string& value);
  void logEvent(const std::string& name, const std::string& paramName, const char* value) {
    logEvent(name, paramName, std::string(value));
  }

  static constexpr const char* fileName = "analytics.jsonl";

 private:
  void send(const std::string& name, const std::string& paramName, const Value& value);
  void append(const std::string& line);
  void warnOnce(const std::string& text);

  engine::Context& ctx_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool warned_ = false;
};

}  // namespace analytics
