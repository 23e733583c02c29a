#include "platform/engine/PrefStore.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

// The store holds a few hundred bytes; anything near this is not ours and is not worth parsing.
constexpr size_t kMaxFileBytes = 4u << 20;
// Our object is flat: depth 1 is all we write. Some nesting inside a stray entry is tolerated (the
// entry is dropped), but a deep file is refused before it can cost memory or time.
constexpr int kMaxDepth = 16;
constexpr const char* kFileName = "prefs.json";
constexpr const char* kTempPrefix = "prefs.json.tmp-";

std::string errnoText(int e) { return std::strerror(e); }

std::string quoted(const std::string& s) {
  return nlohmann::json(s).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// The file's bytes: one compact object in key order and a newline, written entry by entry
// straight from the map, in one pass. Invalid UTF-8 from a caller becomes U+FFFD rather than a
// file nobody can read back.
std::string serialized(const std::map<std::string, PrefStore::Value, std::less<>>& values) {
  std::string out = "{";
  for (const auto& [key, value] : values) {
    if (out.size() > 1) out += ',';
    out += quoted(key);
    out += ':';
    if (const int* i = std::get_if<int>(&value))
      out += std::to_string(*i);
    else
      out += quoted(std::get<std::string>(value));
  }
  out += "}\n";
  return out;
}

struct IoError {
  std::string kind;  // step and errno, so a repeated failure warns once
  std::string text;
};

IoError ioError(const char* step, int e, const std::string& text) {
  return {std::string(step) + "/" + std::to_string(e), text + ": " + errnoText(e)};
}

// Reads a whole small file. Missing → nullopt with an empty problem; unreadable → nullopt with why.
std::optional<std::string> readSmallFile(const fs::path& file, std::string& problem) {
  problem.clear();
  // Looked at before it is opened: opening a FIFO for reading waits for a writer, for ever.
  struct stat before {};
  if (::stat(file.c_str(), &before) == 0 && !S_ISREG(before.st_mode)) {
    problem = "it is not a regular file";
    return std::nullopt;
  }
  // Non-blocking as well, in case something else took its place between the look and the open.
  int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) {
    // ENOTDIR: the data folder is a file, so there is no prefs.json inside it either.
    if (errno != ENOENT && errno != ENOTDIR) problem = "it cannot be opened: " + errnoText(errno);
    return std::nullopt;
  }
  std::string bytes;
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    problem = "it cannot be examined: " + errnoText(errno);
  } else if (!S_ISREG(st.st_mode)) {
    problem = "it is not a regular file";
  } else if (static_cast<unsigned long long>(st.st_size) > kMaxFileBytes) {
    problem = "it is larger than 4 MiB (" + std::to_string(st.st_size) + " bytes)";
  } else {
    // Read to the end rather than trusting st_size, but never past the bound.
    char buf[16384];
    for (;;) {
      ssize_t n = ::read(fd, buf, sizeof buf);
      if (n < 0 && errno == EINTR) continue;
      if (n < 0) {
        problem = "it cannot be read: " + errnoText(errno);
        break;
      }
      if (n == 0) break;
      bytes.append(buf, static_cast<size_t>(n));
      if (bytes.size() > kMaxFileBytes) {
        problem = "it is larger than 4 MiB";
        break;
      }
    }
  }
  ::close(fd);
  if (!problem.empty()) return std::nullopt;
  return bytes;
}

// Reads our flat object straight from the parser's events: no document tree is built, the depth
// is bounded while parsing, and entries of other types are noted by key instead of failing the file.
class FlatObjectReader final : public nlohmann::json_sax<nlohmann::json> {
 public:
  std::map<std::string, PrefStore::Value, std::less<>> values;
  std::map<std::string, std::string> dropped;  // key → what it held
  std::string problem;                         // why the file as a whole is unusable

