#pragma once
// The keys of the preference store and the rules built on them: star sums, world and level
// unlocks, best-star writes, the timed-mode layout counter.
#include <string>

namespace engine {
class PrefStore;
}

namespace SavedKeys {

inline constexpr const char* SOUND = "SOUND";
inline constexpr const char* Music = "Music";
inline constexpr const char* Coins = "Coins";
inline constexpr const char* Selected = "Selected";
inline constexpr const char* TimerLevelNum = "TimerLevelNum";
inline constexpr const char* BottleHighScore = "BottleHighScore";
inline constexpr const char* RATED = "RATED";
inline std::string Purchased(int skin) { return "Purchased" + std::to_string(skin); }

inline constexpr int kCoinsDefault = 100;
inline constexpr int kLastTimedLayout = 82;

int getNatureStars(const engine::PrefStore& prefs);
int getDesertStars(const engine::PrefStore& prefs);
int getSnowStars(const engine::PrefStore& prefs);
bool isDesserUnlock(const engine::PrefStore& prefs);  // nature stars > 79
bool isSnowUnlock(const engine::PrefStore& prefs);    // desert stars > 39

// Open when the level that unlocks it (LevelRules::unlockedBy) has a star key; level 1 is
// always open, and an id that is not a level never is.
bool isLevelUnlocked(const engine::PrefStore& prefs, int id);
// Keeps the best rating: the key is written only when `stars` beats what it holds.
void saveBestStars(engine::PrefStore& prefs, int id, int stars);
// Adds to the "Coins" balance (a negative amount spends), stopping at the ends of the int range:
// a balance edited up to 2,147,483,647 stays there instead of wrapping to a negative number.
void addCoins(engine::PrefStore& prefs, int amount);
// +1, and a value above the last timed layout starts again at 1.
void advanceTimerLevel(engine::PrefStore& prefs);

}  // namespace SavedKeys
