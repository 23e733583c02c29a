/*
 * Locates the content folder by trying an environment override, then folders around the running
 * executable, then a fallback path, and turns byte offsets into text positions.
 */
#include "core/Content.h"

#include <cstdlib>
#include <system_error>

namespace {

bool isFolder(const std::filesystem::path& p) {
  std::error_code ec;
  return std::filesystem::is_directory(p, ec);
}

}  // namespace

std::filesystem::path contentRoot() {
  // An empty variable counts as unset; a set one is returned without checking that the folder
  // exists.
  if (const char* env = std::getenv("VANTRELO_CONTENT"); env && *env) return env;
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    std::filesystem::path dir = exe.parent_path();
    for (const auto& candidate : {dir.parent_path() / "content", dir / "content"})
      if (isFolder(candidate)) return candidate;
  }
#ifdef VANTRELO_SOURCE_CONTENT
  return VANTRELO_SOURCE_CONTENT;
#else
  return "content";
#endif
}

std::string lineAndColumn(std::string_view text, std::size_t offset) {
  std::size_t line = 1, column = 1;
  for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else {
      ++column;
    }
  }
  return "line " + std::to_string(line) + ", column " + std::to_string(column);
}
