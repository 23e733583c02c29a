#pragma once
// Small settings files (shop prices, device settings, the time table): read with a size bound,
// then, for the versioned ones, parsed into an object whose fields are all known. Every fault
// throws std::runtime_error "<file>: <JSON path>: <problem>", the one form the game reports.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine::settings {

// Error lines stay one readable line whatever a file puts into its names and values: control
// characters (a key may hold a line break or a terminal escape) show as '?', and a line longer
// than this is cut on a UTF-8 character boundary, ending in "...".
constexpr std::size_t kMaxErrorChars = 300;

inline std::string readableLine(std::string line) {
  for (char& c : line)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = '?';
  if (line.size() <= kMaxErrorChars) return line;
  std::size_t end = kMaxErrorChars;
  while (end > 0 && (static_cast<unsigned char>(line[end]) & 0xC0) == 0x80) --end;
  line.resize(end);
  return line + "...";
}

[[noreturn]] inline void fail(const std::filesystem::path& file, const std::string& where, const std::string& what) {
  throw std::runtime_error(readableLine(file.string() + ": " + where + ": " + what));
}

// The whole file, refused unread when it is larger than `maxBytes`.
inline std::string readSmallFile(const std::filesystem::path& file, std::uintmax_t maxBytes) {
  std::error_code ec;
  std::uintmax_t size = std::filesystem::file_size(file, ec);
  if (ec) fail(file, "/", "cannot be read (" + ec.message() + ")");
  if (size > maxBytes) fail(file, "/", "the file is larger than " + std::to_string(maxBytes) + " bytes");
  std::ifstream in(file, std::ios::binary);
  std::stringstream buffer;
  buffer << in.rdbuf();
  if (!in) fail(file, "/", "cannot be read");
  return buffer.str();
}

// A JSON object with "formatVersion" 1 and no field outside `fields` (formatVersion included).
inline nlohmann::json parseVersionedObject(std::string_view text, const std::filesystem::path& file,
                                           std::initializer_list<std::string_view> fields) {
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    fail(file, "/", std::string("not valid JSON (") + e.what() + ")");
  } catch (const nlohmann::json::exception&) {
    // A number beyond a double ("1e999") is the only other way the parser gives up.
    fail(file, "/", "a number is too large");
  }
  if (!root.is_object()) fail(file, "/", "expected an object {...}");
  for (auto it = root.begin(); it != root.end(); ++it) {
    bool known = false;
    for (std::string_view f : fields) known = known || it.key() == f;
    if (!known) fail(file, "/" + it.key(), "unknown field");
  }
  auto version = root.find("formatVersion");
  if (version == root.end()) fail(file, "/formatVersion", "required field is missing");
  if (!version->is_number_integer() || version->get<long long>() != 1)
    fail(file, "/formatVersion", "expected 1 (the only version so far), got " + version->dump());
  return root;
}

}  // namespace engine::settings
