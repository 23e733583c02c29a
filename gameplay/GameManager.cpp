#include "gameplay/GameManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "audio/AudioManager.h"
#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/LevelRules.h"
#include "core/Levels.h"
#include "core/SavedKeys.h"
#include "gameplay/CameraFollow.h"
#include "gameplay/LevelBuildup.h"
#include "gameplay/SlingShot.h"
#include "localization/GameLanguage.h"
#include "monetization/AdsLovingManager.h"
#include "monetization/LevelFailWatchVideo.h"
#include "platform/analytics/Events.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/tween/Tween.h"
#include "presentation/UIBase.h"
#include "progress/GamePlayController.h"
#include "progress/MyGameManager.h"
#include "progress/PlayScreenExitPopup.h"
#include "progress/TimerModeManager.h"

namespace {

using engine::GameObject;
using engine::Ref;

// The panels move in and out (presentation/UIBase.h): one that is leaving counts as closed, so
// the clock runs again and a verdict may show the moment its exit starts.
bool shown(const Ref<GameObject>& go) { return UIBase::isOpen(go.get()); }
void setShown(const Ref<GameObject>& go, bool on) {
  if (on)
    UIBase::open(go.get());
  else
    UIBase::close(go.get());
}

// The world track of a scene: the level table's, for a level scene; none for any other scene.
Levels::World musicOf(const std::string& scene) {
  std::optional<int> id = Levels::idFromSceneName(scene);
  return id ? LevelRules::musicOf(*id) : Levels::World::None;
}

engine::Vec3 planar(engine::Vec3 v) { return {v.x, v.y, 0}; }

}  // namespace

// ---------------------------------------------------------------- creation

void GameManager::awake() {
  Instant = this;
  Global::currentLevel = currentLevel;
  // The verdict steps later put the localized text in its place.
  if (gameFailedMsg) gameFailedMsg->setText(GameLanguage::english(TextId::LevelFailedTitle));
  if (TimeText) TimeText->bold = true;
  context().log().info("Level" + std::to_string(currentLevel));
}

void GameManager::onEnable() {
  // Subscribed once and never removed; the handler checks that this controller still lives.
  if (subscribed_ || !slingShot) return;
  subscribed_ = true;
  Ref<GameManager> self(this);
  slingShot->birdThrown.add([self] {
    if (GameManager* gm = self.get()) gm->SlingShotBirdThrown();
  });
}

std::span<const engine::NamedMethod> GameManager::methods() const {
  static const std::vector<engine::NamedMethod> table = engine::methodTable<GameManager>({
      {"checkResult", &GameManager::checkResult},
      {"checkBottleCollision", &GameManager::checkBottleCollision},
  });
  return table;
}

// ---------------------------------------------------------------- scene start

void GameManager::start() {
  MyAwake();

  setShown(blackBg, false);
  blackBg2 = blackBg;
  levelup2 = levelup;
  menu2 = menu;
  retry2 = retry;
  txt2 = txt;
  gameFailedMsg2 = gameFailedMsg;
  gameFailed2 = gameFailed;

  MyGameManager* mode = MyGameManager::Instance(context());
  bool timed = mode && mode->PlayMode == MyGameManager::Modetype::Timer;

  // A timed layout is numbered by its place in the run's sequence, counted from 1 for the player.
  std::string shownNumber =
      std::to_string(timed ? TimerModeManager::TimerLevelNum + 1 : Levels::numberInWorld(currentLevel));
  if (levelNo) levelNo->setText(shownNumber);
  if (levelNoFail) levelNoFail->setText(shownNumber);
  if (!timed) {
    std::optional<int> seconds = mode ? mode->LevelSecondFor(currentLevel) : std::nullopt;
    if (seconds) {
      TimerNum = static_cast<float>(*seconds);
    } else {
      // Without a time table the clock would run out at once and lose the level unplayed.
      context().log().warning("no time limit for level " + std::to_string(currentLevel) + "; using 120 s");
      TimerNum = 120;
    }
  }

  Global::retryCount = Levels::retryBase(currentLevel);
  if (skipLevelText) skipLevelText->setText(GameLanguage::text(TextId::SkipLevelPrompt));
  for (auto* go : {&menu, &retry, &levelup, &failMenu, &failRetry}) setShown(*go, true);
  // The continue offer builds itself the first time the lost panel comes up.
  if (gameFailed && !gameFailed->getComponent<LevelFailWatchVideo>()) gameFailed->addComponent<LevelFailWatchVideo>();
}

