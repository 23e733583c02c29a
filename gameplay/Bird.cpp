#include "gameplay/Bird.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "audio/AudioManager.h"
#include "audio/SoundGate.h"
#include "core/Global.h"
#include "core/LevelRules.h"
#include "core/SavedKeys.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Joint.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/SpriteRenderer.h"
#include "platform/fragments/Explodable.h"
#include "progress/MyGameManager.h"

namespace {

void clearShatteredFragments() {
  for (auto& ref : Global::brokenBotList)
    if (auto* e = dynamic_cast<fragments::Explodable*>(ref.get())) e->deleteFragments();
}

}  // namespace

float Bird::hitVolume(float speed) { return std::clamp(0.25f + 0.75f * (speed - 1.5f) / 8.5f, 0.25f, 1.0f); }

float Bird::hitPitch(float speed) {
  float p = std::clamp(0.8f + 0.04f * speed, 0.8f, 1.3f);
  return std::round(p * 20) / 20;
}

std::span<const engine::NamedMethod> Bird::methods() const {
  static const std::vector<engine::NamedMethod> table = engine::methodTable<Bird>({{"destroyball", &Bird::destroyball}});
  return table;
}

void Bird::awake() { InitializeVariables(); }

void Bird::InitializeVariables() {
  engine::TrailRenderer* trail = gameObject().addComponent<engine::TrailRenderer>();
  trail->startWidth = 0.45f;
  trail->endWidth = 0;
  trail->time = 0.3f;
  trail->sortingLayer = engine::SortingLayers::Foreground;
  // The ribbon is drawn over the ball: it grows out from behind the ball's rim, so its head is
  // never a flat white bar lying across the ball.
  trail->headFade = kTrailHeadFade;
  trail->roundCaps = true;  // the oldest end, still wide just after the throw, ends round
  trail->startColor = engine::Color::white().withAlpha(0.85f);
  trail->setEnabled(false);
  lineRenderer = trail;

  myBody = gameObject().getComponent<engine::Rigidbody>();
  myCollider = gameObject().getComponent<engine::CircleCollider>();
  audioSource = gameObject().getComponent<engine::AudioSource>();

  if (myBody) myBody->setBodyType(engine::BodyType::Kinematic);
  if (myCollider) {
    myCollider->setRadius(GameVariables::BirdColliderRadiusBig);
    // The big circle is only where a finger may take hold of the ball: as a solid shape it
    // would shove loose balls and bottles and sound hits with nothing visible touching.
    myCollider->setIsTrigger(true);
  }
  birdState = BirdState::BeforeThrown;
}

void Bird::captureView() {
  if (engine::Camera* cam = engine::Camera::main(context())) {
    orthoOrg = orthoCurr = cam->orthographicSize;
    posOrg = cam->worldToViewportPoint(transform().position());
  }
  if (auto* sprite = gameObject().getComponent<engine::SpriteRenderer>()) sprite->sortingOrder = 1;
}

void Bird::start() {
  captureView();
  startCoroutine(StartSomeTime());
}

engine::Sequence Bird::StartSomeTime() {
  co_await engine::WaitForSeconds{0.1f};
  // Timed layouts stack every ball where the second one stands.
  MyGameManager* mode = MyGameManager::Instance(context());
  GameManager* gm = GameManager::Instant.get();
  engine::GameObject* second = gm && gm->birds.size() > 1 ? gm->birds[1].get() : nullptr;
  if (second) context().log().info("Name:" + second->name());
  if (mode && mode->PlayMode == MyGameManager::Modetype::Timer && second)
    transform().setPosition(second->transform().position());
  captureView();
}

void Bird::update() {
  if (transform().position().x > kRemoveBeyondX) {
    context().destroy(&gameObject());
    return;
  }
  // Zooming leaves every ball where it is in the world: a waiting ball rests on the ground behind
  // the slingshot, and one that kept its place on the screen instead would sink into the ground
  // or leave the screen as the view widens.
  if (engine::Camera* cam = engine::Camera::main(context())) orthoCurr = cam->orthographicSize;
  if (birdState == BirdState::Thrown && myBody && myBody->velocity().sqrLength() <= GameVariables::MinVelocity)
    scheduleRestRemoval();
}

void Bird::fixedUpdate() {
  if (birdState != BirdState::Thrown || !myBody) return;
  if (myBody->velocity().sqrLength() <= GameVariables::MinVelocity)
    scheduleRestRemoval();
  else
    scheduleFlightDeadline();
}

void Bird::scheduleRestRemoval() {
  if (restRemovalScheduled_) return;
  restRemovalScheduled_ = true;
  startCoroutine(DestroyAfterDelay(kRestDelay));
}

void Bird::scheduleFlightDeadline() {
  if (flightDeadlineScheduled_) return;
  flightDeadlineScheduled_ = true;
  invoke("destroyball", LevelRules::hasLongFlight(Global::currentLevel) ? kLongFlightLimit : kFlightLimit);
}

void Bird::onDisable() {
  // Deactivation drops pending calls and sequences, so a ball that comes back must ask again.
  restRemovalScheduled_ = flightDeadlineScheduled_ = false;
}

engine::Sequence Bird::DestroyAfterDelay(float delay) {
  co_await engine::WaitForSeconds{delay};
  clearShatteredFragments();
  context().destroy(&gameObject());
}

void Bird::destroyball() {
  if (gameObject().activeInHierarchy() && !gameObject().destroyRequested()) context().destroy(&gameObject());
}

void Bird::OnThrow() {
  if (audioSource && context().prefs().getInt(SavedKeys::SOUND, 0) == 1) audioSource->play();
  if (lineRenderer) lineRenderer->setEnabled(true);
  if (myBody) {
    myBody->setBodyType(engine::BodyType::Dynamic);
    // A ball rolling on grass slows down and stops, instead of rolling for its whole flight
    // time back into the slingshot, where it would spoil the next throw.
    myBody->setAngularDrag(kRollingDrag);
  }
  if (myCollider) {
    myCollider->setRadius(GameVariables::BirdColliderRadiusNormal);
    myCollider->setIsTrigger(false);
  }
  birdState = BirdState::Thrown;
}

void Bird::onCollisionEnter(const engine::Collision& c) {
  float x = transform().position().x;
  if (!(x > kContactMinX && x < kContactMaxX) || !c.gameObject) return;
  float speed = c.ownVelocity.length();
  engine::GameObject& other = *c.gameObject;
  AudioManager* am = AudioManager::Instance(context());

  if (other.compareTag("ground")) {
    ++groundCollisionCount;
    if (groundCollisionCount <= 6 && speed > 1.5f && SoundGate::canPlay(context()) && am && am->WoodTap) {
      am->WoodTap->volume = hitVolume(speed);
      am->WoodTap->play();
    }
  } else if (other.compareTag("pig")) {
    // A bottle fixed to its stand comes loose when the ball hits it.
    if (auto* joint = other.getComponent<engine::FixedJoint>()) joint->setEnabled(false);
  } else if (!other.compareTag("borderwall")) {
    if (am && am->GroundTap) am->GroundTap->pitch = hitPitch(speed);
    ++ballCollsionCount;
    maximumVelo = std::max(maximumVelo, speed);
    if (ballCollsionCount <= 4 && speed > 1.5f && SoundGate::canPlay(context()) && am && am->GroundTap) {
      am->GroundTap->volume = hitVolume(speed);
      am->GroundTap->play();
    }
  }
}
