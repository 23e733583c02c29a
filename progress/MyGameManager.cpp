/*
 * Keeps the mode of play and the table of seconds per level in one object that outlives scene
 * changes. The first holder to wake claims the role, survives loads and reads the table; later
 * ones lead to the removal of the copy. Instance finds the holder for a context and caches it, and
 * LevelSecondFor combines the mode with a level's number to look up its seconds. A table that
 * fails its checks is logged and leaves the lookup without values.
 */
#include "progress/MyGameManager.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "audio/GameSounds.h"
#include "core/Content.h"
#include "core/Levels.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/SettingsFile.h"

namespace {

// Far more than 86 numbers need; anything larger is not a time table.
constexpr std::uintmax_t kMaxFileBytes = 64 * 1024;
constexpr int kMaxSeconds = 3600;

using engine::settings::fail;

// Describes a wrong JSON value for an error message, naming arrays and objects by kind only so
// that large contents stay out of the log.
std::string describe(const nlohmann::json& j) {
  switch (j.type()) {
    case nlohmann::json::value_t::null: return "null";
    case nlohmann::json::value_t::boolean: return j.get<bool>() ? "true" : "false";
    case nlohmann::json::value_t::string: {
      std::string text = j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
      // The dumped text includes its quotes, so 60 plain characters make 62 and fit whole. A
      // longer text keeps the opening quote and 60 characters, then gets dots and a new closing
      // quote. Invalid UTF-8 is replaced in the dump instead of raising an exception.
      return "the text " + (text.size() > 62 ? text.substr(0, 61) + "...\"" : text);
    }
    case nlohmann::json::value_t::array: return "an array";
    case nlohmann::json::value_t::object: return "an object";
    default: return j.dump();
  }
}


}  // namespace

std::vector<int> MyGameManager::loadLevelSecond(const std::filesystem::path& file) {
  return parseLevelSecond(engine::settings::readSmallFile(file, kMaxFileBytes), file);
}

std::vector<int> MyGameManager::parseLevelSecond(std::string_view text, const std::filesystem::path& file) {
  // Repeats the size limit for callers that pass text directly and not through loadLevelSecond.
  if (text.size() > kMaxFileBytes) fail(file, "/", "the file is larger than " + std::to_string(kMaxFileBytes) + " bytes");
  nlohmann::json root;
  try {
    root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& e) {
    // The parser counts bytes from 1, so one is taken off to get an offset; the test for 0
    // prevents the unsigned value from wrapping.
    fail(file, lineAndColumn(text, e.byte ? e.byte - 1 : 0), "not valid JSON");
  } catch (const nlohmann::json::exception&) {
    // A number beyond a double ("1e999") is the only other way the parser gives up.
    fail(file, "/", "a number is too large");
  }
  if (!root.is_object()) fail(file, "/", "expected an object {...}, got " + describe(root));
  // Unknown names are looked for before missing ones, so a misspelt "LevelSecond" is reported
  // under the name actually written. These checks rely on fail not returning, since later lines
  // use what earlier ones established.
  for (auto it = root.begin(); it != root.end(); ++it)
    if (it.key() != "formatVersion" && it.key() != "LevelSecond") {
      // The key is echoed cut short, so a pasted blob does not flood the error line.
      std::string key = it.key().size() > 60 ? it.key().substr(0, 60) + "..." : it.key();
      // Control characters such as a line break would split the error line.
      for (char& c : key)
        if (static_cast<unsigned char>(c) < 0x20) c = '?';
      fail(file, "/" + key, "unknown field");
    }

  auto version = root.find("formatVersion");
  if (version == root.end()) fail(file, "/formatVersion", "required field is missing");
  // The integer test comes first, so 1.0 is refused as well as "1".
  if (!version->is_number_integer() || version->get<long long>() != 1)
    fail(file, "/formatVersion", "expected 1 (the only version so far), got " + describe(*version));

  auto table = root.find("LevelSecond");
  if (table == root.end()) fail(file, "/LevelSecond", "required field is missing");
  if (!table->is_array()) fail(file, "/LevelSecond", "expected an array of whole seconds, got " + describe(*table));
  if (table->size() != kLevelSecondCount)
    fail(file, "/LevelSecond",
         "expected " + std::to_string(kLevelSecondCount) + " entries (nature 0-49, desert 50-73, snow 74-85), got " +
             std::to_string(table->size()));

  std::vector<int> out;
  out.reserve(kLevelSecondCount);
  for (std::size_t i = 0; i < table->size(); ++i) {
    const nlohmann::json& v = (*table)[i];
    const std::string where = "/LevelSecond/" + std::to_string(i);
    if (!v.is_number()) fail(file, where, "expected a whole number of seconds, got " + describe(v));
    // Reading as a double lets 30.0 pass as 30 while 30.5 is refused. The range check must stay
    // ahead of the cast to int, which huge values would overflow.
    double d = v.get<double>();
    if (d != std::floor(d)) fail(file, where, "expected a whole number of seconds, got " + v.dump());
    if (d < 1 || d > kMaxSeconds)
      fail(file, where, "expected a whole number from 1 to " + std::to_string(kMaxSeconds) + ", got " + v.dump());
    out.push_back(static_cast<int>(d));
  }
  return out;
}