  bool null() override { return other("null"); }
  bool boolean(bool) override { return other("a boolean"); }
  bool number_integer(number_integer_t v) override {
    if (v < INT_MIN || v > INT_MAX) return other("an integer outside the int range");
    return good(static_cast<int>(v));
  }
  bool number_unsigned(number_unsigned_t v) override {
    if (v > static_cast<number_unsigned_t>(INT_MAX)) return other("an integer outside the int range");
    return good(static_cast<int>(v));
  }
  bool number_float(number_float_t, const string_t&) override { return other("a number with a fraction or exponent"); }
  bool string(string_t& v) override { return good(std::move(v)); }
  bool binary(binary_t&) override { return other("binary data"); }
  bool start_object(std::size_t) override {
    if (depth_ == 1) drop("an object");
    return deeper();
  }
  bool key(string_t& k) override {
    if (depth_ == 1) key_ = k;
    return true;
  }
  bool end_object() override {
    --depth_;
    return true;
  }
  bool start_array(std::size_t) override {
    if (depth_ == 0) {
      problem = "the top level is an array, not an object";
      return false;
    }
    if (depth_ == 1) drop("an array");
    return deeper();
  }
  bool end_array() override {
    --depth_;
    return true;
  }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& ex) override {
    // Drop the library's "[json.exception.parse_error.101] " tag; the rest says where and what.
    std::string what = ex.what();
    auto cut = what.find("] ");
    problem = cut == std::string::npos ? what : what.substr(cut + 2);
    return false;
  }

 private:
  bool good(PrefStore::Value v) {
    if (depth_ == 0) return topLevel(std::holds_alternative<int>(v) ? "a number" : "a string");
    if (depth_ == 1) {
      if (!dropped.empty()) dropped.erase(key_);
      // Our own files come in key order: with the end as the hint each entry goes in at once.
      values.insert_or_assign(values.end(), key_, std::move(v));
    }
    return true;
  }
  bool other(const char* what) {
    if (depth_ == 0) return topLevel(what);
    if (depth_ == 1) drop(what);
    return true;
  }
  void drop(const char* what) {
    values.erase(key_);
    dropped[key_] = what;
  }
  bool topLevel(const std::string& what) {
    problem = "the top level is " + what + ", not an object";
    return false;
  }
  bool deeper() {
    if (++depth_ > kMaxDepth) {
      problem = "it is nested deeper than " + std::to_string(kMaxDepth) + " levels";
      return false;
    }
    return true;
  }

  int depth_ = 0;
  std::string key_;
};

// Writes `bytes` to `temp`, makes them durable, renames the temp over `target` and syncs the
// folder so the rename itself survives a power cut. On failure the temp is removed and `target`
// is untouched.
std::optional<IoError> writeAtomically(const fs::path& dir, const fs::path& temp, const fs::path& target,
                                       std::string_view bytes) {
  // Messages name the temporary file without its process id, so a run's trace stays the same
  // from one run to the next.
  const std::string shown = "the temporary copy of " + target.string();
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return ioError("create", errno, "cannot create " + shown);
  auto abandon = [&](const char* step, int e, const std::string& text) {
    if (fd >= 0) ::close(fd);
    ::unlink(temp.c_str());
    return ioError(step, e, text);
  };
  const char* p = bytes.data();
  size_t left = bytes.size();
  while (left > 0) {
    ssize_t n = ::write(fd, p, left);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return abandon("write", errno, "cannot write " + shown);
    p += n;
    left -= static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) return abandon("fsync", errno, "cannot flush " + shown);
  int closed = ::close(fd);
  fd = -1;
  if (closed != 0) return abandon("close", errno, "cannot close " + shown);
  if (::rename(temp.c_str(), target.c_str()) != 0)
    return abandon("rename", errno, "cannot rename " + shown + " to " + target.string());
  int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dfd < 0) return ioError("open folder", errno, "cannot open the folder " + dir.string() + " to sync it");
  int synced = ::fsync(dfd);
  int e = errno;
  ::close(dfd);
  // Some file systems cannot sync a folder at all (EINVAL); the rename is as durable as they allow.
  if (synced != 0 && e != EINVAL) return ioError("fsync folder", e, "cannot sync the folder " + dir.string());
  return std::nullopt;
}

