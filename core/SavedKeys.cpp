/*
 * Works out star sums and unlocks from the per-level star keys at each call, with no cached copy,
 * so a write by saveBestStars shows in the next unlock check. The writers change the store passed
 * in and leave saving it to the caller.
 */
#include "core/SavedKeys.h"

#include <algorithm>
#include <climits>

#include "core/LevelRules.h"
#include "core/Levels.h"
#include "platform/engine/PrefStore.h"

namespace SavedKeys {

namespace {

int sumStars(const engine::PrefStore& prefs, Levels::World w) {
  int sum = 0;
  for (int id : Levels::levelsOf(w)) sum += prefs.getInt(Levels::starKey(id));
  return sum;
}

}  // namespace

int getNatureStars(const engine::PrefStore& prefs) { return sumStars(prefs, Levels::World::Nature); }
int getDesertStars(const engine::PrefStore& prefs) { return sumStars(prefs, Levels::World::Desert); }
int getSnowStars(const engine::PrefStore& prefs) { return sumStars(prefs, Levels::World::Snow); }
// 79 stars keep the world shut, 80 open it.
bool isDesserUnlock(const engine::PrefStore& prefs) { return getNatureStars(prefs) > 79; }
bool isSnowUnlock(const engine::PrefStore& prefs) { return getDesertStars(prefs) > 39; }

void addCoins(engine::PrefStore& prefs, int amount) {
  // Added as long long because int overflow is undefined: 2147483640 + 100 is clamped to
  // 2147483647 below.
  long long sum = static_cast<long long>(prefs.getInt(Coins, kCoinsDefault)) + amount;
  prefs.setInt(Coins, static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX)));
}

bool isLevelUnlocked(const engine::PrefStore& prefs, int id) {
  if (!Levels::isLevel(id)) return false;
  std::optional<int> opener = LevelRules::unlockedBy(id);
  // Presence alone counts, so a stored 0 also opens the level.
  return !opener || prefs.hasKey(Levels::starKey(*opener));
}

void saveBestStars(engine::PrefStore& prefs, int id, int stars) {
  if (stars > prefs.getInt(Levels::starKey(id))) prefs.setInt(Levels::starKey(id), stars);
}

void advanceTimerLevel(engine::PrefStore& prefs) {
  int n = prefs.getInt(TimerLevelNum, 0) + 1;
  // 81 moves to 82, and 82 wraps to 1.
  if (n > kLastTimedLayout) n = 1;
  prefs.setInt(TimerLevelNum, n);
}

}  // namespace SavedKeys
