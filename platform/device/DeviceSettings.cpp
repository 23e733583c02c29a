/*
 * Reads the device settings from JSON and checks them before they are used to build links. load()
 * fetches the bytes and hands them to parse(), which takes each field through text() for the
 * common checks and then applies the stricter rules for the package id and the address. The first
 * problem found ends the parse, so a caller never receives half-checked settings.
 */
#include "platform/device/DeviceSettings.h"

#include <nlohmann/json.hpp>

#include "platform/engine/SettingsFile.h"

namespace device {

namespace {

constexpr std::uintmax_t kMaxFileBytes = 16 * 1024;  // three short strings; anything larger is not this file
constexpr std::size_t kMaxText = 256;

using engine::settings::fail;

bool plainPackageId(const std::string& id) {
  // Dot-separated segments of letters, digits and underscores, each starting with a letter: what
  // a store accepts, and nothing that could bend a link built from it.
  if (id.empty()) return false;
  // True while the current segment has no character yet.
  bool segmentStart = true;
  for (char c : id) {
    const bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    const bool digit = c >= '0' && c <= '9';
    if (c == '.') {
      // Catches a leading dot and two dots in a row.
      if (segmentStart) return false;
      segmentStart = true;
      continue;
    }
    if (segmentStart && !letter) return false;
    if (!letter && !digit && c != '_') return false;
    segmentStart = false;
  }
  // A trailing dot leaves segmentStart set, and at least one dot is required: "com.example"
  // passes, "com." and "game" do not.
  return !segmentStart && id.find('.') != std::string::npos;
}

std::string text(const std::filesystem::path& file, const nlohmann::json& root, const char* key) {
  const std::string where = std::string("/") + key;
  auto it = root.find(key);
  if (it == root.end()) fail(file, where, "required field is missing");
  if (!it->is_string()) fail(file, where, "expected a text, got " + it->dump());
  std::string s = it->get<std::string>();
  if (s.empty()) fail(file, where, "must not be empty");
  // Counts bytes, so accented letters in UTF-8 use up more than one each.
  if (s.size() > kMaxText) fail(file, where, "longer than " + std::to_string(kMaxText) + " bytes");
  // Unsigned, because with a signed char UTF-8 bytes from 0x80 up would be negative and pass for
  // control characters.
  for (unsigned char c : s)
    if (c < 0x20) fail(file, where, "contains a control character");
  return s;
}

}  // namespace

DeviceSettings DeviceSettings::load(const std::filesystem::path& file) {
  return parse(engine::settings::readSmallFile(file, kMaxFileBytes), file);
}

DeviceSettings DeviceSettings::parse(std::string_view bytes, const std::filesystem::path& file) {
  // Repeats the limit for text that reaches parse() without going through load().
  if (bytes.size() > kMaxFileBytes) fail(file, "/", "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  const nlohmann::json root =
      engine::settings::parseVersionedObject(bytes, file, {"formatVersion", "packageId", "displayName", "body"});

  DeviceSettings s;
  s.packageId = text(file, root, "packageId");
  if (!plainPackageId(s.packageId))
    fail(file, "/packageId", "expected a package id like com.example.game, got \"" + s.packageId + "\"");
  s.displayName = text(file, root, "displayName");
  s.body = text(file, root, "body");
  if (s.body.rfind("https://", 0) != 0) fail(file, "/body", "expected an https:// address, got \"" + s.body + "\"");
  // The package id is appended directly, so the address has to stop right after '='. back() needs
  // a non-empty string, which text() has ensured.
  if (s.body.back() != '=')
    fail(file, "/body", "expected the address to end with its id key and '=' (…?id=), got \"" + s.body + "\"");
  return s;
}

}  // namespace device