void GameManager::MyAwake() {
  engine::Context& ctx = context();
  Global::target = target;
  Global::currentLevel = currentLevel;
  try {
    analytics::Events::levelStart(ctx, Global::world, Global::currentLevel);
  } catch (...) {
    // Analytics never stop a level step.
  }
  gameState = GameState::Start;
  if (SlingShot* s = slingShot.get()) {
    s->setEnabled(false);
    s->SetSlingshotLinerenderersActive(false);
  }

  bricks.clear();
  for (GameObject* go : withBuildUp("Brick")) bricks.emplace_back(go);
  birds.clear();
  std::vector<GameObject*> balls = FindObsWithTag("Bird");
  for (size_t i = 0; i < balls.size(); ++i) {
    if (i + 1 < balls.size()) {
      birds.emplace_back(balls[i]);
    } else {
      rewardBall = balls[i];
      balls[i]->setActive(false);
    }
  }
  for (auto& b : birds)
    if (auto* c = b->getComponent<engine::CircleCollider>()) c->setEnabled(false);
  pigs.clear();
  for (GameObject* go : withBuildUp("Pig")) pigs.emplace_back(go);
  Global::birdCount = 0;
  Global::TotalbirdCount = static_cast<int>(birds.size());
}

std::vector<GameObject*> GameManager::withBuildUp(const std::string& tag) {
  std::vector<GameObject*> found = context().findGameObjectsWithTag(tag);
  // The build-up hides the layout before the level starts; its pieces are still the level's
  // bottles and planks. Without them the first camera return would find "every bottle gone"
  // and end the level after one ball.
  if (LevelBuildup* up = LevelBuildup::Instance.get())
    for (const auto& t : up->objs)
      if (GameObject* go = t ? &t->gameObject() : nullptr; go && go->tag() == tag && !go->activeInHierarchy())
        found.push_back(go);
  return found;
}

int GameManager::CompareObNames(const GameObject& a, const GameObject& b) {
  // Plain text order: "Bird10" sorts before "Bird2".
  return a.name().compare(b.name());
}

std::vector<GameObject*> GameManager::FindObsWithTag(const std::string& tag) {
  std::vector<GameObject*> found = context().findGameObjectsWithTag(tag);
  std::stable_sort(found.begin(), found.end(),
                   [](GameObject* a, GameObject* b) { return CompareObNames(*a, *b) < 0; });
  return found;
}

// ---------------------------------------------------------------- every frame

