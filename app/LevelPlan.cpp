/*
 * Reads, checks and writes stored plans. load takes a file's text and hands it to parse, which
 * checks each field before its value goes into a LevelPlan; toJson turns a plan back into that
 * same form, and save puts it on disk. A failure comes back as an empty optional or false with one
 * line in error, and error is left alone on success.
 */
#include "app/LevelPlan.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "core/Content.h"

namespace app {

namespace {

using nlohmann::json;

// Both bounds count as inside. The type test comes first because get<double>() throws on a string
// or null; whole numbers such as 45 pass it too.
bool numberIn(const json& v, double lo, double hi) {
  if (!v.is_number()) return false;
  double d = v.get<double>();
  return std::isfinite(d) && d >= lo && d <= hi;
}

}  // namespace

std::optional<LevelPlan> LevelPlan::parse(std::string_view text, const std::string& fileName, std::string& error) {
  auto fail = [&](const std::string& path, const std::string& why) {
    error = fileName + ": " + path + ": " + why;
    return std::nullopt;
  };
  if (text.size() > kMaxFileBytes)
    return fail("$", "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  json doc;
  try {
    doc = json::parse(text);
  } catch (const json::parse_error& e) {
    // e.byte counts from 1, so one is taken off to get an offset into text. A 0 stays 0, since
    // subtracting from it would wrap round.
    return fail("$", "not JSON (" + lineAndColumn(text, e.byte > 0 ? e.byte - 1 : 0) + ")");
  }
  if (!doc.is_object()) return fail("$", "must be an object");
  // Runs before the checks for missing fields, so a misspelt "levle" is reported as $.levle:
  // unknown field rather than as $.level: missing.
  for (auto& [key, value] : doc.items())
    if (key != "formatVersion" && key != "level" && key != "throws") return fail("$." + key, "unknown field");
  if (!doc.contains("formatVersion")) return fail("$.formatVersion", "missing");
  if (!doc["formatVersion"].is_number_integer() || doc["formatVersion"].get<long long>() != kFormatVersion)
    return fail("$.formatVersion", "must be " + std::to_string(kFormatVersion));
  if (!doc.contains("level")) return fail("$.level", "missing");
  if (!doc["level"].is_string() || doc["level"].get<std::string>().empty())
    return fail("$.level", "must be a scene name such as \"LEVEL5\"");
  if (!doc.contains("throws")) return fail("$.throws", "missing");
  const json& throws = doc["throws"];
  if (!throws.is_array() || throws.empty() || throws.size() > kMaxThrows)
    return fail("$.throws", "must be a list of 1 to " + std::to_string(kMaxThrows) + " throws");
  LevelPlan plan;
  plan.level = doc["level"].get<std::string>();
  for (size_t i = 0; i < throws.size(); ++i) {
    const std::string at = "$.throws[" + std::to_string(i) + "]";
    const json& t = throws[i];
    if (!t.is_object()) return fail(at, "must be an object with \"angle\" and \"pull\"");
    for (auto& [key, value] : t.items())
      if (key != "angle" && key != "pull") return fail(at + "." + key, "unknown field");
    if (!t.contains("angle")) return fail(at + ".angle", "missing");
    if (!numberIn(t["angle"], -90, 90)) return fail(at + ".angle", "must be a number from -90 to 90");
    if (!t.contains("pull")) return fail(at + ".pull", "missing");
    if (!numberIn(t["pull"], 0.1, 3)) return fail(at + ".pull", "must be a number from 0.1 to 3");
    plan.throws.push_back({t["angle"].get<float>(), t["pull"].get<float>()});
  }
  return plan;
}

std::optional<LevelPlan> LevelPlan::load(const std::filesystem::path& file, std::string& error) {
  std::error_code ec;
  // The size is asked for first so that an oversized file is refused without being read into
  // memory. With ec given, a missing file sets the code instead of throwing.
  auto size = std::filesystem::file_size(file, ec);
  if (ec) {
    error = file.string() + ": $: cannot be read";
    return std::nullopt;
  }
  if (size > kMaxFileBytes) {
    error = file.string() + ": $: the file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
    return std::nullopt;
  }
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  // A file that could not be opened leaves the stream failed without eof. An empty file gets past
  // this, and parse then reports it as not JSON.
  if (!in && !in.eof()) {
    error = file.string() + ": $: cannot be read";
    return std::nullopt;
  }
  return parse(ss.str(), file.string(), error);
}

std::string LevelPlan::toJson() const {
  nlohmann::ordered_json doc;
  doc["formatVersion"] = kFormatVersion;
  doc["level"] = level;
  doc["throws"] = nlohmann::ordered_json::array();
  // Rounded so the files stay readable; the replay tests prove the values as stored.
  auto round = [](float v, double per) { return std::round(static_cast<double>(v) * per) / per; };
  // Widened to double, 1.45f is 1.4500000476837158 and would be written like that; times 1000,
  // rounded and divided again it is 1.45. Angles keep two decimals, so 32.456 becomes 32.46.
  for (const Autoplay::Pull& p : throws)
    doc["throws"].push_back({{"angle", round(p.angle, 100)}, {"pull", round(p.distance, 1000)}});
  return doc.dump(2) + "\n";
}

bool LevelPlan::save(const std::filesystem::path& file, std::string& error) const {
  std::filesystem::path tmp = file;
  // Same folder as the target, so the rename below stays within one file system.
  tmp += ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    out << toJson();
    // Buffered bytes may fail only when they reach the disk, so flush comes before the test. The
    // enclosing block then closes the stream before the rename.
    out.flush();
    if (!out) {
      error = tmp.string() + ": cannot be written";
      return false;
    }
  }
  std::error_code ec;
  std::filesystem::rename(tmp, file, ec);
  if (ec) {
    error = file.string() + ": cannot be written (" + ec.message() + ")";
    return false;
  }
  return true;
}

std::filesystem::path LevelPlan::pathFor(const std::filesystem::path& layout) {
  std::filesystem::path p = layout;
  p.replace_extension(".plan");
  return p;
}

}  // namespace app
