#pragma once
// The slingshot of a level: the player grabs the ball resting at the slingshot, pulls it back
// within a fixed radius while the predicted flight follows, and lets go. A long enough pull
// throws the ball with a speed that grows with the square of the pull; a short one puts it back.
//
// The level controller enables the component once a ball rests at the wait point (handing it
// over in `birdToThrow`), disables it when a shot ends and resets the state to Idle before the
// next ball.
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "gameplay/SlingshotState.h"
#include "platform/engine/Component.h"
#include "platform/engine/Draw.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Input.h"
#include "platform/engine/LineRenderer.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class SlingShot : public engine::Component {
 public:
  // A handler list without arguments, raised once per throw.
  class ThrowEvent {
   public:
    int add(std::function<void()> handler);
    void remove(int id);
    bool hasSubscribers() const { return !handlers_.empty(); }
    void raise();

   private:
    std::vector<std::pair<int, std::function<void()>>> handlers_;
    int nextId_ = 1;
  };
  struct Color32 {
    uint8_t r = 255, g = 255, b = 255, a = 255;
  };

  // ---- scene data and state, in their established order ----
  engine::Vec3 slingShootMiddleVector;  // pull centre M
  SlingshotState slingShootState = SlingshotState::Idle;
  engine::Ref<engine::Transform> leftSlingShootOrigin, rightSlingShootOrigin;  // fork tips
  engine::Ref<engine::Transform> leftOrgin2;  // behind the pouch; the pouch end points away from it
  engine::Ref<engine::Transform> rightOrigin2;
  engine::Ref<engine::LineRenderer> slingShootLineRenderer1, slingShootLineRenderer2;
  engine::Ref<engine::LineRenderer> trajectoryLineRenderer;
  engine::Ref<engine::LineRenderer> slingBeltRenderer;  // the pouch
  engine::Ref<engine::GameObject> birdToThrow;
  engine::Ref<engine::Transform> birdWaitPosition;  // rest point W
  float throwSpeed = 0;
  float timeSinceThrown = 0;  // game time of the latest release
  engine::Touch firstTouch;
  engine::Vec2 dragDist;  // pixels
  bool ribbonPullSoundPlayed = false;
  engine::Vec2 segVelocity;
  float _interval = 0.7f;
  bool oldLine = true;  // preview as a line, else as dots
  float maxScale = 0.15f;
  float scaleDecreaseRate = 0.01f;
  std::string _dot;  // template name of one trajectory dot
  std::vector<engine::Ref<engine::GameObject>> spots;
  bool created = false;
  std::vector<engine::Ref<engine::Transform>> objs;
  ThrowEvent birdThrown;
  // Lines have no textures in our renderer, so the band picture is kept for the scene's sake only.
  std::shared_ptr<engine::Texture> MyLineMaterial;
  Color32 MTColor;

  static constexpr float kMaxPull = 1.5f;
  static constexpr float kMinThrowDistance = 1.0f;
  static constexpr int kPreviewPoints = 25;
  static constexpr float kPullSoundSpeed = 150;  // pixels per second

  void awake() override;
  void update() override;

  void InitializeBird();
  void DisplaySlingshootLineRenderers();
  void SetSlingshotLinerenderersActive(bool active);
  void SetTrajectoryLineRendererActive(bool active);
  void DisplayTrajectoryLineRenderer(float distance);
  void CreateDotsLine(std::span<const engine::Vec2> points);
  void ClearDots();
  void ThrowBird(float distance);

 private:
  void idleFrame();
  void pullingFrame();
  void pullSound();
  engine::Vec3 pointerWorld() const;
  engine::LineRenderer* lineOnChild(int index, const char* fallbackName);
};