void GameManager::update() {
  engine::Context& ctx = context();
  engine::PrefStore& prefs = ctx.prefs();
  const bool won = shown(gameOverPanel);
  const bool lost = shown(gameFailed);
  const bool pausedPanel = GamePlayController::paused();
  AudioManager* audio = AudioManager::Instance(ctx);

  // 1. Music mute.
  if (audio) {
    bool muted = prefs.getInt(SavedKeys::Music, 1) != 1 || won || lost || pausedPanel || PlayScreenExitPopup::shown();
    for (engine::AudioSource* s : {audio->Nmusic, audio->Dmusic, audio->Smusic})
      if (s) s->mute = muted;
  }

  // 2. Countdown (scaled time, so a time scale of 0 stops it).
  if (!won && !lost && !pausedPanel) TimerNum -= ctx.time().deltaTime;

  // 3. Clock display.
  if (TimeText) TimeText->setText(clockText(TimerNum));

  // 4. Time-out.
  if (!lost && !won && TimerNum < 0) {
    MyGameManager* mode = MyGameManager::Instance(ctx);
    if (mode && mode->PlayMode == MyGameManager::Modetype::Timer) {
      // The timed run's completion popup carries its field's name.
      GameObject* popup = ctx.findIncludingInactive("GameCompletePopup");
      if (popup && !popup->activeInHierarchy()) {
        SoundGate::play(ctx, &AudioManager::LevClear);
        popup->setActive(true);
      }
      // The run is over: no more throws behind its panel (a ball on its way to the slingshot
      // would otherwise hand it back).
      if (SlingShot* s = slingShot.get(); s && popup && popup->activeInHierarchy() && s->enabled()) {
        s->setEnabled(false);
        s->SetSlingshotLinerenderersActive(false);
      }
    } else {
      if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->ShowInterstitial();
      setShown(gameFailed, true);
      setShown(blackBg, true);
      setShown(star0, true);
      SoundGate::play(ctx, &AudioManager::LevFail);
      setShown(pauseBtn, false);
      setShown(replayBtn, false);
    }
  }

  // 5. Back key.
  if (ctx.input().backDown()) {
    TimerModeManager* run = TimerModeManager::Instance.get();
    if (run && shown(run->GameCompletePopup)) {
      // The run is over: the back key leaves the way the end panel's home button does, rather
      // than opening the exit popup behind that panel and stopping the clock of the next scene.
      run->MenuBtnClick();
    } else if (PlayScreenExitPopup::shown()) {
      // The popup is up over the play bar: the back key answers it with No.
      if (PlayScreenExitPopup* p = PlayScreenExitPopup::Instance.get()) p->PlayExitNoClick();
    } else if (shown(pauseBtn)) {
      if (PlayScreenExitPopup* p = PlayScreenExitPopup::Instance.get()) p->OpenThisPopUp();
    } else {
      try {
        analytics::Events::homeButton(ctx, Global::world, Global::currentLevel);
      } catch (...) {
      }
      ctx.setTimeScale(1);
      ctx.loadScene("LEVEL_SELECT_new");
    }
  }

  // 6. World music.
  if (audio) {
    const std::string scene = ctx.activeScene().name;
    if (scene == "LEVEL_SELECT_new" || scene == "MainMenu") {
      for (engine::AudioSource* s : {audio->Nmusic, audio->Dmusic, audio->Smusic})
        if (s) s->stop();
    } else if (Levels::World w = musicOf(scene); w != Levels::World::None) {
      engine::AudioSource* s = w == Levels::World::Nature   ? audio->Nmusic
                               : w == Levels::World::Desert ? audio->Dmusic
                                                            : audio->Smusic;
      if (s) {
        if (SoundGate::canPlay(ctx)) {
          // One world's track at a time: the next level after a world's last one lies in the
          // next world, and two songs in different keys on top of each other is noise.
          for (engine::AudioSource* other : {audio->Nmusic, audio->Dmusic, audio->Smusic})
            if (other && other != s) other->stop();
          if (!s->isPlaying()) s->play();
        } else {
          s->stop();
        }
      }
    }
  }

  // 7. Won panel upkeep.
  if (Global::count >= Global::target && won) {
    if (LevelRules::isWorldEnd(currentLevel) && txt) {
      txt->fontSize = 25;
      txt->lineSpacing = 1;
    }
    if (shown(retry) && !shown(levelup)) setShown(levelup, true);
  }

  // 8. While the won panel is shown.
  if (won) {
    if (SlingShot* s = slingShot.get()) s->SetSlingshotLinerenderersActive(false);
    for (auto* go : {&retry, &menu, &failMenu, &failRetry}) setShown(*go, true);
  }

  // 9. Phase machine.
  if (gameState == GameState::Start) {
    if (!LevelRules::hasTutorial(currentLevel)) {
      AnimateBirdToSlingshot();
    } else if (Global::tutorialDisplaye) {
      ctx.setTimeScale(1);
      tutorAnim = ctx.find("Tuto 2");
      tutorOkBtn = ctx.find("Done");
      blurBG = ctx.find("Blur_bg");
      for (auto* go : {&tutorAnim, &tutorOkBtn, &blurBG}) setShown(*go, false);
      setShown(pauseBtn, true);
      setShown(replayBtn, true);
      AnimateBirdToSlingshot();
    }
    // Level 1 the first time: the tutorial's done control starts the ball.
  } else if (gameState == GameState::Playing) {
    SlingShot* s = slingShot.get();
    if (s && s->slingShootState == SlingshotState::BirdFlying &&
        (BricksBirdsPigsStoppedMoving() || ctx.time().time - s->timeSinceThrown > 3.0)) {
      s->setEnabled(false);
      s->SetSlingshotLinerenderersActive(false);
      AnimateCameraToStartPosition();
      gameState = GameState::BirdMovingToSlingshot;
    }
  }
}

