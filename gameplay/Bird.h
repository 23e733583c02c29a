#pragma once
// One ball of a level. It waits kinematic with a large grab area (a trigger, so it pushes
// nothing) until the slingshot throws it, then flies as a normal body with a trail, sounds its
// hits, looses bottles fixed to their stands, and removes itself once it rests, leaves the play
// area or flies too long.
#include <span>

#include "gameplay/BirdState.h"
#include "platform/engine/AudioSource.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/TrailRenderer.h"

class Bird : public engine::Component {
 public:
  engine::Ref<engine::GameObject> gameOverPanel;
  engine::Ref<engine::TrailRenderer> lineRenderer;
  engine::Ref<engine::Rigidbody> myBody;
  engine::Ref<engine::CircleCollider> myCollider;
  engine::Ref<engine::AudioSource> audioSource;
  bool birdTouch = false;
  float orthoOrg = 0, orthoCurr = 0;
  engine::Vec3 posOrg;
  engine::Vec3 diffAdd;
  int ballCollsionCount = 0;
  int groundCollisionCount = 0;
  float maximumVelo = 0;
  BirdState birdState = BirdState::BeforeThrown;

  // Play-area limits of the removal and contact rules.
  static constexpr float kRemoveBeyondX = 30;
  static constexpr float kContactMinX = -14, kContactMaxX = 25;
  static constexpr float kFlightLimit = 7, kLongFlightLimit = 9.5f;  // the latter where LevelRules::hasLongFlight
  static constexpr float kRestDelay = 2;
  static constexpr float kRollingDrag = 3.0f;  // angular drag of a thrown ball
  static constexpr float kTrailHeadFade = 0.6f;  // a little more than the ball's radius

  // How a hit sounds, by the speed of the ball. Louder when faster: a quarter of full volume
  // for the softest hit that sounds (1.5 units per second), full from 10 on. The pitch rises a
  // little with speed (0.8 to 1.3, in steps of 0.05): a hard knock is a bit brighter, as wood
  // is, where a pitch proportional to speed (10 for a gentle hit) would turn every knock into
  // a squeak. Steps keep the mixer's resampled copies of the clip few.
  static float hitVolume(float speed);
  static float hitPitch(float speed);

  void InitializeVariables();
  void OnThrow();
  engine::Sequence DestroyAfterDelay(float delay);
  void destroyball();
  engine::Sequence StartSomeTime();

  void awake() override;
  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onDisable() override;
  void onCollisionEnter(const engine::Collision& c) override;
  std::span<const engine::NamedMethod> methods() const override;

 private:
  void captureView();
  void scheduleRestRemoval();
  void scheduleFlightDeadline();
  // A ball is removed at the earliest of its deadlines, and every later request only adds a later
  // one, so the first request of each kind is the only one that can ever fire.
  bool restRemovalScheduled_ = false;
  bool flightDeadlineScheduled_ = false;
};
