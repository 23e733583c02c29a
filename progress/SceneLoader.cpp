#include "progress/SceneLoader.h"

#include <cmath>

#include "core/Global.h"
#include "platform/engine/Camera.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace {

constexpr int kCanvasOrder = 1000;  // above every scene's own UI
constexpr float kBallPictureSize = 90;
constexpr float kLoaderPictureSize = 260;

float outQuad(float t) { return 1 - (1 - t) * (1 - t); }

}  // namespace

SceneLoader* SceneLoader::create(engine::Context& ctx, std::shared_ptr<engine::Sprite> loaderPicture,
                                 std::shared_ptr<engine::Sprite> ballPicture) {
  if (SceneLoader* existing = Instance.get()) return existing;
  engine::Context::Batch batch(ctx);
  engine::GameObject* root = ctx.createObject("SceneLoader");
  auto* canvas = root->addComponent<engine::Canvas>();
  canvas->setSortingOrder(kCanvasOrder);

  engine::GameObject* picture = ctx.createObject("loaderImage", &root->transform());
  auto* prt = picture->addComponent<engine::RectTransform>();
  prt->setSize(kLoaderPictureSize, kLoaderPictureSize);
  auto* image = picture->addComponent<engine::Image>();
  image->sprite = std::move(loaderPicture);
  image->preserveAspect = true;
  image->raycastTarget = false;

  engine::GameObject* marker = ctx.createObject("rectTransform", &root->transform());
  auto* mrt = marker->addComponent<engine::RectTransform>();
  mrt->setSize(kBallPictureSize, kBallPictureSize);

  engine::GameObject* ball = ctx.createObject("ballRect", &root->transform());
  auto* brt = ball->addComponent<engine::RectTransform>();
  brt->setSize(kBallPictureSize, kBallPictureSize);
  auto* ballImage = ball->addComponent<engine::Image>();
  ballImage->sprite = std::move(ballPicture);
  ballImage->preserveAspect = true;
  ballImage->raycastTarget = false;

  auto* loader = root->addComponent<SceneLoader>();
  loader->loaderImage = image;
  loader->rectTransform = mrt;
  loader->ballRect = brt;
  return loader;
}

void SceneLoader::awake() {
  // Only one loader lives at a time; a later copy in another scene gives way to it.
  if (SceneLoader* other = Instance.get(); other && other != this) {
    context().destroy(&gameObject());
    return;
  }
  Instance = this;
  thisCanvas = gameObject().getComponent<engine::Canvas>();
  if (thisCanvas) thisCanvas->setEnabled(false);
  context().dontDestroyOnLoad(&gameObject());
}

void SceneLoader::onEnable() {
  if (Instance == this) placeMarker();
}

// The loader outlives every scene, so it looks for the waiting point of each level it sees, and
// keeps the marker on it while the camera moves; the ball picture of a load in progress then
// flies to where the ball waits in the level being opened.
void SceneLoader::update() {
  if (Instance == this) placeMarker();
}

void SceneLoader::placeMarker() {
  engine::Context& ctx = context();
  if (placedSerial_ != ctx.sceneSerial()) {
    placedSerial_ = ctx.sceneSerial();
    waitPoint_ = Global::currentLevel > 0 ? ctx.find("Bird Wait Position (1)") : nullptr;
    camera_ = waitPoint_ ? engine::Camera::main(ctx) : nullptr;
  }
  engine::GameObject* waitPoint = waitPoint_.get();
  engine::Camera* cam = camera_.get();
  if (!waitPoint || !cam) return;
  engine::Vec3 p = waitPoint->transform().position();
  pos = {p.x, p.y};
  engine::Vec3 v = cam->worldToViewportPoint({pos.x, pos.y, 0});
  viewportPoint = {v.x, v.y};
  if (rectTransform) {
    rectTransform->anchorMin = viewportPoint;
    rectTransform->anchorMax = viewportPoint;
  }
}

