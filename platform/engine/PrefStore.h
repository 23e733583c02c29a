#pragma once
// The persistent key-value preference store: ints and strings by key.
//
// On disk it is `prefs.json` in the data folder, one JSON object from key to integer or string
// ({"SOUND":1,"level1":3,"RATED":"Y"}). Changes are written atomically (temporary file, fsync,
// rename, fsync of the folder) by the end of any frame that changed something, and on quit, so
// a crash or a killed process never loses a committed value. A file that cannot be read is
// renamed aside (prefs.json.damaged-<n>, the first free number), a warning is logged and traced,
// and play starts from defaults: the store never overwrites a file it could not read. Warnings
// carry neither the time nor the process id, so the same run gives the same trace.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

namespace engine {

class Trace;
class Log;

class PrefStore {
 public:
  using Value = std::variant<int, std::string>;

  // A store that lives in memory only (tests, or a data folder that cannot be used).
  PrefStore(Trace& trace, Log& log);
  // A store backed by `dir`/prefs.json; the folder is created when missing.
  PrefStore(Trace& trace, Log& log, std::filesystem::path dir);
  ~PrefStore();

  int getInt(std::string_view key, int defaultValue = 0) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;
  void setInt(std::string_view key, int value);
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();
  // Puts back keys as all() gave them (integers and strings; anything else is skipped), without
  // tracing them as writes: a replay starts from the keys its recording began with.
  void restore(const nlohmann::ordered_json& values);

  // Writes now when something changed since the last write; false when the write failed (the
  // values stay in memory and are tried again at the next flush).
  bool save();
  bool dirty() const { return dirty_; }
  // From now on the store lives in memory only and never writes its file again: for a throwaway
  // copy of the running game (a forked process), which keeps every value without copying one.
  void keepInMemory();
  const std::filesystem::path& file() const { return file_; }
  // Every key with its value, in key order (for the trace's end line).
  nlohmann::ordered_json all() const;

 private:
  void load();
  void written(std::string_view key, const Value& v);
  std::filesystem::path folder() const;
  // A name beside prefs.json (prefs.json.damaged-<n>) that nothing uses yet.
  std::filesystem::path asideName() const;
  // Moves an unreadable prefs.json out of the way; false when it is still in place.
  bool moveAside(const std::string& problem);
  // Warns once per kind of failure until a save succeeds again; always returns false.
  bool failed(const std::string& kind, const std::string& text);

  Trace& trace_;
  Log& log_;
  std::filesystem::path file_;  // empty for a memory store
  std::map<std::string, Value, std::less<>> values_;
  bool dirty_ = false;
  // An unreadable file that could not be moved aside yet: no save may replace it until it is.
  bool moveAsidePending_ = false;
  // The original bytes of a file with entries we dropped, kept aside before the first rewrite.
  std::optional<std::string> keepOriginal_;
  std::set<std::string> warned_;
};

}  // namespace engine
