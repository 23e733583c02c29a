#pragma once
// The how-to-play hand of the first level: over and over, it presses the ball in the slingshot,
// drags it back along the pull and lets go, and the ball flies off. It follows the camera, so it
// stays on the slingshot whatever the camera does, and it runs on unscaled time because the
// level is frozen while the tutorial is up.
//
//   auto* hand = handObject->addComponent<TutorialHand>();
//   hand->from = ballAtTheSlingshot;  hand->to = endOfThePull;   // world points
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/Ref.h"

class TutorialHand : public engine::Component {
 public:
  engine::Vec2 from;                        // the ball at the slingshot (world)
  engine::Vec2 to;                          // where the pull ends (world)
  engine::Ref<engine::RectTransform> hand;  // pivot at the fingertip; anchored at the screen's corner
  engine::Ref<engine::Image> handImage;
  engine::Ref<engine::RectTransform> ball;  // the ball picture the hand drags
  engine::Ref<engine::Image> ballImage;
  float ballRadius = 0.45f;  // world units
  // The slingshot's bands from its fork tips (world) to the pouch behind the ball while the
  // ball is held, straight between the tips once it has gone. Optional.
  engine::Vec2 rearTip, frontTip;
  engine::Ref<engine::RectTransform> rearBand, frontBand;  // pivot at their left end

  // One round: reach for the ball, press, drag back, hold, let go, fade, and again.
  static constexpr float kLoopSeconds = 2.8f;
  static constexpr float kPressAt = 0.3f, kDragAt = 0.45f, kHoldAt = 1.45f, kReleaseAt = 1.8f, kFadeAt = 2.3f;

  // The pose at `t` seconds into a round; public so that tests and screenshots can pick moments.
  struct Pose {
    engine::Vec2 finger;  // world point under the fingertip
    float handAlpha;
    float handScale;
    engine::Vec2 ballAt;  // world centre of the ball picture
    float ballAlpha;
    bool bandsToBall;  // the ball is in the pouch: the bands run to it
  };
  Pose poseAt(float t) const;

  void update() override;
};
