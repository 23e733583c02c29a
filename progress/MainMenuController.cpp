/*
 * Drives the menu by switching panels over one another and by reading saved preferences. start
 * launches a coroutine that fills texts, locks and switches, then shows the banner a frame later;
 * update refreshes the music picture, shot sounds and coins each frame and handles the back key.
 * Choosing a world or the timed run first stores the globals and the mode of play, then loads a
 * scene, since the next scene depends on them. Button handlers and the back key share the same
 * panels, so a change to how one closes usually concerns both.
 */
#include "progress/MainMenuController.h"

#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/LevelClock.h"
#include "core/SavedKeys.h"
#include "localization/GameLanguage.h"
#include "monetization/AdsLovingManager.h"
#include "monetization/BottleSelect.h"
#include "platform/device/Device.h"
#include "platform/analytics/Events.h"
#include "platform/engine/Animator.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Sequence.h"
#include "presentation/UIBase.h"
#include "progress/LevelLoader.h"
#include "progress/MyGameManager.h"
#include "progress/TimerModeManager.h"
#include "progress/SoundSwitches.h"

namespace {

constexpr const char* kLevelSelect = "LEVEL_SELECT_new";
constexpr const char* kTimeMode = "TimeMode";

// The menu's panels move in and out (presentation/UIBase.h); one that is leaving is already gone
// for the back key, which then answers what lies under it.
void show(const engine::Ref<engine::GameObject>& go, bool on) {
  if (on)
    UIBase::open(go.get());
  else
    UIBase::close(go.get());
}

bool visible(const engine::Ref<engine::GameObject>& go) { return UIBase::isOpen(go.get()); }

void setText(const engine::Ref<engine::Text>& t, std::string s) {
  if (t) t->setText(std::move(s));
}

void setMode(engine::Context& ctx, MyGameManager::Modetype mode) {
  // Without a manager the mode cannot be stored, and the caller carries on to its scene load.
  if (MyGameManager* m = MyGameManager::Instance(ctx)) m->PlayMode = mode;
}

}  // namespace

// ---- star sums -------------------------------------------------------------------------------

int MainMenuController::getNatureStars(const engine::PrefStore& prefs) { return SavedKeys::getNatureStars(prefs); }
int MainMenuController::getDesertStars(const engine::PrefStore& prefs) { return SavedKeys::getDesertStars(prefs); }
int MainMenuController::getSnowStars(const engine::PrefStore& prefs) { return SavedKeys::getSnowStars(prefs); }
bool MainMenuController::isDesserUnlock(const engine::PrefStore& prefs) { return SavedKeys::isDesserUnlock(prefs); }
bool MainMenuController::isSnowUnlock(const engine::PrefStore& prefs) { return SavedKeys::isSnowUnlock(prefs); }

// The delayed call in showWorldSelection names its target by string, so that string and the entry
// here must match. Another method to be invoked by name needs its own entry. The table is built on
// the first call and kept, which keeps the returned span valid.
std::span<const engine::NamedMethod> MainMenuController::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<MainMenuController>({{"showWorldSelection2", &MainMenuController::showWorldSelection2}});
  return table;
}

// ---- scene start -----------------------------------------------------------------------------

void MainMenuController::start() {
  // Nothing in the menu lifts a stopped clock, and its own start waits a frame of game time.
  context().setTimeScale(1);
  startCoroutine(startSequence());
}

engine::Sequence MainMenuController::startSequence() {
  engine::Context& ctx = context();
  engine::PrefStore& prefs = ctx.prefs();

  // Set by the screens that return here from level selection. It is cleared once used, so a later
  // visit that does not set it opens on the home buttons.
  if (Global::fromLevelSelection) {
    show(UIComponents, false);
    show(WorldPanel, true);
    Global::fromLevelSelection = false;
  }

  setText(natureWorldTopText, GameLanguage::text(TextId::NatureWorldName));
  setText(desertWorldTopText, GameLanguage::text(TextId::DesertWorldName));
  setText(snowyWorldTopText, GameLanguage::text(TextId::SnowWorldName));
  for (auto* t : {&natureWorldBottomText, &desertWorldBottomText, &snowyWorldBottomText})
    setText(*t, GameLanguage::text(TextId::WorldLabel));

  setText(worldLockedDescriptionText, GameLanguage::text(TextId::DesertLockedHint));
  setText(desLockTxt, GameLanguage::text(TextId::DesertLockedHint));
  setText(snowLockTxt, GameLanguage::text(TextId::SnowLockedHint));

  int nature = getNatureStars(prefs);
  int desert = getDesertStars(prefs);
  setText(nStarCount, std::to_string(nature));
  setText(dStartCount, std::to_string(desert));
  setText(sStarCount, std::to_string(getSnowStars(prefs)));

  // These limits repeat the tests in PlayGame and must change together with them, or a card would
  // look open and still answer with the locked notice. 79 nature stars keep the desert locked and
  // 80 open it; for snow the step is from 39 to 40 desert stars.
  bool desertOpen = nature > 79;
  show(desertStars, desertOpen);
  show(desertLock, !desertOpen);
  bool snowOpen = desert > 39;
  show(snowStars, snowOpen);
  show(snowLock, !snowOpen);

  // With nothing saved yet, effects start switched on. The 1 is stored as well because update
  // reads this key without giving a default.
  if (!prefs.hasKey(SavedKeys::SOUND)) {
    show(sound, true);
    show(mute, false);
    prefs.setInt(SavedKeys::SOUND, 1);
  } else {
    bool on = prefs.getInt(SavedKeys::SOUND) == 1;
    show(sound, on);
    show(mute, !on);
  }

  // The banner waits a frame so the ad client sees the menu in place.
  co_await engine::NextFrame{};
  if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->ShowBanner(ads::AdPosition::BottomCenter);
}

