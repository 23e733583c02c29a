/*
 * Runs a shot as a small state machine: idle frames hold the ball at the wait point and watch for
 * a grab, pulling frames move the ball with the pointer and draw the preview, and a release either
 * throws the ball or returns to idle. The bands, the preview and the throw all work from the
 * ball's current position, so the ball has to be placed before the preview is computed. Set-up
 * must run first, because it creates the lines and the pull centre that the frames rely on. The
 * throw counter and the balls' shards are shared through Global.
 */
#include "gameplay/SlingShot.h"

#include <algorithm>

#include "audio/AudioManager.h"
#include "audio/SoundGate.h"
#include "core/Global.h"
#include "gameplay/Bird.h"
#include "gameplay/BirdAnimations.h"
#include "gameplay/GameManager.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Time.h"
#include "platform/fragments/Explodable.h"
#include "platform/tween/Tween.h"

namespace {

// The list keeps its entries, so each call goes over them again; an entry that is gone or is not
// an Explodable casts to null and is skipped.
void clearShatteredFragments() {
  for (auto& ref : Global::brokenBotList)
    if (auto* e = dynamic_cast<fragments::Explodable*>(ref.get())) e->deleteFragments();
}

engine::Color toColor(SlingShot::Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

// Goes depth first. The root is added without a check, while an inactive child is left out
// together with everything below it.
void collectActiveTransforms(engine::Transform& t, std::vector<engine::Ref<engine::Transform>>& out) {
  out.push_back(&t);
  for (engine::Transform* child : t.children())
    if (child->gameObject().activeInHierarchy()) collectActiveTransforms(*child, out);
}

}  // namespace

// ---- the throw event ----

int SlingShot::ThrowEvent::add(std::function<void()> handler) {
  // Ids start at 1 and are not reused, so removing with an old id matches nothing.
  handlers_.emplace_back(nextId_, std::move(handler));
  return nextId_++;
}

void SlingShot::ThrowEvent::remove(int id) {
  std::erase_if(handlers_, [id](const auto& h) { return h.first == id; });
}

// Because the round runs on a copy, a handler removed during it is still called this once, and one
// added during it waits for the next throw.
void SlingShot::ThrowEvent::raise() {
  // A handler may unsubscribe itself or others while the event runs.
  auto copy = handlers_;
  for (auto& h : copy) h.second();
}

// ---- set-up ----

engine::LineRenderer* SlingShot::lineOnChild(int index, const char* fallbackName) {
  // Scenes made for the slingshot carry the renderers' objects at fixed child places; a scene
  // without that layout gets objects of our own.
  engine::GameObject* holder = nullptr;
  if (transform().childCount() > 6)
    holder = &transform().child(index)->gameObject();
  else
    holder = context().createObject(fallbackName, &transform());
  auto* line = holder->getComponent<engine::LineRenderer>();
  return line ? line : holder->addComponent<engine::LineRenderer>();
}

void SlingShot::awake() {
  MTColor = {107, 58, 34, 255};
  // The level's bottle and throw counters start with its slingshot.
  Global::count = 0;
  // ThrowBird raises this once per throw.
  Global::birdCount = 0;
  ribbonPullSoundPlayed = false;

  slingShootLineRenderer1 = lineOnChild(2, "leftBand");
  slingShootLineRenderer2 = lineOnChild(3, "rightBand");
  trajectoryLineRenderer = lineOnChild(4, "trajectory");
  slingBeltRenderer = lineOnChild(6, "pouch");

  trajectoryLineRenderer->sortingLayer = engine::SortingLayers::Foreground;
  for (engine::LineRenderer* band : {slingShootLineRenderer1.get(), slingShootLineRenderer2.get()}) {
    band->sortingLayer = engine::SortingLayers::Foreground;
    band->sortingOrder = 200;
  }
  slingShootState = SlingshotState::Idle;

  // The points must exist before setPosition can fill them, here and in each later frame.
  for (engine::LineRenderer* line : {slingShootLineRenderer1.get(), slingShootLineRenderer2.get(), slingBeltRenderer.get()})
    line->setPositionCount(2);
  // With a fork tip unset, the slingshot's own position stands in for it, also in the pull centre
  // below.
  engine::Vec3 left = leftSlingShootOrigin ? leftSlingShootOrigin->position() : transform().position();
  engine::Vec3 right = rightSlingShootOrigin ? rightSlingShootOrigin->position() : transform().position();
  // Point 0 of each band is set only here, so a fork tip that moves later is not followed; point 1
  // follows the ball.
  slingShootLineRenderer1->setPosition(0, left);
  slingShootLineRenderer2->setPosition(0, right);

  for (engine::LineRenderer* band : {slingShootLineRenderer1.get(), slingShootLineRenderer2.get()})
    band->startColor = band->endColor = toColor(MTColor);
  for (engine::LineRenderer* line : {slingShootLineRenderer1.get(), slingShootLineRenderer2.get(), slingBeltRenderer.get()})
    line->startWidth = line->endWidth = 0.3f;

  slingShootMiddleVector = {(left.x + right.x) / 2, (left.y + right.y) / 2, 0};
}

// ---- every frame ----

void SlingShot::update() {
  GameManager* gm = GameManager::Instant.get();
  // The controller reference is static and may belong to another context, so it counts only when
  // the contexts match. While the failed panel shows, the slingshot stands still in whatever state
  // it was in.
  if (gm && &gm->context() == &context() && gm->gameFailed && gm->gameFailed->activeSelf()) return;
  switch (slingShootState) {
    case SlingshotState::Idle:
      idleFrame();
      break;
    case SlingshotState::UserPulling:
      pullingFrame();
      break;
    case SlingshotState::BirdFlying:
      break;
  }
}

engine::Vec3 SlingShot::pointerWorld() const {
  engine::Vec2 screen = context().input().pointerPosition();
  engine::Camera* cam = engine::Camera::main(context());
  // Without a main camera the screen pixels serve as world coordinates unchanged.
  if (!cam) return {screen.x, screen.y, 0};
  engine::Vec3 p = cam->screenToWorldPoint({screen.x, screen.y, 0});
  return {p.x, p.y, 0};
}

void SlingShot::idleFrame() {
  // Puts the ball back at the wait point in each idle frame, so nothing else can move it for long
  // before it is grabbed.
  InitializeBird();
  DisplaySlingshootLineRenderers();
  engine::GameObject* ball = birdToThrow.get();
  if (!ball || !context().input().pointerDown()) return;
  auto* physics = context().findService<engine::PhysicsWorld>();
  auto* grab = ball->getComponent<engine::CircleCollider>();
  if (!physics || !grab) return;
  // The point query has to return the ball's own circle; if it returns another collider at that
  // place, there is no grab.
  if (physics->overlapPoint(pointerWorld().xy()) == grab) {
    grab->setRadius(GameVariables::BirdColliderRadiusZero);
    slingShootState = SlingshotState::UserPulling;
  }
}

void SlingShot::pullSound() {
  const engine::Input& in = context().input();
  if (in.touchCount() == 0) return;
  firstTouch = in.touch(0);
  if (firstTouch.phase != engine::TouchPhase::Moved) return;
  dragDist = firstTouch.deltaPosition;
  // The first test also keeps the division from a zero time. A move of 5 pixels in 0.02 s is 250
  // pixels per second and sounds; 2 pixels in the same time is 100 and does not.
  if (firstTouch.deltaTime <= 0 || dragDist.length() / firstTouch.deltaTime <= kPullSoundSpeed) return;
  if (ribbonPullSoundPlayed || !SoundGate::canPlay(context())) return;
  AudioManager* am = AudioManager::Instance(context());
  if (!am || !am->SlingPull) return;
  am->SlingPull->pitch = 1.5f;
  am->SlingPull->play();
  // Set only once the sound has really played, so a blocked attempt can still succeed later in the
  // pull. A throw clears it but putting the ball back does not, so the pull after a short one
  // stays silent.
  ribbonPullSoundPlayed = true;
}

void SlingShot::pullingFrame() {
  SetSlingshotLinerenderersActive(true);
  pullSound();
  // The bands are placed before the ball moves, so they show the ball's position from the frame
  // before.
  DisplaySlingshootLineRenderers();
  engine::GameObject* ball = birdToThrow.get();
  if (!ball) return;
  const engine::Vec3 M = slingShootMiddleVector;
  engine::Transform& bt = ball->transform();

  if (context().input().pointerHeld()) {
    engine::Vec3 P = pointerWorld();
    engine::Vec3 offset = P - M;
    float len = offset.length();
    // A pointer 3 units from M scales the offset by 1.5 / 3 = 0.5, which leaves the ball 1.5 units
    // away in the same direction. A zero length takes the first branch, so it is never divided by.
    engine::Vec3 at = len <= kMaxPull ? P : M + offset * (kMaxPull / len);
    // Below the fork the band would cross the stem: the ball stays at rest instead. The raw
    // pointer decides, not the clamped ball.
    if (leftSlingShootOrigin && rightSlingShootOrigin && birdWaitPosition) {
      engine::Vec3 left = leftSlingShootOrigin->position(), right = rightSlingShootOrigin->position();
      if (P.x > left.x && P.x < right.x + 0.2f && P.y < right.y - 0.7f) at = birdWaitPosition->position();
    }
    bt.setPosition(at);
    // Measured from the placed ball, not from the pointer, so the preview uses the same pull
    // length as a release at this spot.
    DisplayTrajectoryLineRenderer((M - bt.position()).length());
    return;
  }

  timeSinceThrown = static_cast<float>(context().time().time);
  float d = (M - bt.position()).length();
  // A pull of exactly 1 unit is still put back.
  if (d > kMinThrowDistance) {
    SetSlingshotLinerenderersActive(false);
    if (trajectoryLineRenderer) trajectoryLineRenderer->setEnabled(false);
    // Set before ThrowBird, so that throw handlers see the flying state and a state they set
    // themselves is not overwritten.
    slingShootState = SlingshotState::BirdFlying;
    ThrowBird(d);
  } else {
    if (birdWaitPosition) tween::move(bt, birdWaitPosition->position(), d / 10).setEase(tween::Ease::Linear);
    // Also sets the state back to Idle, so the ball can be grabbed again from the next frame.
    InitializeBird();
    // The grab shrank the collider to nothing; a ball put back must be as easy to take hold of
    // as before, or the level could only end by its clock.
    if (auto* grab = ball->getComponent<engine::CircleCollider>())
      grab->setRadius(GameVariables::BirdColliderRadiusBig);
  }
}

// ---- operations ----

void SlingShot::InitializeBird() {
  if (engine::GameObject* ball = birdToThrow.get(); ball && birdWaitPosition)
    ball->transform().setPosition(birdWaitPosition->position());
  slingShootState = SlingshotState::Idle;
  // Runs every idle frame, so the shards of the last shot vanish as soon as the next ball rests.
  clearShatteredFragments();
}

void SlingShot::DisplaySlingshootLineRenderers() {
  engine::GameObject* ball = birdToThrow.get();
  if (!ball) return;
  engine::Vec3 B = ball->transform().position();
  engine::Vec2 R = leftOrgin2 ? leftOrgin2->position().xy() : B.xy();
  // The bands meet 0.25 units beyond the ball, on the line from leftOrgin2 through it: with R at
  // (0, 0) and the ball at (-1, 0), E is (-1.25, 0).
  engine::Vec2 E = B.xy() + (B.xy() - R).normalized() * 0.25f;
  if (slingShootLineRenderer1) slingShootLineRenderer1->setPosition(1, E);
  if (slingShootLineRenderer2) slingShootLineRenderer2->setPosition(1, E);
  if (slingBeltRenderer) {
    slingBeltRenderer->setPosition(0, engine::Vec3{B.x, B.y, 0});
    slingBeltRenderer->setPosition(1, E);
  }
}

void SlingShot::SetSlingshotLinerenderersActive(bool active) {
  for (auto* line : {slingShootLineRenderer1.get(), slingShootLineRenderer2.get(), slingBeltRenderer.get()})
    if (line) line->setEnabled(active);
}

void SlingShot::SetTrajectoryLineRendererActive(bool active) {
  if (trajectoryLineRenderer) trajectoryLineRenderer->setEnabled(active);
}

void SlingShot::DisplayTrajectoryLineRenderer(float distance) {
  engine::GameObject* ball = birdToThrow.get();
  if (!ball) return;
  if (trajectoryLineRenderer) trajectoryLineRenderer->setEnabled(true);
  engine::Vec2 B = ball->transform().position().xy();
  // The offset's own length is the pull, so multiplying by the distance squares it: with a
  // throwSpeed of 4, a pull of 1 gives speed 4 and a pull of 1.5 gives 9. ThrowBird uses the same
  // formula; change both together or the preview no longer matches the throw.
  engine::Vec2 v = (slingShootMiddleVector.xy() - B) * throwSpeed * distance;
  segVelocity = v;
  auto* physics = context().findService<engine::PhysicsWorld>();
  engine::Vec2 g = physics ? physics->gravity() : engine::Vec2{0, -9.81f};

  // The preview ignores the ball's own gravity scale and drag: it is a guide, not a replay.
  std::vector<engine::Vec2> points(kPreviewPoints);
  points[0] = B;
  for (int i = 1; i < kPreviewPoints; ++i) {
    // With a fixed step of 0.02 s and an interval of 0.7, points lie 0.014 s apart and the last
    // one, i = 24, shows the ball after 0.336 s.
    float t = engine::Time::fixedDeltaTime * static_cast<float>(i) * _interval;
    points[static_cast<size_t>(i)] = B + v * t + g * (0.5f * t * t);
  }
  if (oldLine) {
    if (trajectoryLineRenderer) {
      std::vector<engine::Vec3> vertices(points.begin(), points.end());
      trajectoryLineRenderer->setPositionCount(kPreviewPoints);
      trajectoryLineRenderer->setPositions(vertices);
    }
  } else {
    CreateDotsLine(points);
  }
}

void SlingShot::CreateDotsLine(std::span<const engine::Vec2> points) {
  // The dots are made once and then only moved. The flag is set even when there is no template, so
  // the look-up is not repeated until ClearDots resets it.
  if (!created) {
    spots.clear();
    if (!_dot.empty() && context().hasTemplate(_dot))
      for (size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* dot = context().instantiate(_dot);
        if (!dot) continue;
        // At the default rate of 0.01 the sizes run from 0.3 down to 0.06 for the 25th dot; a rate
        // of 0.0125 would bring that last dot to zero.
        float s = 0.3f - scaleDecreaseRate * static_cast<float>(i);
        dot->transform().setLocalScale({s, s, 1});
        spots.push_back(dot);
      }
    created = true;
    // The first dot would sit on the ball.
    if (!spots.empty() && spots[0]) spots[0]->setActive(false);
  }
  for (size_t i = 0; i < spots.size() && i < points.size(); ++i)
    if (engine::GameObject* dot = spots[i].get()) dot->transform().setPosition({points[i].x, points[i].y, 0});
}

void SlingShot::ClearDots() {
  if (oldLine) return;
  for (auto& ref : spots)
    if (engine::GameObject* dot = ref.get()) context().destroy(dot);
  spots.clear();
  // Lets the next pull build a fresh set of dots.
  created = false;
}

void SlingShot::ThrowBird(float distance) {
  ClearDots();
  ++Global::birdCount;
  engine::GameObject* ball = birdToThrow.get();
  if (!ball) return;
  engine::Vec3 B = ball->transform().position();
  if (auto* bird = ball->getComponent<Bird>()) bird->OnThrow();
  // Set after OnThrow, so it replaces any velocity given there, and before the event, so handlers
  // find the ball already moving.
  if (auto* body = ball->getComponent<engine::Rigidbody>())
    body->setVelocity((slingShootMiddleVector.xy() - B.xy()) * throwSpeed * distance);
  if (birdThrown.hasSubscribers()) birdThrown.raise();
  ribbonPullSoundPlayed = false;

  BirdAnimations* effect = BirdAnimations::Instance.get();
  // An effect left from another context is not played.
  if (!effect || &effect->context() != &context()) return;
  objs.clear();
  collectActiveTransforms(effect->transform(), objs);
  GameManager* gm = GameManager::Instant.get();
  int index = gm && &gm->context() == &context() ? gm->currentBirdIndex : 0;
  // The burst stands at a different place for each ball of the level.
  static constexpr engine::Vec3 kEffectPlaces[] = {{4, 1, 0}, {-2, 2, 0}, {3, -1, 0}, {-1, 3, 0}};
  // Ball indices 1 to 4 pick places 0 to 3; with any other index, such as the 0 used without a
  // controller, the effect plays where it already stands.
  if (index >= 1 && index <= 4)
    for (auto& t : objs)
      if (t) t->setLocalPosition(kEffectPlaces[index - 1]);
  effect->PlayAnimations();
}