bool processAlive(long pid) {
  if (pid <= 0 || pid > INT_MAX) return false;
  return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// Temporary files of a process that was killed mid-save never became prefs.json; they only take
// space. A temp of another live process (a second copy of the game) is left alone.
void removeLeftoverTemps(const fs::path& dir) {
  std::error_code ec;
  fs::directory_iterator it(dir, ec), end;
  for (; !ec && it != end; it.increment(ec)) {
    std::string name = it->path().filename().string();
    if (name.rfind(kTempPrefix, 0) != 0) continue;
    long pid = std::strtol(name.c_str() + std::strlen(kTempPrefix), nullptr, 10);
    if (pid != static_cast<long>(::getpid()) && processAlive(pid)) continue;
    std::error_code rm;
    fs::remove(it->path(), rm);
  }
}

}  // namespace

PrefStore::PrefStore(Trace& trace, Log& log) : trace_(trace), log_(log) {}

PrefStore::PrefStore(Trace& trace, Log& log, std::filesystem::path dir)
    : trace_(trace), log_(log), file_(std::move(dir) / kFileName) {
  load();
}

PrefStore::~PrefStore() = default;

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(defaultValue);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(defaultValue);
}

void PrefStore::setInt(std::string_view key, int value) {
  values_[std::string(key)] = value;
  written(key, value);
}

void PrefStore::setString(std::string_view key, std::string_view value) {
  values_[std::string(key)] = std::string(value);
  written(key, std::string(value));
}

void PrefStore::restore(const nlohmann::ordered_json& values) {
  if (!values.is_object()) return;
  for (auto& [key, v] : values.items()) {
    const bool fits = v.is_number_unsigned()  ? v.get<unsigned long long>() <= INT_MAX
                      : v.is_number_integer() ? v.get<long long>() >= INT_MIN && v.get<long long>() <= INT_MAX
                                              : false;
    if (fits)
      values_[key] = v.get<int>();
    else if (v.is_string())
      values_[key] = v.get<std::string>();
  }
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  dirty_ = true;
}

void PrefStore::keepInMemory() {
  file_.clear();
  moveAsidePending_ = false;
  keepOriginal_.reset();
}

void PrefStore::deleteAll() {
  values_.clear();
  dirty_ = true;
}

nlohmann::ordered_json PrefStore::all() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  // The map gives each key once and in order, so every entry goes straight to the end: the
  // ordered object's own insert searches its entries first, and listing n keys cost n².
  auto& entries = j.get_ref<nlohmann::ordered_json::object_t&>();
  entries.reserve(values_.size());
  for (const auto& entry : values_)
    std::visit([&](const auto& x) { entries.Container::emplace_back(entry.first, nlohmann::ordered_json(x)); },
               entry.second);
  return j;
}

bool PrefStore::save() {
  if (!dirty_) return true;
  if (file_.empty()) {
    dirty_ = false;
    return true;
  }
  fs::path dir = folder();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec)
    return failed("folder/" + std::to_string(ec.value()),
                  "cannot create the folder " + dir.string() + ": " + ec.message());

  if (moveAsidePending_ && !moveAside("")) return false;

  fs::path temp = dir / (kTempPrefix + std::to_string(::getpid()));
  if (keepOriginal_) {
    fs::path aside = asideName();
    if (auto err = writeAtomically(dir, temp, aside, *keepOriginal_))
      return failed("keep " + err->kind, "cannot keep a copy of the original: " + err->text);
    log_.info("prefs: kept the original " + file_.string() + " as " + aside.string());
    keepOriginal_.reset();
  }

  if (auto err = writeAtomically(dir, temp, file_, serialized(values_))) return failed(err->kind, err->text);

  warned_.clear();
  dirty_ = false;
  return true;
}

