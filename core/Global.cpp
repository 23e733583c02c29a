/*
 * Puts the process-wide fields back to their starting values and reports most of them as ordered
 * JSON.
 */
#include "core/Global.h"

void Global::reset() {
  count = birdCount = TotalbirdCount = target = currentLevel = 0;
  botList.clear();
  brokenBotList.clear();
  world = "N";
  fromLevelSelection = false;
  tutorialDisplaye = false;
  exitLevel = 1;
  isBottleCollission = false;
  retryCount = 0;
  // GameScript has no registration of its own, so its scene name is restored here.
  GameScript::sceneName = "LEVEL_SELECT_new";
}

nlohmann::ordered_json Global::toJson() {
  // Entries whose Ref tests false are skipped, so the reported number can be smaller than
  // botList's size.
  int liveBottles = 0;
  for (auto& r : botList) liveBottles += r ? 1 : 0;
  return {{"count", count},
          {"birdCount", birdCount},
          {"TotalbirdCount", TotalbirdCount},
          {"target", target},
          {"currentLevel", currentLevel},
          {"botList", liveBottles},
          {"world", world},
          {"fromLevelSelection", fromLevelSelection},
          {"tutorialDisplaye", tutorialDisplaye},
          {"exitLevel", exitLevel},
          {"isBottleCollission", isBottleCollission},
          {"retryCount", retryCount}};
}
