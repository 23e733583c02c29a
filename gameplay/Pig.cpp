#include "gameplay/Pig.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "audio/AudioManager.h"
#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/LevelRules.h"
#include "core/Levels.h"
#include "core/SavedKeys.h"
#include "gameplay/GameManager.h"
#include "localization/GameLanguage.h"
#include "platform/analytics/Events.h"
#include "platform/engine/AudioClip.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/Joint.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/engine/Text.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"
#include "platform/tween/Tween.h"
#include "presentation/UIBase.h"
#include "progress/MyGameManager.h"
#include "progress/TimerModeManager.h"

namespace {

// The panels move in and out (presentation/UIBase.h): one that is leaving counts as closed.
bool isActive(const engine::Ref<engine::GameObject>& go) {
  return go && go->activeSelf() && !UIBase::isLeaving(go.get());
}

void setActive(const engine::Ref<engine::GameObject>& go, bool on) {
  if (on)
    UIBase::open(go.get());
  else
    UIBase::close(go.get());
}

// "SOUND" is read without a default: a player who never touched the switch hears nothing here.
int soundSwitch(engine::Context& ctx) { return ctx.prefs().getInt(SavedKeys::SOUND); }

// The bottom of the lowest solid ground this frame, looked up once for all the bottles that ask
// (a stage with no ground shown yet, as in the build-up, would otherwise be scanned per bottle).
struct StageBottom : engine::Service {
  explicit StageBottom(engine::Context&) {}
  long long frame = -1;
  std::optional<float> bottom;
};

}  // namespace

std::span<const engine::NamedMethod> Pig::methods() const {
  static const std::vector<engine::NamedMethod> table = engine::methodTable<Pig>({
      {"startSound", &Pig::startSound},
      {"explodebottle", &Pig::explodebottle},
  });
  return table;
}

// ---- set-up ----

void Pig::awake() {
  engine::Context& ctx = context();
  engine::GameObject& self = gameObject();

  const int skin = ctx.prefs().getInt(SavedKeys::Selected, 0);
  // Drawn even without art, so the rest of the level's randomness does not hang on the pictures.
  const int look = ctx.random().range(skin * kLooksPerSkin, skin * kLooksPerSkin + kLooksPerSkin);
  if (auto* renderer = self.getComponent<engine::SpriteRenderer>()) {
    MyGameManager* holder = MyGameManager::Instance(ctx);
    if (holder && look >= 0 && look < static_cast<int>(holder->BottleSprite.size()) &&
        holder->BottleSprite[static_cast<size_t>(look)])
      renderer->sprite = holder->BottleSprite[static_cast<size_t>(look)];
    renderer->sortingOrder = kSortingOrder;
  }

  quietUntil_ = ctx.time().time + kQuietStart;
  invoke("startSound", kQuietStart);

  gameMngr = ctx.findObjectOfType<GameManager>();
  // Levels are built from data, and the panels are the controller's anyway: a bottle whose own
  // references were left out uses the controller's.
  if (GameManager* gm = gameMngr.get()) {
    if (!gameOverPanel) gameOverPanel = gm->gameOverPanel;
    if (!pauseBtn) pauseBtn = gm->pauseBtn;
    if (!replayBtn) replayBtn = gm->replayBtn;
    if (!star0) star0 = gm->star0;
    if (stars.empty()) stars = gm->stars;
  }

  if (auto* source = self.getComponent<engine::AudioSource>()) {
    source->playOnAwake = false;
    if (broke) source->clip = broke;
    audioSource = source;
  }

  fragmenter = self.getComponent<fragments::Explodable>();
}

void Pig::onEnable() {
  const double now = context().time().time;
  if (!quietOver_ && quietUntil_ > 0 && !isInvoking("startSound"))
    invoke("startSound", static_cast<float>(std::max(0.0, quietUntil_ - now)));
  if (shatterScheduled_ && !shattered_ && !isInvoking("explodebottle"))
    invoke("explodebottle", static_cast<float>(std::max(0.0, shatterAt_ - now)));
}

void Pig::startSound() {
  quietOver_ = true;
  bottleSoundCount = 0;
}

// ---- contacts ----

void Pig::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  engine::Context& ctx = context();
  engine::GameObject& other = *collision.gameObject;

  if (other.compareTag("pig")) {
    auto* mine = gameObject().getComponent<engine::FixedJoint>();
    auto* theirs = other.getComponent<engine::FixedJoint>();
    if (mine && theirs) {
      mine->setEnabled(false);
      theirs->setEnabled(false);
    }
    if (bottleSoundCount < kMaxClinks) {
      ++bottleSoundCount;
      if (SoundGate::canPlay(ctx))
        if (engine::AudioSource* clink = AudioManager::Instance(ctx)->bottleBottle) {
          clink->volume = kClinkVolume;
          clink->play();
        }
    }
  }

  if (other.compareTag("Bird")) SoundGate::play(ctx, &AudioManager::ballToBottle);

  if (!other.compareTag("ground")) return;
  if (collision.contactCount > 0) {
    engine::Vec2 sum;
    for (int i = 0; i < collision.contactCount; ++i) sum += collision.contacts[static_cast<size_t>(i)];
    impactPoint_ = sum / static_cast<float>(collision.contactCount);
  }
  landed(soundSwitch(ctx));
}

