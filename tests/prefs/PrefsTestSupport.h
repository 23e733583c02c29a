#pragma once
// Small helpers shared by the preference store tests: a fresh folder per test and file access.
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"

namespace prefs_test {

namespace fs = std::filesystem;

// A folder of its own under the system temp folder, removed (permissions restored) at the end.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "vantrelo-prefs-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~TempDir() {
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(path_, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec))
      if (it->is_directory(ec)) ::chmod(it->path().c_str(), 0755);
    ::chmod(path_.c_str(), 0755);
    fs::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

inline std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeFile(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Names in `dir` that start with `prefix`, sorted.
inline std::vector<fs::path> filesStartingWith(const fs::path& dir, const std::string& prefix) {
  std::vector<fs::path> out;
  std::error_code ec;
  for (auto it = fs::directory_iterator(dir, ec); !ec && it != fs::directory_iterator(); it.increment(ec))
    if (it->path().filename().string().rfind(prefix, 0) == 0) out.push_back(it->path());
  std::sort(out.begin(), out.end());
  return out;
}

inline std::vector<fs::path> damagedCopies(const fs::path& dir) {
  return filesStartingWith(dir, "prefs.json.damaged-");
}
inline std::vector<fs::path> tempFiles(const fs::path& dir) { return filesStartingWith(dir, "prefs.json.tmp-"); }

// Root ignores permission bits; tests that rely on them ask first.
inline bool writesDespitePermissions(const fs::path& dir) {
  fs::path probe = dir / "probe";
  int fd = ::creat(probe.c_str(), 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

// A fresh folder, a captured trace and a quiet log for each test.
struct Prefs : ::testing::Test {
  engine::Trace trace;
  engine::Log log{trace};
  TempDir dir;

  void SetUp() override {
    ASSERT_FALSE(dir.path().empty());
    trace.capture(true);
    log.setEcho(false);
  }
  std::unique_ptr<engine::PrefStore> open(const fs::path& where) {
    return std::make_unique<engine::PrefStore>(trace, log, where);
  }
  std::unique_ptr<engine::PrefStore> open() { return open(dir.path()); }
  fs::path file() const { return dir.path() / "prefs.json"; }
  int warnings() const { return log.count(engine::Log::Level::Warning); }
  // The text of every traced warning, one per line.
  std::string tracedWarnings() const {
    std::string out;
    for (auto& l : trace.linesOf("log"))
      if (l["level"] == "warning") out += l["text"].get<std::string>() + "\n";
    return out;
  }
};

}  // namespace prefs_test
