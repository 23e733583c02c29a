// Temporary in-memory form; the file-backed store replaces it.
#include "platform/engine/PrefStore.h"

#include "platform/engine/Log.h"
#include "platform/engine/Trace.h"

namespace engine {

PrefStore::PrefStore(Trace& trace, Log& log) : trace_(trace), log_(log) {}
PrefStore::PrefStore(Trace& trace, Log& log, std::filesystem::path dir) : trace_(trace), log_(log), file_(dir / "prefs.json") {}
PrefStore::~PrefStore() = default;
int PrefStore::getInt(std::string_view key, int d) const {
  auto it = values_.find(key);
  if (it == values_.end()) return d;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return d;
}
std::string PrefStore::getString(std::string_view key, std::string_view d) const {
  auto it = values_.find(key);
  if (it == values_.end()) return std::string(d);
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return std::string(d);
}
void PrefStore::setInt(std::string_view key, int v) { values_[std::string(key)] = v; written(key, v); }
void PrefStore::setString(std::string_view key, std::string_view v) { values_[std::string(key)] = std::string(v); written(key, std::string(v)); }
bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }
void PrefStore::deleteKey(std::string_view key) { auto it = values_.find(key); if (it != values_.end()) { values_.erase(it); dirty_ = true; } }
void PrefStore::deleteAll() { values_.clear(); dirty_ = true; }
bool PrefStore::save() { dirty_ = false; return true; }
nlohmann::ordered_json PrefStore::all() const {
  nlohmann::ordered_json j = nlohmann::ordered_json::object();
  for (auto& [k, v] : values_) std::visit([&](auto& x) { j[k] = x; }, v);
  return j;
}
void PrefStore::load() {}
void PrefStore::written(std::string_view key, const Value& v) {
  dirty_ = true;
  nlohmann::ordered_json val;
  std::visit([&](auto& x) { val = x; }, v);
  trace_.emit("pref", {{"key", std::string(key)}, {"value", val}});
}

}  // namespace engine
