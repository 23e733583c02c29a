#pragma once
// The persistent mode holder: which mode is being played (a world or the timed run) and the
// data every scene needs: the time limit of each world level, the bottle looks, the star sound
// and the music button's pictures.
//
// Every scene carries its own copy named "MyGameManager". The first one ever created makes
// itself persistent and is renamed "MainMyGameManager"; in each later scene the copy named
// "MyGameManager" is destroyed, so PlayMode and the rest live for the whole process.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/Levels.h"
#include "core/ProcessState.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Ref.h"

namespace engine {
class Context;
}

class MyGameManager : public engine::Component {
 public:
  enum class Modetype : int32_t { Nature = 0, Desert = 1, Snow = 2, Timer = 3 };

  Modetype PlayMode = Modetype::Nature;
  // Seconds allowed for each world level: nature 0-49, desert 50-73, snow 74-85. Filled from
  // content/LevelSecond.json when the first holder is created, unless a scene set it already.
  std::vector<int> LevelSecond;
  // Three looks per bottle skin: skin k uses entries 3k, 3k+1 and 3k+2. May be empty until the
  // art is made; readers must cope.
  std::vector<std::shared_ptr<engine::Sprite>> BottleSprite;
  engine::Ref<engine::AudioSource> StarSound;
  std::shared_ptr<engine::Sprite> MusicOn;
  std::shared_ptr<engine::Sprite> MusicOff;

  static inline bool ISGenerate = false;

  static constexpr int kLevelSecondCount = 86;
  static constexpr int kDesertBase = 50;
  static constexpr int kSnowBase = 74;
  static constexpr const char* kLevelSecondFile = "LevelSecond.json";

  // The cached holder while it lives, else the first one in the scene (then cached), else null.
  static MyGameManager* Instance(engine::Context& ctx);
  // A fresh process: no holder made persistent yet, nothing cached.
  static void resetStatics();
  // The mode that plays a world's levels.
  static Modetype modeOf(Levels::World world);

  // A scene's copy: an object "MyGameManager" with the holder and its star sound.
  static MyGameManager* create(engine::Context& ctx);

  // The time limit of a level in the current mode: the entry at the mode's base plus the level's
  // number within its world, minus one. None in the timed mode, for ids that are not levels, and
  // when the table has no such entry (it failed to load).
  std::optional<int> LevelSecondFor(int levelId) const;

  // Reads and checks a time table. Throws std::runtime_error "<file>: <JSON path>: <problem>".
  static std::vector<int> loadLevelSecond(const std::filesystem::path& file);
  // The same for text already read; `file` is only used in messages.
  static std::vector<int> parseLevelSecond(std::string_view text, const std::filesystem::path& file);

  void awake() override;
  bool wantsUpdate() const override { return false; }

 private:
  static inline engine::Ref<MyGameManager> instance;
};

inline const ProcessState::Registration myGameManagerState{"MyGameManager", &MyGameManager::resetStatics};
