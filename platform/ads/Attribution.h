#pragma once
// The attribution SDK as the game uses it: started once with the app token and the environment,
// then handed one ad-revenue record per paid impression. Each record goes to the trace as
// {"ev":"attribution","source":…,"revenue":…,"currency":"USD","network":…,"unit":…,"placement":…}
// and, once a data folder is set, as one JSON line appended to attribution.jsonl there, which is
// what the attribution service would receive. The app token is never written in full.
//
// Reporting never stops a game step: a file that cannot be written is skipped with one warning.
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/engine/Context.h"

namespace ads {

struct AdRevenue {
  std::string source;
  double revenue = 0;
  std::string currency;
  std::string network;
  std::string adUnit;
  std::string placement;
};

class Attribution : public engine::Service {
 public:
  explicit Attribution(engine::Context& ctx) : ctx_(ctx) {}

  void setDataFolder(const std::filesystem::path& folder);
  const std::filesystem::path& file() const { return file_; }

  void start(const std::string& appToken, const std::string& environment);
  bool started() const { return started_; }
  const std::string& environment() const { return environment_; }

  void trackAdRevenue(const AdRevenue& record);

  static constexpr const char* fileName = "attribution.jsonl";

 private:
  void warnOnce(const std::string& text);

  engine::Context& ctx_;
  std::filesystem::path file_;
  std::ofstream out_;
  bool warned_ = false;
  bool started_ = false;
  std::string environment_;
  std::string token_;
};

}  // namespace ads
