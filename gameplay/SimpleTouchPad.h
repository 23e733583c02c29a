#pragma once
// An on-screen touch pad: a drag that starts inside touchZone gives a direction of travel,
// smoothed so that a jittery finger does not jerk what it steers. Steers AdCamera.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

class SimpleTouchPad : public engine::Component {
 public:
  engine::Rect touchZone{0, 0, 320, 320};  // reference-screen pixels, y up
  float smoothing = 0.5f;                  // largest change of the direction per frame

  // Unit-length or shorter; zero while the pad is not held or the finger rests.
  engine::Vec2 GetDirection() const { return smoothDirection_; }
  bool isTouched() const { return touched_; }

  void update() override;

 private:
  bool touched_ = false;
  engine::Vec2 origin_;
  engine::Vec2 smoothDirection_;
};
