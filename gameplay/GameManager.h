#pragma once
// The level controller: one per level scene. It collects the balls, bottles and planks, runs the
// phases of a level (ball to the slingshot, aim and release, settle, camera home, next ball or
// verdict), keeps the level clock and reacts to the back key. Bottles, popups and menus of the
// same scene reach it through `Instant` and the static panel mirrors.
#include <span>
#include <string>
#include <vector>

#include "core/LevelClock.h"
#include "core/ProcessState.h"
#include "gameplay/GameState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

class CameraFollow;
class SlingShot;

class GameManager : public engine::Component {
 public:
  // ---- scene data and state, in their established order ----
  engine::Ref<CameraFollow> cameraFollow;
  bool isReward = false;
  int currentBirdIndex = 0;
  engine::Ref<engine::GameObject> gameOverPanel;  // the won panel
  engine::Ref<engine::GameObject> gameFailed;     // the lost panel
  engine::Ref<engine::GameObject> rewardCanvas;
  engine::Ref<engine::GameObject> blackBg;
  engine::Ref<engine::GameObject> levelup;
  engine::Ref<engine::GameObject> menu;
  engine::Ref<engine::GameObject> retry;
  engine::Ref<engine::GameObject> failRetry;
  engine::Ref<engine::GameObject> failMenu;
  engine::Ref<engine::GameObject> skipLevelBtn;
  engine::Ref<SlingShot> slingShot;
  int target = 0;
  int currentLevel = 0;
  std::vector<engine::Ref<engine::GameObject>> bricks;
  std::vector<engine::Ref<engine::GameObject>> birds;  // playable balls in name order
  std::vector<engine::Ref<engine::GameObject>> pigs;
  engine::Ref<engine::GameObject> star1, star2, star3;
  engine::Ref<engine::GameObject> star0;
  engine::Ref<engine::GameObject> pauseBtn, replayBtn;
  engine::Ref<engine::GameObject> tutorAnim, tutorOkBtn, blurBG;
  engine::Ref<engine::GameObject> rewardBall;  // the reserve ball, never brought into play
  engine::Ref<engine::Text> txt;
  engine::Ref<engine::Text> levelNo, levelNoFail;
  engine::Ref<engine::Text> skipLevelText;
  engine::Ref<engine::Image> ZeroStarsImage;
  engine::Ref<engine::Text> gameFailedMsg;
  float timer = 0, timermax = 0;
  std::vector<engine::Ref<engine::GameObject>> stars;
  engine::Ref<engine::Text> TimeText;
  engine::Ref<engine::Text> WinPanelCoinText;

  // ---- process-wide; a new level scene overwrites them ----
  static inline GameState gameState = GameState::Start;
  static inline engine::Ref<engine::GameObject> blackBg2, levelup2, menu2, retry2;
  static inline engine::Ref<engine::Text> txt2, gameFailedMsg2;
  static inline engine::Ref<engine::GameObject> gameFailed2;
  static inline float& TimerNum = LevelClock::TimerNum;  // the level clock, seconds, counting down
  static inline engine::Ref<GameManager> Instant;

  // ---- lifecycle ----
  void awake() override;
  void onEnable() override;
  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  std::span<const engine::NamedMethod> methods() const override;

  // ---- level phases ----
  void MyAwake();
  std::vector<engine::GameObject*> FindObsWithTag(const std::string& tag);
  static int CompareObNames(const engine::GameObject& a, const engine::GameObject& b);
  void AnimateBirdToSlingshot();
  void AnimateCameraToStartPosition();
  bool BricksBirdsPigsStoppedMoving();
  void SlingShotBirdThrown();
  void enableSling();
  bool Waited(float seconds);

  // ---- reward outcomes ----
  void VideoReward();
  void skipRewardVideo();

  // ---- verdict ----
  void checkResult();
  void checkBottleCollision();
  bool AllPigsAreDestroyed();
  void ShowStars(int count);

  // The clock as the level shows it: minutes " : " seconds, zero-padded.
  static std::string clockText(float seconds);

 private:
  // Objects with the tag, including the layout pieces the build-up is still hiding.
  std::vector<engine::GameObject*> withBuildUp(const std::string& tag);
  void cameraHome();
  void openEarlyWonPanel();
  void showLostPanel();
  void hideLevelControls();
  int earnedStars() const;
  bool subscribed_ = false;
};

inline const ProcessState::Registration gameManagerState{"GameManager", [] {
  GameManager::gameState = GameState::Start;
  for (auto* mirror : {&GameManager::blackBg2, &GameManager::levelup2, &GameManager::menu2, &GameManager::retry2,
                       &GameManager::gameFailed2})
    mirror->reset();
  GameManager::txt2.reset();
  GameManager::gameFailedMsg2.reset();
  GameManager::Instant.reset();
}};
