#pragma once
// The screen-space interface of a level scene: the clock, the pause and replay controls, the
// pause panel, the exit popup, the dim backdrop, the won and lost panels and the reward offer,
// all under one Canvas.
//
//   LevelPanels ui = LevelPanels::build(ctx);
//   gm->gameOverPanel = ui.gameOverPanel;
//   ui.NextLevel->onClick.push_back([...] { ... });
//
// Every object that a component field refers to carries that field's name; every button object
// is named after the operation it will call (see the member comments), so scripts can press
// them by name ({"click":"pause"}). Controls that the level code shows and hides as a unit
// (`pauseBtn`, `levelup`, `retry`, …) are holders named after the field, with the pressable
// button inside them. The buttons come with empty onClick lists: the level scene builder binds
// them.
//
// Start state: the clock and the pause and replay controls are shown; the backdrop, both panels,
// the reward offer, the pause panel, the exit popup and every star picture are hidden (the trace
// records an `active` false line for each). The controls inside the hidden panels are shown, so
// the panels come up complete.
//
// The texts are the English ones the level controller starts from; it writes the level numbers,
// the localized titles and the skip prompt when the level starts.
#include <array>
#include <memory>

#include "platform/engine/Button.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Context.h"
#include "platform/engine/Draw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

class LevelPanels {
 public:
  // Where the canvas sits among other screen drawables (the scene loader's canvas goes above).
  static constexpr int kSortingOrder = 10;

  // Creates the whole interface under a new root object "LevelCanvas" (inside one build batch).
  static LevelPanels build(engine::Context& ctx);

  // The timed run's additions on the same canvas: the run's count and best under the clock, and
  // the end-of-run panel (hidden) with its menu and replay buttons for the caller to bind.
  struct TimedRun {
    engine::Ref<engine::Text> BrokenBottleText, BrokenBottleHighScoreText;
    engine::Ref<engine::GameObject> GameCompletePopup;  // a full-screen holder: dim and panel
    engine::Ref<engine::Text> runCount, runBest;
    engine::Ref<engine::GameObject> newBest;
    engine::Ref<engine::Button> MenuBtnClick, ReplayBtnClick;
  };
  static TimedRun buildTimedRun(engine::Context& ctx, const LevelPanels& ui);

  engine::Ref<engine::GameObject> root;
  engine::Ref<engine::Canvas> canvas;

  // ---- play bar ----
  engine::Ref<engine::Text> TimeText;           // "00 : 00" on a rounded plate, top centre
  engine::Ref<engine::GameObject> pauseBtn;     // holder, top left
  engine::Ref<engine::Button> pause;            // object "pause"
  engine::Ref<engine::GameObject> replayBtn;    // holder, top right
  engine::Ref<engine::Button> replay;           // object "replayBtn/Load" (the play bar's replay)
  engine::Ref<engine::GameObject> ballCounter;  // inside `pauseBtn`, beside the button: a ball and the count
  engine::Ref<engine::Text> ballsLeft;          // "× 0" until the level's counter writes it

  // ---- pause panel (hidden) ----
  engine::Ref<engine::GameObject> gamePausePanel;
  engine::Ref<engine::Button> resume;           // object "resume"
  engine::Ref<engine::GameObject> sound;        // shown while sound effects are on
  engine::Ref<engine::Button> muteButton;       // object "Mute", inside `sound`
  engine::Ref<engine::GameObject> mute;         // shown while sound effects are off (hidden)
  engine::Ref<engine::Button> soundButton;      // object "Sound", inside `mute`
  engine::Ref<engine::GameObject> MusicBtn;     // carries the music switch's Image
  engine::Ref<engine::Image> musicImage;        // MusicBtn's Image: set MusicOn or MusicOff on it
  engine::Ref<engine::Button> MusicBtnClick;    // object "MusicBtnClick", covers MusicBtn
  engine::Ref<engine::Button> GoToMain;         // object "GoToMain"
  engine::Ref<engine::Button> pausePanelReplay; // object "gamePausePanel/Load"
  std::shared_ptr<engine::Sprite> MusicOn, MusicOff;  // the music switch's two looks

  // ---- exit popup ----
  engine::Ref<engine::GameObject> PlayScreenExitPopup;  // shown holder for the popup component
  engine::Ref<engine::GameObject> ExitPopup;            // its first child, the popup (hidden)
  engine::Ref<engine::Button> PlayExitYesClick;         // object "PlayExitYesClick"
  engine::Ref<engine::Button> PlayExitNoClick;          // object "PlayExitNoClick"

  // ---- behind the panels (hidden) ----
  engine::Ref<engine::GameObject> blackBg;

  // ---- won panel (hidden) ----
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::Text> txt;                // title
  engine::Ref<engine::Text> levelNo;
  engine::Ref<engine::GameObject> star1, star2, star3;  // one-, two-, three-star rows (hidden)
  std::array<engine::Ref<engine::GameObject>, 3> stars;  // single animated stars (hidden)
  engine::Ref<engine::Text> WinPanelCoinText;
  engine::Ref<engine::GameObject> levelup, retry, menu;  // holders
  engine::Ref<engine::Button> NextLevel;        // object "NextLevel", inside `levelup`
  engine::Ref<engine::Button> Load;             // object "Load", inside `retry`
  engine::Ref<engine::Button> GoBack;           // object "GoBack", inside `menu`

  // ---- lost panel (hidden) ----
  engine::Ref<engine::GameObject> gameFailed;
  engine::Ref<engine::Text> gameFailedMsg;      // title
  engine::Ref<engine::Text> levelNoFail;
  engine::Ref<engine::GameObject> star0;        // the zero-star row (hidden)
  engine::Ref<engine::Image> ZeroStarsImage;    // the middle star of star0
  engine::Ref<engine::GameObject> failRetry, failMenu;  // holders
  engine::Ref<engine::Button> failLoad;         // object "gameFailed/Load", inside `failRetry`
  engine::Ref<engine::Button> failGoBack;       // object "gameFailed/GoBack", inside `failMenu`
  engine::Ref<engine::GameObject> skipLevelBtn; // the skip-level offer, a button itself
  engine::Ref<engine::Button> skipLevel;        // skipLevelBtn's Button
  engine::Ref<engine::Text> skipLevelText;

  // ---- reward offer (hidden), over the lost panel's place ----
  engine::Ref<engine::GameObject> rewardCanvas;
  engine::Ref<engine::Text> rewardPrompt;       // "Watch video to continue"
  engine::Ref<engine::Button> TaskOnClick;      // object "TaskOnClick": watch the video
  engine::Ref<engine::Image> LoadingBar;        // the countdown ring around the watch button
  engine::Ref<engine::Button> skipRewardVideo;  // object "skipRewardVideo": decline
};
