/*
 * Builds a JSON object for an event and sends it to a file, to memory or to both; emit does
 * nothing until open or capture has turned one on. Frame and time come from the attached clock and
 * are zero without one.
 */
#include "platform/engine/Trace.h"

#include <cmath>

#include "platform/engine/Time.h"

namespace engine {

bool Trace::open(const std::string& path, std::string* error) {
  file_.open(path, std::ios::out | std::ios::trunc | std::ios::binary);
  if (!file_) {
    if (error) *error = "cannot write the trace file " + path;
    return false;
  }
  return true;
}

void Trace::emit(std::string_view ev, const Fields& fields) {
  if (!enabled()) return;
  Fields line = Fields::object();
  line["frame"] = time_ ? time_->frameCount : 0;
  // Microseconds are plenty and keep the lines short and readable.
  double t = time_ ? std::round(time_->time * 1e6) / 1e6 : 0.0;
  line["t"] = t;
  line["ev"] = std::string(ev);
  if (fields.is_object())
    for (auto it = fields.begin(); it != fields.end(); ++it) line[it.key()] = it.value();
  // The replace handler turns invalid UTF-8 into U+FFFD, where the default one would throw.
  if (file_.is_open()) file_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
  // Moves the line away, so this has to come after the file write.
  if (capture_) lines_.push_back(std::move(line));
}

void Trace::flush() {
  if (file_.is_open()) file_.flush();
}

void Trace::close() {
  if (file_.is_open()) file_.close();
}

std::vector<Trace::Fields> Trace::linesOf(std::string_view ev) const {
  std::vector<Fields> out;
  for (const auto& l : lines_)
    if (l["ev"] == ev) out.push_back(l);
  return out;
}

}  // namespace engine
