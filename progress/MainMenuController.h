#pragma once
// The home of the game: the home buttons, the settings drawer with the sound and music switches,
// the world panel with a card per world, and the popups around them (exit, locked-world notices,
// the paid edition, rating). It opens a world from the stars saved so far, sets the mode of play
// and hands over to level selection or the timed run.
#include <memory>
#include <span>
#include <string>

#include "platform/engine/AudioSource.h"
#include "platform/engine/Component.h"
#include "platform/engine/Draw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

namespace engine {
class Animator;
class PrefStore;
}  // namespace engine

class MainMenuController : public engine::Component {
 public:
  engine::Ref<engine::GameObject> sound;  // shown while "SOUND" is 1
  engine::Ref<engine::GameObject> mute;   // shown otherwise
  engine::Ref<engine::GameObject> UIComponents;
  engine::Ref<engine::GameObject> ExitPanel;
  engine::Ref<engine::GameObject> WorldPanel;
  engine::Ref<engine::GameObject> rateUsPopup;
  engine::Ref<engine::GameObject> ProPopupPanel;
  engine::Ref<engine::Text> nStarCount, dStartCount, sStarCount;
  engine::Ref<engine::GameObject> desertStars, snowStars;
  engine::Ref<engine::GameObject> desertLock, snowLock;
  engine::Ref<engine::GameObject> lockPopup, snowLockPopup;
  engine::Ref<engine::Text> natureWorldTopText, natureWorldBottomText;
  engine::Ref<engine::Text> desertWorldTopText, desertWorldBottomText;
  engine::Ref<engine::Text> snowyWorldTopText, snowyWorldBottomText;
  engine::Ref<engine::Text> worldLockedDescriptionText, desLockTxt, snowLockTxt;
  engine::Ref<engine::Text> CoinText;
  bool IsSettingOut = false;
  engine::Ref<engine::Image> Musicbtn;
  engine::Ref<engine::Animator> SettingBtn;
  engine::Ref<engine::GameObject> BottlePurchasePanel;
  std::shared_ptr<engine::Sprite> MusicOff, MusicOn;
  engine::Ref<engine::AudioSource> BottleShot1, BottleShot2;

  // The star sums and world tests, shared with level selection.
  static int getNatureStars(const engine::PrefStore& prefs);
  static int getDesertStars(const engine::PrefStore& prefs);
  static int getSnowStars(const engine::PrefStore& prefs);
  static bool isDesserUnlock(const engine::PrefStore& prefs);
  static bool isSnowUnlock(const engine::PrefStore& prefs);

  // ---- bound to the scene's buttons ----
  void showWorldSelection();
  void showWorldSelection2();
  void hideWorldSelection();
  void PlayGame(const std::string& world);
  void unlockPoupOkClick();
  void TimerModeClick();
  void showInterstitialAd();
  void BottlePurchaseBtnClick();
  void SettingBtnClick();
  void MusicBtnClick();
  void Sound();
  void Mute();
  void showExitPanel();
  void hideExitPanel();
  void quit();
  void showProPopupPanel();
  void hideProPopupPanel();
  void RatePanelOpen();
  void rateNow();
  void rateLater();

  void start() override;
  void update() override;
  void onApplicationPause(bool paused) override;
  std::span<const engine::NamedMethod> methods() const override;

 private:
  engine::Sequence startSequence();
  void goHome();
};