bool Pig::counted() const {
  const engine::GameObject* self = &gameObject();
  return std::any_of(Global::botList.begin(), Global::botList.end(),
                     [self](const engine::Ref<engine::GameObject>& r) { return r.get() == self; });
}

void Pig::landed(int sound) {
  engine::Context& ctx = context();
  const bool alreadyCounted = counted();
  // A bottle breaks once: also one that landed uncounted after the clock ran out and bounces.
  if (sound == 1 && !alreadyCounted && !broken_)
    if (engine::AudioSource* own = audioSource.get()) own->play();
  broken_ = true;
  if (alreadyCounted) return;

  if (GameManager::TimerNum > 0) {
    if (MyGameManager* holder = MyGameManager::Instance(ctx);
        holder && holder->PlayMode == MyGameManager::Modetype::Timer) {
      ++TimerModeManager::BrokenBottle;
      ctx.log().info(std::to_string(TimerModeManager::BrokenBottle) + "Bottle");
    }
    Global::isBottleCollission = true;
    ++Global::count;
    Global::botList.emplace_back(&gameObject());
  }

  const bool layoutCleared = clearedLayout_ && clearedLayout_ == gameMngr;
  // One level, one verdict: a lost panel already shown stands, and nothing is won behind it.
  const bool lostShown = isActive(GameManager::gameFailed2);
  if (Global::count >= Global::target && !isActive(gameOverPanel) && !lostShown && !layoutCleared) winLevel(sound);

  // Scheduled once: further bounces before the shatter must not queue more blasts and entries.
  if (fragmenter && !shatterScheduled_) {
    shatterScheduled_ = true;
    shatterAt_ = ctx.time().time + kShatterDelay;
    invoke("explodebottle", kShatterDelay);
  }
}

void Pig::winLevel(int sound) {
  engine::Context& ctx = context();
  try {
    analytics::Events::levelCompleted(ctx, Global::currentLevel, Global::retryCount);
  } catch (const std::exception&) {
    // A report that fails must never cost the player the win.
  }
  if (!(GameManager::TimerNum > 0)) return;

  MyGameManager* holder = MyGameManager::Instance(ctx);
  if (holder && holder->PlayMode == MyGameManager::Modetype::Timer) {
    clearTimedLayout();
    return;
  }

  setActive(GameManager::blackBg2, true);
  setActive(gameOverPanel, true);
  if (sound == 1) SoundGate::play(ctx, &AudioManager::LevClear);
  setActive(pauseBtn, false);
  setActive(replayBtn, false);
  if (engine::Text* title = GameManager::txt2.get())
    title->setText(GameLanguage::levelClearedText(Global::currentLevel));
  saveStarsAndShow();
}

void Pig::clearTimedLayout() {
  engine::Context& ctx = context();
  clearedLayout_ = gameMngr;
  SavedKeys::advanceTimerLevel(ctx.prefs());
  SoundGate::click(ctx);
  ctx.loadScene(ctx.activeScene().buildIndex);
}

// ---- stars and coins ----

int Pig::starsFor(int ballsLeft, int level) {
  if (ballsLeft >= 2 || LevelRules::hasFixedStars(level)) return 3;
  return ballsLeft == 1 ? 2 : 1;
}

void Pig::saveStarsAndShow() {
  engine::PrefStore& prefs = context().prefs();
  const int level = Global::currentLevel;
  // The ball that made the last bottle fall has already been counted as thrown.
  const int stars = starsFor(Global::TotalbirdCount - Global::birdCount, level);
  if (LevelRules::hasFixedStars(level))
    prefs.setInt(Levels::starKey(level), 3);
  else
    SavedKeys::saveBestStars(prefs, level, stars);
  ShowStars(stars);
}

void Pig::ShowStars(int count) {
  engine::Context& ctx = context();
  ctx.log().info("Show Stars" + std::to_string(count));
  const int won = kCoinsPerStar * count;
  SavedKeys::addCoins(ctx.prefs(), won);
  if (GameManager* gm = GameManager::Instant.get())
    if (engine::Text* label = gm->WinPanelCoinText.get()) label->setText(std::to_string(won));

  // The bottle shatters long before its stars land, so nothing below may lean on it.
  engine::Context* context = &ctx;
  const int shown = std::min(count, static_cast<int>(stars.size()));
  for (int i = 0; i < shown; ++i) {
    engine::GameObject* star = stars[static_cast<size_t>(i)].get();
    if (!star) continue;
    star->setActive(true);
    engine::Transform& t = star->transform();
    const float placedAngle = t.rotation();
    const float placedY = t.localPosition().y;
    const engine::Vec3 placedScale = t.localScale();
    // The star starts turned towards the world origin (where the camera looks from) and swings
    // round to the angle it was laid out with.
    const engine::Vec2 toOrigin = -t.position().xy();
    const float facing =
        toOrigin == engine::Vec2{} ? placedAngle : std::atan2(toOrigin.y, toOrigin.x) * engine::kRad2Deg - 90.0f;
    const float f = static_cast<float>(i);
    tween::rotate(t, placedAngle, 0.8f)
        .from(facing)
        .setDelay(0.42f * f)
        .setEase(tween::Ease::OutBounce)
        .onComplete([context] { playStarSound(*context); });
    tween::localMoveY(t, placedY, 1.2f).from(500.0f).setDelay(0.3f * f + 0.5f).setEase(tween::Ease::OutBounce);
    tween::scale(t, placedScale, 1.2f)
        .from(engine::Vec3{0, 0, 0})
        .setDelay(0.5f * f + 0.5f)
        .setEase(tween::Ease::OutCirc);
  }
}

