/*
 * Keeps texture pixels on disk between runs, in one folder per build of the program. A file holds
 * a header, the build key and the raw pixels; load() believes none of it until size, header, key
 * and checksum all agree, and otherwise reports a miss. store() writes a temporary file and
 * renames it into place, giving up quietly on failure. The first store() that gets as far as a
 * usable folder also clears out folders of older builds.
 */
#include "platform/engine/PixelCache.h"

#include <elf.h>
#include <fcntl.h>
#include <link.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cstring>
#include <vector>

namespace engine {

namespace {

constexpr char kMagic[8] = {'V', 'T', 'P', 'I', 'X', '0', '1', '\n'};

// Written and read as raw memory, so the layout is the file format: 8 + 4 + 4 + 4 + 4 + 8 = 32
// bytes. The reserved field fills the gap that would otherwise be padding before the 8-byte
// checksum.
struct Header {
  char magic[8];
  uint32_t keyLength;
  int32_t width, height;
  uint32_t reserved;
  uint64_t checksum;
};

// Mixes in one whole pixel per round, so the order of the pixels matters as well as their values.
// The multiplication wraps modulo 2^64.
uint64_t checksumOf(const std::vector<uint32_t>& pixels) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (uint32_t p : pixels) h = (h ^ p) * 0x100000001b3ull;
  return h;
}

// read() may return less than asked, hence the loop. An error and an early end of file both give
// false.
bool readAll(int fd, void* data, size_t size) {
  auto* p = static_cast<char*>(data);
  while (size > 0) {
    ssize_t n = ::read(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

bool writeAll(int fd, const void* data, size_t size) {
  const auto* p = static_cast<const char*>(data);
  while (size > 0) {
    ssize_t n = ::write(fd, p, size);
    if (n <= 0) return false;
    p += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// Closes a descriptor on every way out.
struct Fd {
  // A negative value means there is nothing to close.
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// dl_iterate_phdr() stops at the first non-zero return, so returning 1 whether or not a note was
// found keeps shared libraries from being searched.
int readBuildId(dl_phdr_info* info, size_t, void* out) {
  // The first object listed is the executable itself.
  auto* key = static_cast<std::string*>(out);
  for (int i = 0; i < info->dlpi_phnum; ++i) {
    const ElfW(Phdr)& ph = info->dlpi_phdr[i];
    if (ph.p_type != PT_NOTE) continue;
    const char* p = reinterpret_cast<const char*>(info->dlpi_addr + ph.p_vaddr);
    const char* end = p + ph.p_memsz;
    while (p + sizeof(ElfW(Nhdr)) <= end) {
      const auto* note = reinterpret_cast<const ElfW(Nhdr)*>(p);
      const char* name = p + sizeof(ElfW(Nhdr));
      // Name and description are each padded to a multiple of 4: a name of 5 bytes takes up 8.
      const char* desc = name + ((note->n_namesz + 3) & ~3u);
      if (desc + note->n_descsz > end) break;
      // The length of 4 includes the terminating zero of "GNU".
      if (note->n_type == NT_GNU_BUILD_ID && note->n_namesz == 4 && std::memcmp(name, "GNU", 4) == 0) {
        static const char* hex = "0123456789abcdef";
        for (uint32_t b = 0; b < note->n_descsz; ++b) {
          auto byte = static_cast<unsigned char>(desc[b]);
          // Each byte becomes two digits, high half first: 0xa7 is written as "a7".
          key->push_back(hex[byte >> 4]);
          key->push_back(hex[byte & 15]);
        }
        return 1;
      }
      p = desc + ((note->n_descsz + 3) & ~3u);
    }
  }
  return 1;
}

}  // namespace

PixelCache::PixelCache(std::filesystem::path folder, std::string key) : key_(std::move(key)) {
  // Leaves root_ and dir_ empty when there is no place or no key to work with.
  if (folder.empty() || key_.empty()) return;
  // The key names a folder: anything but hex digits and letters would be a surprise there.
  for (char& c : key_)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  root_ = std::move(folder);
  dir_ = root_ / ("build-" + key_);
}

std::filesystem::path PixelCache::defaultFolder(const char* xdgCacheHome, const char* home) {
  // Only an absolute path is accepted here; a relative one falls through to the home folder. With
  // neither, the empty result makes the constructor set up no folder.
  if (xdgCacheHome && *xdgCacheHome == '/') return std::filesystem::path(xdgCacheHome) / "vantrelo" / "pictures";
  if (home && *home) return std::filesystem::path(home) / ".cache" / "vantrelo" / "pictures";
  return {};
}

// Empty when the executable carries no build ID.
std::string PixelCache::buildKey() {
  std::string key;
  dl_iterate_phdr(readBuildId, &key);
  return key;
}

std::filesystem::path PixelCache::fileOf(std::string_view name) const {
  std::string file(name);
  // Slashes and dots are replaced too, so a name cannot lead out of dir_: "ui/star" becomes
  // "ui_star.px".
  for (char& c : file)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_' && c != '-') c = '_';
  return dir_ / (file + ".px");
}

// The caller sets width and height beforehand, and only a file of exactly that size matches. The
// pixels are replaced after the last check, so a miss leaves the texture as it was.
bool PixelCache::load(std::string_view name, Texture& into) const {
  if (!enabled() || into.width <= 0 || into.height <= 0) return false;
  // Non-blocking, and only a plain file counts: a FIFO or a device put there never stalls us.
  Fd f{::open(fileOf(name).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC)};
  if (f.fd < 0) return false;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) return false;
  const size_t count = static_cast<size_t>(into.width) * static_cast<size_t>(into.height);
  // A 2 x 3 texture with a 40-character key needs 32 + 40 + 24 = 96 bytes. Checking this first
  // rejects a truncated file before any pixel memory is allocated.
  const size_t expected = sizeof(Header) + key_.size() + count * sizeof(uint32_t);
  if (static_cast<size_t>(st.st_size) != expected) return false;
  Header h{};
  if (!readAll(f.fd, &h, sizeof h)) return false;
  // The file size alone cannot tell 2 x 3 from 3 x 2, so the dimensions are compared as well.
  if (std::memcmp(h.magic, kMagic, sizeof kMagic) != 0 || h.keyLength != key_.size() || h.width != into.width ||
      h.height != into.height)
    return false;
  std::string key(key_.size(), '\0');
  if (!readAll(f.fd, key.data(), key.size()) || key != key_) return false;
  std::vector<uint32_t> pixels(count);
  if (!readAll(f.fd, pixels.data(), count * sizeof(uint32_t))) return false;
  if (checksumOf(pixels) != h.checksum) return false;
  into.pixels = std::move(pixels);
  return true;
}

void PixelCache::store(std::string_view name, const Texture& t) {
  const size_t count = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
  if (!enabled() || t.width <= 0 || t.height <= 0 || t.pixels.size() != count) return;
  std::error_code ec;
  std::filesystem::create_directories(dir_, ec);
  if (ec) return;
  if (!cleaned_) {
    // Set before the cleaning, so it is tried once per cache object whatever comes of it.
    cleaned_ = true;
    removeOldBuilds();
  }
  static std::atomic<unsigned> serial{0};
  const std::filesystem::path file = fileOf(name);
  // The process id and the counter keep two writers of the same picture off each other's temporary
  // file. It sits in the same folder as the target, so the rename stays within one file system.
  const std::filesystem::path temp =
      file.string() + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(serial++);
  Header h{};
  std::memcpy(h.magic, kMagic, sizeof kMagic);
  h.keyLength = static_cast<uint32_t>(key_.size());
  h.width = t.width;
  h.height = t.height;
  h.checksum = checksumOf(t.pixels);
  bool ok = false;
  {
    Fd f{::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644)};
    if (f.fd < 0) return;
    ok = writeAll(f.fd, &h, sizeof h) && writeAll(f.fd, key_.data(), key_.size()) &&
         writeAll(f.fd, t.pixels.data(), count * sizeof(uint32_t));
    // Closed by hand because a write error may only surface here. The close comes first in the
    // expression so that it runs even after a failed write, and -1 then stops the destructor from
    // closing the number again.
    ok = ::close(f.fd) == 0 && ok;
    f.fd = -1;
  }
  // A reader sees the old file or the whole new one, never a part.
  if (!ok || ::rename(temp.c_str(), file.c_str()) != 0) ::unlink(temp.c_str());
}

void PixelCache::removeOldBuilds() const {
  std::error_code ec;
  std::vector<std::pair<std::filesystem::file_time_type, std::filesystem::path>> others;
  for (const auto& e : std::filesystem::directory_iterator(root_, ec)) {
    const std::string n = e.path().filename().string();
    // Touches only folders with the build prefix, and never the one in use.
    if (n.rfind("build-", 0) != 0 || e.path() == dir_ || !e.is_directory(ec)) continue;
    others.emplace_back(e.last_write_time(ec), e.path());
  }
  if (others.size() <= static_cast<size_t>(kOtherBuildsKept)) return;
  // Newest first, so what lies past the limit is the oldest: with five others and a limit of two,
  // three would go. Errors are ignored, as a leftover folder only costs disk space.
  std::sort(others.begin(), others.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  for (size_t i = kOtherBuildsKept; i < others.size(); ++i) std::filesystem::remove_all(others[i].second, ec);
}

}  // namespace engine