// Where the ball picture stands over the marker, in the ball picture's own terms: a local
// position is measured from an element's anchor, and the two anchors differ once the marker
// has been placed.
engine::Vec3 SceneLoader::flightTarget() const {
  engine::RectTransform* ball = ballRect.get();
  engine::RectTransform* marker = rectTransform.get();
  if (!ball) return {};
  if (!marker) return ball->transform().localPosition();
  const engine::Rect parent = engine::RectTransform::spaceOf(gameObject()).rect;
  engine::Vec3 to = marker->transform().localPosition();
  to.x += (marker->anchorMin.x - ball->anchorMin.x) * parent.w;
  to.y += (marker->anchorMin.y - ball->anchorMin.y) * parent.h;
  return to;
}

void SceneLoader::onDestroy() {
  if (Instance == this) Instance.reset();
}

void SceneLoader::LoadAScene(engine::Context& ctx, const std::string& sceneName) {
  if (SceneLoader* loader = Instance.get(); loader && loader->loaderImage) loader->playAnimation();
  // A level whose scene does not exist is refused with a logged error and the player stays.
  ctx.loadScene(sceneName);
}

void SceneLoader::EnableCanvas() {
  if (SceneLoader* loader = Instance.get(); loader && loader->thisCanvas) loader->thisCanvas->setEnabled(true);
}

void SceneLoader::HideLoaderImage() {
  SceneLoader* loader = Instance.get();
  if (!loader) return;
  if (loader->thisCanvas) loader->thisCanvas->setEnabled(false);
  if (loader->loaderImage) loader->loaderImage->transform().setLocalRotation(0);
}

void SceneLoader::playAnimation() {
  // A second request restarts the animation from where the picture stands.
  if (animation_) stopCoroutine(animation_);
  loaderImage->transform().setLocalScale({1, 1, 1});
  animation_ = startCoroutine(animate());
}

// Spin, flight and shrink run together over the whole animation; a short shake of the picture
// opens it and uncovers the canvas when it settles. All follow unscaled time: the loader is a
// screen transition, and a level that opens frozen (level 1's tutorial sets time scale 0) would
// otherwise stop it half-way and let it finish over the level once the player taps Done.
engine::Sequence SceneLoader::animate() {
  engine::Context& ctx = context();
  engine::Transform& picture = loaderImage->transform();
  const float spinFrom = picture.localRotation();
  const engine::Vec3 shrinkFrom = picture.localScale();
  const engine::Vec3 shakeHome = picture.localPosition();
  const engine::Vec3 flightFrom = ballRect ? ballRect->transform().localPosition() : engine::Vec3{};
  // Shake: strength 1, two shakes a second, 90 degrees of spread, fading out, no snapping.
  constexpr float kStrength = 1, kVibrato = 2, kRandomness = 90;
  float shakeAngle = ctx.random().range(0.0f, 360.0f);
  float nextShake = 0;
  bool shaking = true;

  float elapsed = 0;
  while (elapsed < kAnimationSeconds) {
    co_await engine::NextFrameUnscaled{};
    if (!loaderImage) co_return;
    elapsed = std::fmin(elapsed + ctx.time().unscaledDeltaTime, kAnimationSeconds);
    float k = outQuad(elapsed / kAnimationSeconds);
    picture.setLocalRotation(spinFrom + (180 - spinFrom) * k);
    picture.setLocalScale(engine::Vec3::lerp(shrinkFrom, {0, 0, 0}, k));
    // The target is read every frame: the marker moves to the new level's waiting point as soon
    // as that level is in place.
    if (ballRect) ballRect->transform().setLocalPosition(engine::Vec3::lerp(flightFrom, flightTarget(), k));
    if (shaking) {
      if (elapsed >= kShakeSeconds) {
        shaking = false;
        picture.setLocalPosition(shakeHome);
        EnableCanvas();
      } else {
        if (elapsed >= nextShake) {
          shakeAngle += ctx.random().range(-kRandomness, kRandomness) + 180;
          nextShake += 1 / kVibrato;
        }
        float fade = 1 - elapsed / kShakeSeconds;
        float rad = shakeAngle * 3.14159265f / 180;
        picture.setLocalPosition(shakeHome + engine::Vec3{std::cos(rad), std::sin(rad), 0} * (kStrength * fade));
      }
    }
  }
  animation_ = 0;
  HideLoaderImage();
}
