#include "platform/analytics/Analytics.h"

#include <exception>
#include <system_error>

#include <nlohmann/json.hpp>

namespace analytics {

void Analytics::setDataFolder(const std::filesystem::path& folder) {
  out_.close();
  warned_ = false;
  if (folder.empty()) {
    file_.clear();
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows up when the first event is written
  file_ = folder / fileName;
}

void Analytics::logEvent(const std::string& name, const std::string& paramName, int value) {
  send(name, paramName, value);
}

void Analytics::logEvent(const std::string& name, const std::string& paramName, const std::string& value) {
  send(name, paramName, value);
}

void Analytics::send(const std::string& name, const std::string& paramName, const Value& value) {
  try {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    std::visit([&](const auto& v) { params[paramName] = v; }, value);
    ctx_.trace().emit("analytics", {{"name", name}, {"params", params}});
    if (file_.empty()) return;
    nlohmann::ordered_json line = {{"frame", ctx_.time().frameCount}, {"name", name}, {"params", params}};
    // A name with broken UTF-8 must still reach the file rather than throw out of a game step.
    append(line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
  } catch (const std::exception& e) {
    warnOnce(std::string("analytics event \"") + name + "\" was dropped: " + e.what());
  }
}

void Analytics::append(const std::string& line) {
  if (!out_.is_open()) {
    out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    if (!out_) {
      out_.close();
      warnOnce("cannot write analytics events to " + file_.string());
      return;
    }
  }
  // Flushed per event: events of a run that is killed afterwards are already on disk.
  out_ << line << '\n';
  out_.flush();
  if (!out_) {
    out_.close();
    warnOnce("cannot write analytics events to " + file_.string());
    return;
  }
  warned_ = false;
}

void Analytics::warnOnce(const std::string& text) {
  if (warned_) return;
  warned_ = true;
  try {
    ctx_.log().warning(text);
  } catch (...) {  // even the log line is not worth stopping the game for
  }
}

}  // namespace analytics
