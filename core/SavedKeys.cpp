#include "core/SavedKeys.h"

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
bool isDesserUnlock(const engine::PrefStore& prefs) { return getNatureStars(prefs) > 79; }
bool isSnowUnlock(const engine::PrefStore& prefs) { return getDesertStars(prefs) > 39; }

bool isLevelUnlocked(const engine::PrefStore& prefs, int id) {
  if (id == 1) return true;
  if (id == 113) return prefs.hasKey(Levels::starKey(12));
  if (id == 213) return prefs.hasKey(Levels::starKey(24));
  return prefs.hasKey(Levels::starKey(id - 1));
}

void saveBestStars(engine::PrefStore& prefs, int id, int stars) {
  if (stars > prefs.getInt(Levels::starKey(id))) prefs.setInt(Levels::starKey(id), stars);
}

void advanceTimerLevel(engine::PrefStore& prefs) {
  int n = prefs.getInt(TimerLevelNum, 0) + 1;
  if (n > kLastTimedLayout) n = 1;
  prefs.setInt(TimerLevelNum, n);
}

}  // namespace SavedKeys
