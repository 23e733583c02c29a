#pragma once
// The level-1 tutorial overlay: it holds the level frozen while its panel is up, and its Done
// button starts the level.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class GameManager;

class GamePlayControllerTut : public engine::Component {
 public:
  engine::Ref<engine::GameObject> pauseBtn;
  engine::Ref<engine::GameObject> replayBtn;
  engine::Ref<engine::GameObject> doneBtn;
  engine::Ref<engine::GameObject> rewardBG;
  engine::Ref<engine::GameObject> TutorialPanel;
  engine::Ref<GameManager> gm;  // found when the overlay starts

  void start() override;
  void update() override;

  void doneSelected();
  void GoBack();
};
