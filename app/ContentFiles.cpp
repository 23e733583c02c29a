#include "app/ContentFiles.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <system_error>

namespace app {

namespace fs = std::filesystem;

std::uint64_t fnv1a64(std::string_view bytes) {
  std::uint64_t h = 0xcbf29ce484222325ULL;
  for (unsigned char c : bytes) {
    h ^= c;
    h *= 0x100000001b3ULL;
  }
  return h;
}

std::string hashText(std::uint64_t hash) {
  char text[17];
  std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::vector<ContentFile> contentFiles(const fs::path& root) {
  std::vector<ContentFile> out;
  std::error_code ec;
  // Symbolic links are not followed into folders: a loop of links would never end.
  fs::recursive_directory_iterator it(root, fs::directory_options::skip_permission_denied, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    const fs::directory_entry& e = *it;
    std::error_code fileEc;
    if (!e.is_regular_file(fileEc) || e.path().extension() != ".json") continue;
    ContentFile f;
    f.path = e.path().lexically_relative(root).generic_string();
    std::ifstream in(e.path(), std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that cannot be read hashes as empty: the game cannot use it either.
    f.hash = fnv1a64(in.bad() ? std::string_view{} : std::string_view(bytes));
    out.push_back(std::move(f));
  }
  std::sort(out.begin(), out.end(), [](const ContentFile& a, const ContentFile& b) { return a.path < b.path; });
  return out;
}

}  // namespace app
