#include "platform/device/DeviceSettings.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace device {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;  // three short strings; anything larger is not this file
constexpr std::size_t kMaxText = 256;

[[noreturn]] void fail(const std::filesystem::path& file, const std::string& where, const std::string& what) {
  throw std::runtime_error(file.string() + ": " + where + ": " + what);
}

bool plainPackageId(const std::string& id) {
  // Dot-separated segments of letters, digits and underscores, each starting with a letter: what
  // a store accepts, and nothing that could bend a link built from it.
  if (id.empty()) return false;
  bool segmentStart = true;
  for (char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      if (segmentStart) return false;
      segmentStart = true;
      continue;
    }
    if (segmentStart && !letter) return false;
    if (!letter && !digit && c != '_') return false;
    segmentStart = false;
  }
  return !segmentStart && id.find('.') != std::string::npos;
}

std::string text(const std::filesystem::path& file, const nlohmann::json& root, const char* key) {
  const std::string where = std::string("/") + key;
  auto it = root.find(key);
  if (it == root.end()) fail(file, where, "required field is missing");
  if (!it->is_string()) fail(file, where, "expected a text, got " + it->dump());
  std::string s = it->get<std::string>();
  if (s.empty()) fail(file, where, "must not be empty");
  if (s.size() > kMaxText) fail(file, where, "longer than " + std::to_string(kMaxText) + " bytes");
  for (unsigned char c : s)
    if (c < 0x20) fail(file, where, "contains a control character");
  return s;
}

}  // namespace

DeviceSettings DeviceSettings::load(const std::filesystem::path& file) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) fail(file, "/", "cannot be read (" + ec.message() + ")");
  if (size > kMaxFileBytes) fail(file, "/", "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in) fail(file, "/", "cannot be read");

  nlohmann::json root;
  try {
    root = nlohmann::json::parse(buffer.str());
  } catch (const nlohmann::json::parse_error& e) {
    fail(file, "/", std::string("not valid JSON (") + e.what() + ")");
  }
  if (!root.is_object()) fail(file, "/", "expected an object {...}");
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "formatVersion" && it.key() != "packageId" && it.key() != "displayName" && it.key() != "body")
      fail(file, "/" + it.key(), "unknown field");
  auto version = root.find("formatVersion");
  if (version == root.end()) fail(file, "/formatVersion", "required field is missing");
  if (!version->is_number_integer() || version->get<long long>() != 1)
    fail(file, "/formatVersion", "expected 1 (the only version so far), got " + version->dump());

  DeviceSettings s;
  s.packageId = text(file, root, "packageId");
  if (!plainPackageId(s.packageId))
    fail(file, "/packageId", "expected a package id like com.example.game, got \"" + s.packageId + "\"");
  s.displayName = text(file, root, "displayName");
  s.body = text(file, root, "body");
  if (s.body.rfind("https://", 0) != 0) fail(file, "/body", "expected an https:// address, got \"" + s.body + "\"");
  if (s.body.back() != '=')
    fail(file, "/body", "expected the address to end with its id key and '=' (…?id=), got \"" + s.body + "\"");
  return s;
}

}  // namespace device
