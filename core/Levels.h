#pragma once
// Level numbering: 86 level ids in three worlds, their scene names, star keys, the number shown
// within a world and the play order across worlds. The worlds and the play order themselves are
// rows of the level table (core/LevelRules.h), which also holds every other per-level rule.
#include <optional>
#include <string>
#include <vector>

namespace Levels {

enum class World { None, Nature, Desert, Snow };

bool isLevel(int id);
World worldOf(int id);                // None for ids that are not levels
char worldCode(World w);              // 'N', 'D', 'S'
int numberInWorld(int id);            // 113 -> 13, 213 -> 13, 25 -> 1; other ids as they are
std::string sceneName(int id);        // "LEVEL113"
std::string starKey(int id);          // "level113"
std::optional<int> idFromSceneName(const std::string& scene);  // "LEVEL7" -> 7; not a level -> none

const std::vector<int>& playOrder();  // 1..12, 113..150, 13..24, 213..224, 25..36
const std::vector<int>& levelsOf(World w);
std::optional<int> nextLevel(int id);  // none after 36, and for ids that are not levels

// The replay-counter band base that a level scene copies into Global.retryCount.
int retryBase(int id);

}  // namespace Levels
