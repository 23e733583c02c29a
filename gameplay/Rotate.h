#pragma once
// A spinner turning clockwise at half a turn per second of game time.
//
// Spinners that hit things carry a kinematic Rigidbody: they then turn inside the physics steps
// through Rigidbody::moveRotation, so a ball struck by an arm is pushed with the arm's speed
// (a transform turned every frame would only teleport the arms into the ball). Without a body
// the transform is turned every frame. Either way the turn follows scaled game time.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Rigidbody.h"

namespace spinners {

// The spinner's kinematic body, when it has one (looked up once, before its first turn).
engine::Ref<engine::Rigidbody> kinematicBodyOf(engine::Component& spinner);
// One physics step's turn of `degreesPerSecond`, through the body.
void turnBody(engine::Rigidbody& body, float degreesPerSecond);

}  // namespace spinners

class Rotate : public engine::Component {
 public:
  static constexpr float kDegreesPerSecond = -180.0f;

  void start() override;
  void fixedUpdate() override;
  void update() override;

 private:
  engine::Ref<engine::Rigidbody> body_;
};