void PrefStore::load() {
  fs::path dir = folder();
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) {
    failed("folder/" + std::to_string(ec.value()), "cannot create the folder " + dir.string() + ": " + ec.message());
    return;
  }
  removeLeftoverTemps(dir);

  std::string problem;
  std::optional<std::string> bytes = readSmallFile(file_, problem);
  if (!bytes) {
    if (!problem.empty()) moveAside(problem);
    return;
  }
  FlatObjectReader reader;
  // A UTF-8 byte order mark in front is skipped by the parser: editors add one, and the
  // content after it is exactly ours, so refusing such a file would throw away good values.
  bool ok = nlohmann::json::sax_parse(bytes->begin(), bytes->end(), &reader, nlohmann::json::input_format_t::json,
                                      /*strict=*/true, /*ignore_comments=*/false);
  if (!ok) {
    moveAside(reader.problem.empty() ? std::string("it is not valid JSON") : reader.problem);
    return;
  }
  values_ = std::move(reader.values);
  if (reader.dropped.empty()) return;

  std::string names;
  int listed = 0;
  for (auto& [k, what] : reader.dropped) {
    if (listed == 10) {
      names += ", and " + std::to_string(reader.dropped.size() - 10) + " more";
      break;
    }
    names += (listed++ ? ", " : "") + quoted(k) + " (" + what + ")";
  }
  log_.warning("prefs: " + file_.string() + " has entries that are not an int or a string; ignored " + names +
               "; the original is kept aside before it is rewritten");
  keepOriginal_ = std::move(*bytes);
}

void PrefStore::written(std::string_view key, const Value& v) {
  dirty_ = true;
  nlohmann::ordered_json val;
  std::visit([&](auto& x) { val = x; }, v);
  trace_.emit("pref", {{"key", std::string(key)}, {"value", val}});
}

std::filesystem::path PrefStore::folder() const {
  fs::path dir = file_.parent_path();
  return dir.empty() ? fs::path(".") : dir;
}

std::filesystem::path PrefStore::asideName() const {
  // Numbered, not stamped with the clock: the name appears in the warning, and the same run must
  // give the same trace. The file's own modification time still says when it happened.
  const std::string base = file_.string() + ".damaged-";
  fs::path candidate;
  std::error_code ec;
  int n = 1;
  do candidate = base + std::to_string(n++);
  while (fs::symlink_status(candidate, ec).type() != fs::file_type::not_found && n < 100000);
  return candidate;
}

bool PrefStore::moveAside(const std::string& problem) {
  fs::path aside = asideName();
  if (::rename(file_.c_str(), aside.c_str()) == 0) {
    if (problem.empty())
      log_.info("prefs: moved the unreadable " + file_.string() + " aside to " + aside.string());
    else
      log_.warning("prefs: " + file_.string() + " cannot be used (" + problem + "); moved it aside to " +
                   aside.string() + " and started from defaults");
    moveAsidePending_ = false;
    return true;
  }
  int e = errno;
  if (e == ENOENT && problem.empty()) {
    // Someone removed it meanwhile: there is nothing left to protect.
    moveAsidePending_ = false;
    return true;
  }
  if (!problem.empty()) {
    // Without the move there is nowhere safe to write: saves wait until the file can be moved.
    log_.warning("prefs: " + file_.string() + " cannot be used (" + problem + ") and cannot be moved aside (" +
                 errnoText(e) + "); started from defaults and will not overwrite it");
    warned_.insert("aside/" + std::to_string(e));
    moveAsidePending_ = true;
    return false;
  }
  return failed("aside/" + std::to_string(e),
                "cannot move the unreadable " + file_.string() + " aside: " + errnoText(e));
}

bool PrefStore::failed(const std::string& kind, const std::string& text) {
  if (warned_.insert(kind).second)
    log_.warning("prefs: cannot save " + file_.string() + ": " + text + " (values are kept and saving is retried)");
  return false;
}

}  // namespace engine
