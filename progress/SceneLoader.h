#pragma once
// The animated loader of level loads. Its object survives scene loads: when a level is
// requested, the loader picture spins and shrinks while a ball picture flies to the marker over
// the level's ball waiting point, and the new scene loads underneath. Without a loader object a
// load simply goes ahead without the animation.
//
//   SceneLoader::create(ctx);                         // once, by the first scene that wants it
//   SceneLoader::LoadAScene(ctx, "LEVEL" + std::to_string(n));
#include <memory>
#include <string>

#include "platform/engine/Camera.h"
#include "core/ProcessState.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

namespace engine {
class Context;
}  // namespace engine

class SceneLoader : public engine::Component {
 public:
  engine::Ref<engine::Image> loaderImage;  // the spinning, shrinking loader picture
  engine::Ref<engine::Canvas> thisCanvas;  // shown only while the animation is visible
  static inline engine::Ref<SceneLoader> Instance;
  engine::Vec2 pos;            // world position of the level's ball waiting point
  engine::Vec2 viewportPoint;  // pos in viewport coordinates of the main camera
  engine::Ref<engine::RectTransform> rectTransform;  // marker placed at viewportPoint
  engine::Ref<engine::RectTransform> ballRect;       // ball picture that flies to the marker

  // The animation's timing, fixed by the game.
  static constexpr float kAnimationSeconds = 1.5f;
  static constexpr float kShakeSeconds = 0.2f;

  // Builds the loader object (canvas, loader picture, ball picture, marker) when no loader
  // exists yet; returns the loader in place either way. Without pictures both are plain
  // rectangles (tests need no art).
  static SceneLoader* create(engine::Context& ctx, std::shared_ptr<engine::Sprite> loaderPicture = {},
                             std::shared_ptr<engine::Sprite> ballPicture = {});

  // Plays the loader animation when a loader exists, and in every case requests the load.
  static void LoadAScene(engine::Context& ctx, const std::string& sceneName);
  static void EnableCanvas();
  static void HideLoaderImage();

  void awake() override;
  void onEnable() override;
  void update() override;
  void onDestroy() override;

 private:
  void playAnimation();
  engine::Sequence animate();
  void placeMarker();
  engine::Vec3 flightTarget() const;
  int placedSerial_ = -1;  // the scene whose waiting point the marker shows
  engine::Ref<engine::GameObject> waitPoint_;  // both looked up once a scene
  engine::Ref<engine::Camera> camera_;
  int animation_ = 0;
};

inline const ProcessState::Registration sceneLoaderState{"SceneLoader", [] { SceneLoader::Instance.reset(); }};