std::string GameManager::clockText(float seconds) {
  int s = static_cast<int>(seconds);  // truncated toward zero: -0.5 shows 00 : 00
  if (s < 0) s = 0;                   // what a negative whole second shows is ours to choose
  int minutes = s / 60, secs = s % 60;
  char buf[32];
  std::snprintf(buf, sizeof buf, "%s%d : %s%d", s <= 599 ? "0" : "", minutes, secs <= 9 ? "0" : "", secs);
  return buf;
}

bool GameManager::Waited(float seconds) {
  timermax = seconds;
  timer += context().time().deltaTime;
  return timermax <= timer;
}

void GameManager::onApplicationPause(bool paused) {
  if (!paused) return;
  try {
    analytics::Events::levelDeviceHome(context(), Global::currentLevel, Global::retryCount);
    // Which ball a player leaves on is only asked of the first level, where players learn to throw.
    if (currentLevel == 1)
      analytics::Events::levelDeviceHomeBall(context(), Global::world, currentBirdIndex, Global::count);
  } catch (...) {
  }
}

// ---------------------------------------------------------------- the ball's way

static float homeDuration(engine::Context& ctx, engine::Vec3 home) {
  engine::Camera* cam = engine::Camera::main(ctx);
  if (!cam) return 0.1f;
  engine::Vec3 p = cam->transform().position();
  float d = engine::Vec2::distance(p.xy(), home.xy()) / 10;
  return d == 0 ? 0.1f : d;
}

void GameManager::AnimateBirdToSlingshot() {
  engine::Context& ctx = context();
  SlingShot* sling = slingShot.get();
  GameObject* ball = currentBirdIndex < static_cast<int>(birds.size()) ? birds[currentBirdIndex].get() : nullptr;
  if (Global::count >= target) {
    if (sling) {
      sling->setEnabled(false);
      sling->SetSlingshotLinerenderersActive(false);
    }
    if (ball)
      if (auto* r = ball->getComponent<engine::SpriteRenderer>()) r->setEnabled(false);
    return;
  }

  Ref<GameManager> self(this);
  if (engine::Camera* cam = engine::Camera::main(ctx); cam && cameraFollow) {
    float d = homeDuration(ctx, cameraFollow->startingPosition);
    tween::move(cam->transform(), cameraFollow->startingPosition, d)
        .setEase(tween::Ease::Linear)
        .onComplete([self] {
          GameManager* gm = self.get();
          if (!gm || gm->currentBirdIndex >= static_cast<int>(gm->birds.size())) return;
          if (GameObject* b = gm->birds[gm->currentBirdIndex].get())
            if (auto* c = b->getComponent<engine::CircleCollider>()) c->setEnabled(true);
        });
  }

  if (!ball) return;  // the ball left the play area before its turn
  gameState = GameState::BirdMovingToSlingshot;
  if (!sling || !sling->birdWaitPosition) return;
  engine::Vec3 w = sling->birdWaitPosition->position();
  engine::Vec2 b = ball->transform().position().xy() / 10;
  float duration = engine::Vec2::distance(b, w.xy()) / 10;
  Ref<GameObject> ballRef(ball);
  tween::move(ball->transform(), planar(w), duration)
      .setEase(tween::Ease::Linear)
      .onComplete([self, ballRef] {
        GameManager* gm = self.get();
        GameObject* arrived = ballRef.get();
        if (!gm || !arrived) return;
        Global::isBottleCollission = false;
        gameState = GameState::Playing;
        if (SlingShot* s = gm->slingShot.get()) {
          s->setEnabled(true);
          s->slingShootState = SlingshotState::Idle;
          s->birdToThrow = arrived;
        }
      });
}

