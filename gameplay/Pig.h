#pragma once
// A bottle: the target of every level. It takes its look from the chosen bottle skin, clinks
// against other bottles, counts once when it first lands on the ground (or drops below the
// bottom of every ground, off the stage's end), shatters half a second later, and settles two
// outcomes on the spot: enough bottles down wins the level (stars, saved rating, coins; in the
// timed run the next layout instead), a bottle in the water loses it.
//
// The level controller owns the rest of the level (clock, shots, the verdict when the balls run
// out); both sides open the same panels, the bottle's side being the one that reacts at once.
//
// Tags: "pig" (lower case) marks another bottle for clinks and joint release, "Bird" the ball,
// "ground" where a bottle counts, "water" the trigger that loses the level. The controller
// gathers bottles by "Pig"; which bottle carries which tag is scene data.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {
class AudioClip;
class AudioSource;
class Collider;
class Context;
struct Collision;
}  // namespace engine
namespace fragments {
class Explodable;
}
class GameManager;

class Pig : public engine::Component {
 public:
  // ---- scene data (references left unset are taken from the level controller at set-up) ----
  engine::Ref<engine::AudioSource> audioSource;   // the bottle's own source, found at set-up
  engine::Ref<engine::GameObject> gameOverPanel;  // the won panel
  engine::Ref<engine::GameObject> pauseBtn, replayBtn;
  engine::Ref<engine::GameObject> star0;               // the lost panel's zero-star picture
  std::vector<engine::Ref<engine::GameObject>> stars;  // the won panel's star pictures, in order
  std::shared_ptr<engine::AudioClip> broke;            // the breaking sound; the source's own clip when unset
  engine::Ref<fragments::Explodable> fragmenter;       // found at set-up; none: the bottle never shatters
  // Template played where the bottle bursts (a glint and a little dust); empty or unknown: none.
  std::string burstEffect;
  static constexpr float kBurstEffectLife = 1.5f;  // seconds before the played effect is removed

  // Clinks so far; silent for the first two seconds (startSound opens it), then at most four.
  int bottleSoundCount = 10;

  // The level controller found when a bottle is set up, shared by all bottles.
  static inline engine::Ref<GameManager> gameMngr;
  // Back to a fresh process: no controller found, no layout cleared.
  static void resetStatics();

  static constexpr int kMaxClinks = 4;
  static constexpr float kClinkVolume = 2.0f;
  static constexpr float kQuietStart = 2.0f;    // seconds before the first clink may sound
  static constexpr float kShatterDelay = 0.5f;  // seconds from landing to shattering
  static constexpr int kCoinsPerStar = 10;
  static constexpr int kLooksPerSkin = 3;
  static constexpr int kSortingOrder = 4;

  // ---- lifecycle ----
  void awake() override;
  void onEnable() override;
  void update() override;
  void onCollisionEnter(const engine::Collision& collision) override;
  void onTriggerEnter(engine::Collider& other) override;
  std::span<const engine::NamedMethod> methods() const override;

  // ---- called by name ----
  void startSound();     // 2 s after set-up: clinks may sound from now on
  void explodebottle();  // 0.5 s after landing: shards, a blast where the bottle stood

  // Awards 10 coins per star and animates `count` stars onto the won panel.
  void ShowStars(int count);
  // The star sound, when "SOUND" is on; each star's first animation ends with it.
  void PlayStarSound();

  // Stars for a win with `ballsLeft` balls in hand on `level`: 3, 2 or 1.
  static int starsFor(int ballsLeft, int level);

 private:
  void landed(int sound);
  void countIfBelowStage();
  void winLevel(int sound);
  void clearTimedLayout();
  void saveStarsAndShow();
  bool counted() const;
  static void playStarSound(engine::Context& ctx);
  void playBurstEffect(engine::Vec2 at);

  bool broken_ = false;            // the breaking sound has played
  bool shatterScheduled_ = false;  // explodebottle is on its way (or done)
  // When the delayed calls are due, so that a bottle hidden and shown again (the level build-up
  // does that, and hiding drops pending calls) still gets them at the time they were meant for.
  double quietUntil_ = 0;
  bool quietOver_ = false;
  double shatterAt_ = 0;
  bool shattered_ = false;
  // Where the bottle last struck the ground: the glass bursts from there.
  std::optional<engine::Vec2> impactPoint_;
  // The bottom of the lowest ground last looked up; looked up again only when the bottle is
  // below it, so a ground shown later by the build-up is still found.
  std::optional<float> stageBottom_;

  // The level controller of the timed layout that has already been cleared: a second bottle
  // landing in the same frame must not advance the layout counter again.
  static inline engine::Ref<GameManager> clearedLayout_;
};

inline const ProcessState::Registration pigState{"Pig", &Pig::resetStatics};
