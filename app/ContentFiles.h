#pragma once
// The content files a run reads (levels, timed layouts, tables, settings, texts), each with a
// cheap stable hash of its bytes, so a recording can tell whether it is replayed on the very
// files it was made with.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace app {

// FNV-1a, 64 bits: stable across machines and builds, and fast enough to hash every content
// file at the start of a recorded run. It guards against changed files, not against forgery.
std::uint64_t fnv1a64(std::string_view bytes);

struct ContentFile {
  std::string path;  // relative to the content folder, with forward slashes
  std::uint64_t hash = 0;
};

// Every .json file under `root` (recursively), sorted by path. The level plans and notes beside
// them are left out: only the bot reads plans, and a replay plays the bot's recorded input.
std::vector<ContentFile> contentFiles(const std::filesystem::path& root);

// 16 lowercase hexadecimal digits.
std::string hashText(std::uint64_t hash);

}  // namespace app
