#pragma once
// The controls shown during play: the pause bar with its sound and music switches, replay and
// leaving the level. One per level scene (and in the timed-mode scene).
#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"

class GamePlayController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gamePausePanel;
  engine::Ref<engine::GameObject> pauseBtn;
  engine::Ref<engine::GameObject> replayBtn;
  engine::Ref<engine::GameObject> sound;  // shown while sound effects are on
  engine::Ref<engine::GameObject> mute;   // shown while sound effects are off
  engine::Ref<engine::Image> MusicBtn;
  static inline engine::Ref<GamePlayController> Instant;

  void start() override;
  bool wantsUpdate() const override { return false; }

  void pause();
  void resume();
  void Sound();
  void Mute();
  void MusicBtnClick();
  void Load(int level);  // replays the current level; the argument is ignored
  void GoBack();
  void YesGoback();
  void GoToMain();

  // True while the pause panel of the current scene is shown.
  static bool paused();

 private:
  void showMusicImage();
};

inline const ProcessState::Registration gamePlayControllerState{"GamePlayController",
                                                                  [] { GamePlayController::Instant.reset(); }};
