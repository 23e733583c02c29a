#pragma once
// A camera that circles a target at a fixed distance, turned by an on-screen touch pad: a
// left-right drag on the pad turns it. Kept for showcase scenes; no level uses it.
#include "gameplay/SimpleTouchPad.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class AdCamera : public engine::Component {
 public:
  engine::Ref<engine::Transform> target;
  engine::Ref<SimpleTouchPad> touchPad;
  float distance = 10;
  float turnSpeed = 90;  // degrees per second at a full sideways drag
  float angle = 0;       // degrees, counter-clockwise from the target's right

  void update() override;
};