// ---- every frame -----------------------------------------------------------------------------

void MainMenuController::update() {
  engine::Context& ctx = context();
  engine::PrefStore& prefs = ctx.prefs();

  // Music counts as on until the player has saved a choice, hence the default of 1.
  bool musicOn = prefs.getInt(SavedKeys::Music, 1) == 1;
  if (Musicbtn) {
    // A sprite that was not assigned leaves the button's present picture alone.
    if (auto s = musicOn ? MusicOn : MusicOff) Musicbtn->sprite = s;
  }
  bool soundOn = prefs.getInt(SavedKeys::SOUND) == 1;
  // Setting the mute flag every frame lets a change made by Sound or Mute reach both sources
  // without those handlers knowing about them.
  if (BottleShot1) BottleShot1->mute = !soundOn;
  if (BottleShot2) BottleShot2->mute = !soundOn;
  setText(CoinText, std::to_string(prefs.getInt(SavedKeys::Coins, SavedKeys::kCoinsDefault)));

  // The back key closes what lies on top: a popup first, then a panel, and only on the bare
  // home screen does it ask whether to leave the game.
  if (ctx.input().backDown()) {
    if (visible(rateUsPopup)) {
      // Only the popup closes; a world panel beneath it stays, and the next press of the key deals
      // with that.
      show(rateUsPopup, false);
    } else if (visible(lockPopup) || visible(snowLockPopup)) {
      // Either notice may be the open one, and the handler closes both.
      unlockPoupOkClick();
    } else if (visible(ProPopupPanel)) {
      show(UIComponents, true);
      show(ProPopupPanel, false);
    } else if (visible(WorldPanel)) {
      // Leaving the worlds with the back key never asks for a rating.
      goHome();
    } else if (visible(BottlePurchasePanel)) {
      show(UIComponents, true);
      show(BottlePurchasePanel, false);
      // Leaving the shop by the back key is leaving it too: the button's attention follows
      // what was bought meanwhile, as after the shop's own back button.
      if (BottleSelect* shop = ctx.findObjectOfType<BottleSelect>()) shop->LockObject();
    } else if (visible(ExitPanel)) {
      show(UIComponents, true);
      show(ExitPanel, false);
    } else {
      show(ExitPanel, true);
    }
  }
}

void MainMenuController::onApplicationPause(bool paused) {
  if (!paused) return;
  try {
    analytics::Events::mainMenuDeviceHome(context(), Global::world);
  } catch (...) {
    // Analytics never stop the game.
  }
}

// ---- world panel -----------------------------------------------------------------------------

void MainMenuController::showWorldSelection() {
  SoundGate::click(context());
  // The panel change comes half a second after the click, through the name registered in
  // methods().
  invoke("showWorldSelection2", 0.5f);
}

void MainMenuController::showWorldSelection2() {
  show(UIComponents, false);
  show(WorldPanel, true);
}

void MainMenuController::goHome() {
  show(UIComponents, true);
  show(WorldPanel, false);
  // The world panel's notices close with it, so the next visit does not open on one.
  show(lockPopup, false);
  show(snowLockPopup, false);
}

void MainMenuController::hideWorldSelection() {
  engine::PrefStore& prefs = context().prefs();
  SoundGate::click(context());
  // The rating is asked for only once a result for level 24 is saved and RATED is not. Returning
  // early leaves the world panel open under the popup, so the popup's own buttons decide what
  // follows. Just the presence of RATED matters here, not its value.
  if (prefs.hasKey("level24") && !prefs.hasKey(SavedKeys::RATED)) {
    show(rateUsPopup, true);
    return;
  }
  goHome();
}

