/*
 * Looks up a kinematic body once at the start; whether there is one decides which of the two
 * update methods turns the object, so it is not turned twice.
 */
#include "gameplay/Rotate.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Transform.h"

namespace spinners {

engine::Ref<engine::Rigidbody> kinematicBodyOf(engine::Component& spinner) {
  auto* rb = spinner.gameObject().getComponent<engine::Rigidbody>();
  // A body that is not kinematic counts as none, and the spinner then turns through its transform.
  if (rb && rb->isKinematic()) return engine::Ref<engine::Rigidbody>(rb);
  return {};
}

void turnBody(engine::Rigidbody& body, float degreesPerSecond) {
  if (!body.isActiveAndEnabled()) return;
  // With a deltaTime of 0.02 s, -180 degrees per second adds -3.6 degrees.
  body.moveRotation(body.rotation() + degreesPerSecond * body.context().time().deltaTime);
}

}  // namespace spinners

void Rotate::start() { body_ = spinners::kinematicBodyOf(*this); }

void Rotate::fixedUpdate() {
  if (engine::Rigidbody* rb = body_.get()) spinners::turnBody(*rb, kDegreesPerSecond);
}

void Rotate::update() {
  if (!body_.get()) transform().rotate(kDegreesPerSecond * context().time().deltaTime);
}