bool GameManager::BricksBirdsPigsStoppedMoving() {
  // Only asks whether everything collected has been destroyed; velocities play no part.
  for (const auto* list : {&bricks, &birds, &pigs})
    for (const auto& r : *list)
      if (r) return false;
  return true;
}

void GameManager::AnimateCameraToStartPosition() {
  engine::Context& ctx = context();
  engine::Camera* cam = engine::Camera::main(ctx);
  if (!cam || !cameraFollow) return;
  float d = homeDuration(ctx, cameraFollow->startingPosition);
  // The first panel shown stands: no early win behind a lost panel.
  if (Global::count >= target && !shown(gameOverPanel) && !shown(gameFailed)) openEarlyWonPanel();
  Ref<GameManager> self(this);
  tween::move(cam->transform(), cameraFollow->startingPosition, d)
      .setEase(tween::Ease::Linear)
      .onComplete([self] {
        if (GameManager* gm = self.get()) gm->cameraHome();
      });
}

void GameManager::cameraHome() {
  if (CameraFollow* f = cameraFollow.get()) f->isFollowing = false;
  const bool slow = LevelRules::hasSlowVerdict(currentLevel);
  if (AllPigsAreDestroyed()) {
    gameState = GameState::Won;
    if (shown(gameOverPanel)) return;
    invoke("checkResult", slow ? 5.5f : 3.0f);
    return;
  }
  if (currentBirdIndex + 1 != static_cast<int>(birds.size())) {
    if (SlingShot* s = slingShot.get()) s->slingShootState = SlingshotState::Idle;
    ++currentBirdIndex;
    AnimateBirdToSlingshot();
    return;
  }
  gameState = GameState::Lost;
  if (shown(gameOverPanel)) return;
  if (slow) {
    invoke("checkResult", 5.5f);
  } else {
    invoke("checkBottleCollision", 0.1f);
    invoke("checkResult", 3.0f);
  }
}

void GameManager::SlingShotBirdThrown() {
  CameraFollow* f = cameraFollow.get();
  if (!f || currentBirdIndex >= static_cast<int>(birds.size())) return;
  if (GameObject* b = birds[currentBirdIndex].get()) f->birdToFollow = &b->transform();
  f->isFollowing = true;
}

void GameManager::enableSling() {
  if (SlingShot* s = slingShot.get()) {
    s->SetSlingshotLinerenderersActive(true);
    s->setEnabled(true);
  }
}

// ---------------------------------------------------------------- reward outcomes

void GameManager::VideoReward() {
  // The continue offer's reward (the clock was given its 15 seconds already): play on from here.
  // Nothing else comes back: thrown balls stay thrown, counted bottles stay counted.
  gameState = GameState::Playing;
  if (LevelFailWatchVideo* offer = LevelFailWatchVideo::instance.get()) offer->HideDialogue();
  setShown(gameFailed, false);
  setShown(blackBg, false);
  setShown(star0, false);
  setShown(pauseBtn, true);
  setShown(replayBtn, true);
}