void MainMenuController::PlayGame(const std::string& world) {
  engine::Context& ctx = context();
  engine::PrefStore& prefs = ctx.prefs();
  SoundGate::click(ctx);
  // Level selection picks the page to show by this letter, so it has to be stored before that
  // scene loads.
  Global::world = world;
  using Mode = MyGameManager::Modetype;
  // The open worlds are tested first, so the later "D" and "S" branches are reached only with too
  // few stars. With 80 nature stars "D" loads level selection; with 79 it falls through to
  // lockPopup. A letter other than these three loads nothing.
  if (world == "D" && getNatureStars(prefs) > 79) {
    LevelClock::TimerNum = 0;
    setMode(ctx, Mode::Desert);
    ctx.loadScene(kLevelSelect);
  } else if (world == "S" && getDesertStars(prefs) > 39) {
    LevelClock::TimerNum = 0;
    setMode(ctx, Mode::Snow);
    ctx.loadScene(kLevelSelect);
  } else if (world == "N") {
    LevelClock::TimerNum = 0;
    setMode(ctx, Mode::Nature);
    ctx.loadScene(kLevelSelect);
  } else if (world == "D") {
    show(lockPopup, true);
  } else if (world == "S") {
    show(snowLockPopup, true);
  }
}

void MainMenuController::unlockPoupOkClick() {
  show(lockPopup, false);
  show(snowLockPopup, false);
}

// Goes straight to level selection and leaves the world and the mode as they were.
void MainMenuController::showInterstitialAd() { context().loadScene(kLevelSelect); }

// ---- home buttons ----------------------------------------------------------------------------

void MainMenuController::TimerModeClick() {
  engine::Context& ctx = context();
  // The run's count, clock and mode are all set before the load begins, so the timed scene starts
  // with fresh values. PlayGame puts TimerNum back to 0 for ordinary levels.
  TimerModeManager::BrokenBottle = 0;
  LevelClock::TimerNum = 300;
  setMode(ctx, MyGameManager::Modetype::Timer);
  // The loader is preferred because it shows its loading object meanwhile. Without one the scene
  // is loaded directly, provided it exists.
  if (LevelLoader* loader = LevelLoader::_instance.get())
    loader->LoadLevel();
  else if (ctx.hasScene(kTimeMode))
    ctx.loadSceneAsync(kTimeMode);
}

void MainMenuController::BottlePurchaseBtnClick() {
  SoundGate::click(context());
  show(BottlePurchasePanel, true);
}

void MainMenuController::SettingBtnClick() {
  // The flag flips before the choice of animation, so from its initial false the first click plays
  // "SettingBtnOut" and the second "SettingBtnIn".
  IsSettingOut = !IsSettingOut;
  if (SettingBtn) SettingBtn->play(IsSettingOut ? "SettingBtnOut" : "SettingBtnIn");
}

void MainMenuController::MusicBtnClick() {
  bool on = SoundSwitches::toggleMusic(context());
  if (Musicbtn) {
    // Updates the picture at once from the state the toggle returned; update would otherwise do so
    // from the saved value.
    if (auto s = on ? MusicOn : MusicOff) Musicbtn->sprite = s;
  }
}

void MainMenuController::Sound() { SoundSwitches::setEffects(context(), sound, mute, true); }

void MainMenuController::Mute() { SoundSwitches::setEffects(context(), sound, mute, false); }

void MainMenuController::showExitPanel() {
  SoundGate::click(context());
  show(ExitPanel, true);
}

void MainMenuController::hideExitPanel() {
  SoundGate::click(context());
  show(UIComponents, true);
  show(ExitPanel, false);
}

void MainMenuController::quit() {
  engine::Context& ctx = context();
  try {
    // Reports exitLevel because level selection has already reset currentLevel to 1 by the time
    // the menu is reached.
    analytics::Events::exitGame(ctx, Global::exitLevel);
  } catch (...) {
    // Leaving the game must not depend on analytics.
  }
  SoundGate::click(ctx);
  ctx.requestQuit();
}

void MainMenuController::showProPopupPanel() {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  try {
    analytics::Events::proFromMenu(ctx);
  } catch (...) {
    // The popup opens whatever analytics do.
  }
  show(UIComponents, false);
  show(ProPopupPanel, true);
}

void MainMenuController::hideProPopupPanel() {
  SoundGate::click(context());
  show(UIComponents, true);
  show(ProPopupPanel, false);
}

// ---- rating ----------------------------------------------------------------------------------

void MainMenuController::RatePanelOpen() {
  SoundGate::click(context());
  show(rateUsPopup, true);
}

void MainMenuController::rateNow() {
  engine::Context& ctx = context();
  SoundGate::click(ctx);
  ctx.service<device::Device>().openStorePage();
  // Opening the store page is what counts as rated: nothing comes back from there, and the stored
  // key stops hideWorldSelection from asking again.
  ctx.prefs().setString(SavedKeys::RATED, "Y");
  show(rateUsPopup, false);
}

void MainMenuController::rateLater() {
  SoundGate::click(context());
  // Finishes the way home that hideWorldSelection broke off. RATED stays unset, so leaving the
  // worlds later asks again.
  show(UIComponents, true);
  show(WorldPanel, false);
  show(rateUsPopup, false);
}
