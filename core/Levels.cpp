/*
 * Answers questions about level ids from the level table and converts between ids and scene names.
 * The two lists are built once, on first use, and handed out by reference. Questions about a
 * single id go through the table's lookup, and an unknown id gets a fallback instead of an error.
 */
#include "core/Levels.h"

#include <array>

#include "core/Global.h"
#include "core/LevelRules.h"

namespace Levels {

// The worlds, the play order and each level's place in them come from the level table.

const std::vector<int>& levelsOf(World w) {
  // Indexed by the World value, so it needs a slot for each enumerator, None included; a new world
  // means a larger array.
  static const std::array<std::vector<int>, 4> byWorld = [] {
    std::array<std::vector<int>, 4> lists;
    for (const LevelRules::Rule& r : LevelRules::all()) lists[static_cast<size_t>(r.world)].push_back(r.id);
    return lists;
  }();
  return byWorld[static_cast<size_t>(w)];  // None holds no level
}

const std::vector<int>& playOrder() {
  static const std::vector<int> order = [] {
    std::vector<int> ids;
    for (const LevelRules::Rule& r : LevelRules::all()) ids.push_back(r.id);
    return ids;
  }();
  return order;
}

World worldOf(int id) {
  const LevelRules::Rule* r = LevelRules::find(id);
  return r ? r->world : World::None;
}

bool isLevel(int id) { return LevelRules::find(id) != nullptr; }

char worldCode(World w) {
  switch (w) {
    case World::Desert: return 'D';
    case World::Snow: return 'S';
    default: return 'N';
  }
}

int numberInWorld(int id) {
  const LevelRules::Rule* r = LevelRules::find(id);
  return r ? r->numberInWorld : id;
}

std::string sceneName(int id) { return "LEVEL" + std::to_string(id); }
std::string starKey(int id) { return "level" + std::to_string(id); }

std::optional<int> idFromSceneName(const std::string& scene) {
  // Six to eight characters leave one to three digits after "LEVEL", so id stays at or below 999
  // and cannot overflow.
  if (scene.size() < 6 || scene.compare(0, 5, "LEVEL") != 0 || scene.size() > 8) return std::nullopt;
  int id = 0;
  for (size_t i = 5; i < scene.size(); ++i) {
    if (scene[i] < '0' || scene[i] > '9') return std::nullopt;
    id = id * 10 + (scene[i] - '0');
  }
  // A leading zero is refused so that each level has one scene name: "LEVEL07" would otherwise
  // also give 7.
  if (scene[5] == '0' || !isLevel(id)) return std::nullopt;
  return id;
}

std::optional<int> nextLevel(int id) { return LevelRules::next(id); }

int retryBase(int id) {
  switch (LevelRules::retryBand(id)) {
    case 1: return Global::retryCount1;
    case 2: return Global::retryCount2;
    case 3: return Global::retryCount3;
    default: return Global::retryCount4;
  }
}

}  // namespace Levels
