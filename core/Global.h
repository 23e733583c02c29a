#pragma once
// Process-wide state carried from one scene to the next. Static fields only; they keep their
// values across scene loads until the process ends.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ProcessState.h"
#include "platform/engine/Ref.h"

namespace engine {
class GameObject;
class Component;
}  // namespace engine

struct Global {
  static inline int count = 0;           // bottles counted as down in the current level
  static inline int birdCount = 0;       // balls thrown so far in the current level
  static inline int TotalbirdCount = 0;  // balls available in the current level
  static inline int target = 0;          // bottles that must go down to win
  static inline int currentLevel = 0;    // level being played, or last played
  // Bottles already counted as down; entries of earlier levels simply never match again.
  static inline std::vector<engine::Ref<engine::GameObject>> botList;
  // Fragmentation components of shattered bottles and boxes, whose pieces the ball clears.
  static inline std::vector<engine::Ref<engine::Component>> brokenBotList;
  static inline std::string world = "N";
  static inline bool fromLevelSelection = false;
  static inline bool tutorialDisplaye = false;
  static inline int exitLevel = 1;
  static inline bool isBottleCollission = false;
  static constexpr int retryCount1 = 3;  // levels 1-12 and 113-120
  static constexpr int retryCount2 = 3;  // levels 121-140
  static constexpr int retryCount3 = 2;  // levels 141-150
  static constexpr int retryCount4 = 2;  // every other level
  static inline int retryCount = 0;

  // Back to the values of a fresh process, with GameScript's scene name (see resetProcessState).
  static void reset();
  // The fields as the trace's end line reports them.
  static nlohmann::ordered_json toJson();
};

// The replay operation keeps the scene to reload here.
struct GameScript {
  static inline std::string sceneName = "LEVEL_SELECT_new";
};

inline const ProcessState::Registration globalState{"Global", &Global::reset};

// Physics constants of the ball.
struct GameVariables {
  // Rest threshold, compared with the squared speed: at or below 0.3 units/s is at rest.
  static constexpr float MinVelocity = 0.09f;
  static constexpr float BirdColliderRadiusNormal = 0.45f;  // a thrown ball
  static constexpr float BirdColliderRadiusBig = 4.5f;      // a waiting ball: a large grab target
  static constexpr float BirdColliderRadiusZero = 0.0f;     // while the player pulls it
};
