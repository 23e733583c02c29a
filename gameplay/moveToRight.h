#pragma once
// Bottles that slide to a target place one after another: bottle1 sets off 2 s after the
// level starts, bottle2 after 10 s, bottle3 after 18 s and bottle4 after 24 s (scaled game
// time, so a paused level holds them back), and each stays on the target once there. A bottle
// that has been shattered meanwhile is simply left out.
//
// The bottles' transforms are set every frame; a bottle's own body is teleported along with
// it, as a slide that no physics push is meant to interrupt.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

class moveToRight : public engine::Component {
 public:
  // Seconds after creation at which bottle1 ... bottle4 set off.
  static constexpr float kStartDelays[4] = {2, 10, 18, 24};

  float speed = 0;
  engine::Ref<engine::Transform> bottle1;
  engine::Ref<engine::Transform> bottle2;
  engine::Ref<engine::Transform> bottle3;
  engine::Ref<engine::Transform> bottle4;
  engine::Ref<engine::Transform> targetPosObj;
  engine::Vec3 posB;  // set at creation
  double time = 0;    // set at creation: scaled game time
  engine::Vec3 nextPosition;

  void awake() override;
  void update() override;

  void Move();
};
