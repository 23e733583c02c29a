/*
 * Writes ad revenue records to the trace and, when a folder is set, to an append-only file.
 * setDataFolder() picks the file and start() stores the environment that each line carries; the
 * file itself is opened by the first record that needs it.
 */
#include "platform/ads/Attribution.h"

#include <exception>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/ads/AdSettings.h"

namespace ads {

void Attribution::setDataFolder(const std::filesystem::path& folder) {
  // Closing a stream that is not open sets its fail state, which is harmless because a later
  // successful open() clears it.
  out_.close();
  warned_ = false;
  file_.clear();
  if (folder.empty()) return;
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);  // a failure shows up at the first record
  file_ = folder / fileName;
}

void Attribution::start(const std::string& appToken, const std::string& environment) {
  started_ = true;
  token_ = appToken;
  environment_ = environment;
  ctx_.log().info("attribution started (" + environment + ", app token " + masked(appToken) + ")");
}

void Attribution::trackAdRevenue(const AdRevenue& r) {
  try {
    nlohmann::ordered_json fields = {{"source", r.source},   {"revenue", r.revenue}, {"currency", r.currency},
                                     {"network", r.network}, {"unit", r.adUnit},     {"placement", r.placement}};
    ctx_.trace().emit("attribution", fields);
    if (file_.empty()) return;
    // ordered_json keeps insertion order, so `frame` and `environment` lead each line and the
    // revenue fields follow.
    nlohmann::ordered_json line = {{"frame", ctx_.time().frameCount}, {"environment", environment_}};
    line.update(fields);
    if (!out_.is_open()) out_.open(file_, std::ios::out | std::ios::app | std::ios::binary);
    // Flushed per record: a run killed afterwards has already reported what it earned.
    if (out_) out_ << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n' << std::flush;
    if (!out_) {
      // Closing makes the next record try to open the file again, so writing resumes once the path
      // is usable.
      out_.close();
      warnOnce("cannot write ad revenue to " + file_.string());
      return;
    }
    warned_ = false;
  } catch (const std::exception& e) {
    warnOnce(std::string("an ad revenue record was dropped: ") + e.what());
  }
}

// One warning per run of failures: a successful write resets `warned_`, so fail, fail, success,
// fail logs two. Exceptions from the log are swallowed because one caller is already inside a
// catch handler, where a throw would escape into the game step.
void Attribution::warnOnce(const std::string& text) {
  if (warned_) return;
  warned_ = true;
  try {
    ctx_.log().warning(text);
  } catch (...) {
  }
}

}  // namespace ads