MyGameManager* MyGameManager::Instance(engine::Context& ctx) {
  MyGameManager* cached = instance.get();
  // The cached holder is used only if it belongs to this context and is not about to be destroyed.
  // Otherwise a new search replaces the cache, even with null.
  if (cached && &cached->context() == &ctx && !cached->gameObject().destroyRequested()) return cached;
  MyGameManager* found = ctx.findObjectOfType<MyGameManager>();
  instance = found;
  return found;
}

void MyGameManager::resetStatics() {
  ISGenerate = false;
  instance.reset();
}

MyGameManager::Modetype MyGameManager::modeOf(Levels::World world) {
  switch (world) {
    case Levels::World::Desert: return Modetype::Desert;
    case Levels::World::Snow: return Modetype::Snow;
    default: return Modetype::Nature;
  }
}

MyGameManager* MyGameManager::create(engine::Context& ctx) {
  engine::Context::Batch batch(ctx);
  // The name matters: awake looks up surplus copies by it.
  engine::GameObject* go = ctx.createObject("MyGameManager");
  auto* star = go->addComponent<engine::AudioSource>();
  star->clip = GameSounds::star();
  star->playOnAwake = false;
  star->traceName = "StarSound";
  auto* holder = go->addComponent<MyGameManager>();
  holder->StarSound = star;
  return holder;
}

std::optional<int> MyGameManager::LevelSecondFor(int levelId) const {
  if (PlayMode == Modetype::Timer || !Levels::isLevel(levelId)) return std::nullopt;
  // The mode, not the level id, picks the section of the table. Desert entries begin at 50, so the
  // third desert level reads 50 + 3 - 1 = 52. An empty table fails the bounds test below and gives
  // no value.
  int base = PlayMode == Modetype::Desert ? kDesertBase : PlayMode == Modetype::Snow ? kSnowBase : 0;
  int index = base + Levels::numberInWorld(levelId) - 1;
  if (index < 0 || index >= static_cast<int>(LevelSecond.size())) return std::nullopt;
  return LevelSecond[static_cast<std::size_t>(index)];
}

void MyGameManager::awake() {
  engine::Context& ctx = context();
  if (!ISGenerate) {
    ISGenerate = true;
    ctx.dontDestroyOnLoad(&gameObject());
    // Renaming the lasting holder keeps the search for "MyGameManager" at the end of this method
    // from finding and destroying it.
    gameObject().setName("MainMyGameManager");
    // Only the holder that stays reads the table; the copies of later scenes go at once.
    if (LevelSecond.empty()) {
      try {
        // Assignment happens only after the whole table has passed, so a failure leaves it empty,
        // never half filled.
        LevelSecond = loadLevelSecond(contentRoot() / kLevelSecondFile);
      } catch (const std::exception& e) {
        ctx.log().error(e.what());
      }
    }
    return;
  }
  if (engine::GameObject* copy = ctx.find("MyGameManager")) ctx.destroy(copy);
}