void Pig::PlayStarSound() { playStarSound(context()); }

void Pig::playStarSound(engine::Context& ctx) {
  if (soundSwitch(ctx) != 1) return;
  if (MyGameManager* holder = MyGameManager::Instance(ctx))
    if (engine::AudioSource* sound = holder->StarSound.get()) sound->play();
}

// ---- shattering ----

void Pig::explodebottle() {
  fragments::Explodable* e = fragmenter.get();
  if (!e || shattered_) return;
  shattered_ = true;
  // Shattering ends the bottle: the level controller counts a shattered bottle as destroyed.
  e->afterExplode = fragments::SourceAfterExplode::Destroy;
  // The glass bursts up and out from where it struck the ground. Half a second may have passed
  // since: a bottle that rolled far from that spot bursts from its middle.
  const engine::Vec2 here = transform().position().xy();
  const bool nearImpact = impactPoint_ && engine::Vec2::distance(*impactPoint_, here) < 1.0f;
  const engine::Vec2 burstAt = nearImpact ? *impactPoint_ : here;
  if (nearImpact) e->burstFrom = burstAt;
  e->explode();
  if (auto* boom = context().findObjectOfType<fragments::ExplosionForce>()) boom->doExplosion(here);
  Global::brokenBotList.emplace_back(e);
  playBurstEffect(burstAt);
}

void Pig::playBurstEffect(engine::Vec2 at) {
  engine::Context& ctx = context();
  if (burstEffect.empty() || !ctx.hasTemplate(burstEffect)) return;
  // A root object of its own: the bottle is destroyed right after the next physics step.
  if (engine::GameObject* fx = ctx.instantiate(burstEffect)) {
    fx->transform().setPosition({at.x, at.y, 0});
    ctx.destroy(fx, kBurstEffectLife);
  }
}

// ---- water ----

void Pig::onTriggerEnter(engine::Collider& other) {
  if (!other.gameObject().compareTag("water")) return;
  // A level already won stays won: a bottle that rolls into the water afterwards changes nothing.
  if (isActive(gameOverPanel)) return;
  engine::Context& ctx = context();
  if (engine::Text* msg = GameManager::gameFailedMsg2.get()) msg->setText(GameLanguage::text(TextId::WaterFailTitle));
  if (isActive(GameManager::gameFailed2)) return;

  setActive(GameManager::gameFailed2, true);
  setActive(star0, true);
  SoundGate::play(ctx, &AudioManager::LevFail);
  setActive(pauseBtn, false);
  setActive(replayBtn, false);
  if (GameManager* gm = gameMngr.get()) {
    setActive(gm->blackBg, true);
    setActive(gm->failMenu, true);
    setActive(gm->failRetry, true);
  }
}

// ---- every frame ----

// Riding on a fallen bottle it never touches the ground, and the blast of that bottle's shatter
// can throw it past the ground's end. A bottle down there is down, and the player must not be
// left with a layout that can no longer be cleared.
void Pig::countIfBelowStage() {
  if (broken_) return;  // it has landed already
  const float y = transform().position().y;
  if (stageBottom_ && y >= *stageBottom_) return;
  engine::Context& ctx = context();
  StageBottom& scan = ctx.service<StageBottom>();
  if (scan.frame != ctx.time().frameCount) {
    scan.frame = ctx.time().frameCount;
    scan.bottom.reset();
    for (engine::GameObject* ground : ctx.findGameObjectsWithTag("ground"))
      for (engine::Collider* c : ground->getComponents<engine::Collider>())
        if (!c->isTrigger())
          if (std::optional<engine::Rect> box = c->worldBounds())
            scan.bottom = scan.bottom ? std::min(*scan.bottom, box->y) : box->y;
  }
  stageBottom_ = scan.bottom;
  if (stageBottom_ && y < *stageBottom_) landed(soundSwitch(ctx));
}

void Pig::update() {
  countIfBelowStage();
  if (Global::count < Global::target || !isActive(gameOverPanel)) return;
  engine::Text* title = GameManager::txt2.get();
  if (title && LevelRules::isWorldEnd(Global::currentLevel)) {
    title->fontSize = 25;
    title->lineSpacing = 1.0f;
  }
  if (isActive(GameManager::retry2) && !isActive(GameManager::levelup2)) GameManager::levelup2->setActive(true);
}

void Pig::resetStatics() {
  gameMngr.reset();
  clearedLayout_.reset();
}