void GameManager::skipRewardVideo() {
  if (shown(gameFailed)) return;  // declined twice: the lost panel is already up
  engine::Context& ctx = context();
  SoundGate::play(ctx, &AudioManager::LevFail);
  try {
    analytics::Events::skipReward(ctx, Global::currentLevel);
  } catch (...) {
    // Analytics never stop a level step.
  }
  setShown(gameFailed, true);
  setShown(blackBg, true);
  setShown(star0, true);
  hideLevelControls();
  setShown(rewardCanvas, false);
}

// ---------------------------------------------------------------- verdict

int GameManager::earnedStars() const {
  int remaining = static_cast<int>(birds.size()) - Global::birdCount;
  return remaining >= 2 ? 3 : remaining == 1 ? 2 : 1;
}

void GameManager::hideLevelControls() {
  setShown(pauseBtn, false);
  setShown(replayBtn, false);
}

void GameManager::openEarlyWonPanel() {
  engine::Context& ctx = context();
  if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->ShowInterstitial();
  setShown(gameOverPanel, true);
  setShown(blackBg, true);
  hideLevelControls();
  if (txt) txt->setText(GameLanguage::english(TextId::LevelClearedTitle));
  if (shown(retry)) setShown(levelup, true);
  int e = LevelRules::hasFixedStars(currentLevel) ? 3 : earnedStars();
  SavedKeys::saveBestStars(ctx.prefs(), currentLevel, e);
  ShowStars(e);
}

bool GameManager::AllPigsAreDestroyed() {
  for (const auto& p : pigs)
    if (p) return false;
  return true;
}

void GameManager::checkResult() {
  engine::Context& ctx = context();
  if (AdsLovingManager* m = AdsLovingManager::Instance(ctx)) m->ShowInterstitial();
  if (Global::count >= target) {
    // A bottle that landed after the level was lost does not turn it into a win.
    if (shown(gameFailed)) return;
    setShown(gameOverPanel, true);
    setShown(blackBg, true);
    hideLevelControls();
    if (txt) txt->setText(GameLanguage::levelClearedText(currentLevel));
    int e = earnedStars();
    SavedKeys::saveBestStars(ctx.prefs(), currentLevel, e);
    setShown(e == 3 ? star3 : e == 1 ? star1 : star2, true);
    return;
  }
  if (shown(gameOverPanel)) return;  // never a lost panel over a won one
  if (gameFailedMsg2) gameFailedMsg2->setText(GameLanguage::text(TextId::LevelFailedTitle));
  if (shown(gameFailed)) return;
  showLostPanel();
}

void GameManager::checkBottleCollision() {
  if (Global::isBottleCollission) return;  // the delayed verdict decides
  if (shown(gameOverPanel)) return;        // never a lost panel over a won one
  if (gameFailedMsg) gameFailedMsg->setText(GameLanguage::text(TextId::LevelFailedTitle));
  if (shown(gameFailed)) return;
  showLostPanel();
}

void GameManager::showLostPanel() {
  setShown(gameFailed, true);
  setShown(blackBg, true);
  setShown(star0, true);
  SoundGate::play(context(), &AudioManager::LevFail);
  hideLevelControls();
}

void GameManager::ShowStars(int count) {
  context().log().info("Show Stars" + std::to_string(count));
  for (int i = 0; i < count && i < static_cast<int>(stars.size()); ++i) {
    GameObject* star = stars[static_cast<size_t>(i)].get();
    if (!star) continue;
    star->setActive(true);
    engine::Transform& t = star->transform();
    float y = t.localPosition().y;
    engine::Vec3 scale = t.localScale();
    // Both start out of sight at once and come back to where the picture stood.
    tween::localMoveY(t, y, 0.5f).from(1000.0f).setDelay(1.5f + 0.3f * i).setEase(tween::Ease::OutBounce);
    tween::scale(t, scale, 0.5f).from(engine::Vec3{0, 0, 0}).setDelay(1.5f + 0.4f * i).setEase(tween::Ease::OutBounce);
  }
}
