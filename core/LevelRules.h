#pragma once
// Every rule the game ties to a level id, in one table.
//
// The worlds are ranges of ids played in a fixed order; where a level stands in that order
// gives its world, its number within the world, the level after it and whether it closes its
// world. A handful of levels behave differently because of what stands in them (things that
// keep moving after a shot, a track that does not suit them, a hint over the water); those are
// listed once, in LevelRules.cpp. Callers ask the table by name, so no other file types a level
// id. Ids that are not levels get the answers of no level: no world, no next level, nothing
// special.
#include <optional>
#include <vector>

#include "core/Levels.h"

namespace LevelRules {

struct Rule {
  int id = 0;
  Levels::World world = Levels::World::None;
  int numberInWorld = 0;           // 1-based, as the panels show it: 113 is nature level 13
  std::optional<int> next;         // the next level in play order; none after the last one
  std::optional<int> unlockedBy;   // the level whose win opens this one; none: always open
  bool worldEnd = false;           // the last level of its world
  bool tutorial = false;           // opens with the how-to-play overlay, frozen until its Done
  Levels::World music = Levels::World::None;  // whose track plays here; None: no track is touched
  bool slowVerdict = false;        // the verdict waits 5.5 s, with no quick lost check
  bool longFlight = false;         // a ball that never slows down goes after 9.5 s, not 7
  bool fixedStars = false;         // the early won panel and a bottle's win always give 3 stars
  int retryBand = 4;               // which of Global's replay-counter bases (1 to 4) it starts from
  int selectionPageSteps = 0;      // pages level selection steps forward to come back to it
  int waterHintArrowGroups = 0;    // 0: no water hint; else the groups of arrows under the hint
};

// The 86 levels, in play order.
const std::vector<Rule>& all();
// The level's rule; null for ids that are not levels.
const Rule* find(int id);

// ---- named questions; each answers for any id ----
bool isWorldEnd(int id);
bool hasTutorial(int id);
// The world whose track plays in the level, or None where no track is started or stopped.
Levels::World musicOf(int id);
bool hasSlowVerdict(int id);
bool hasLongFlight(int id);
bool hasFixedStars(int id);
// None for level 1 (always open) and for ids that are not levels.
std::optional<int> unlockedBy(int id);
std::optional<int> next(int id);
int retryBand(int id);
int selectionPageSteps(int id);
int waterHintArrowGroups(int id);

}  // namespace LevelRules
