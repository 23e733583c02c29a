/*
 * Turns its object at the level's rate with the helpers Rotate uses; the rate is read at each
 * turn, so a change takes effect at the next one.
 */
#include "gameplay/Rotate2.h"

#include "gameplay/Rotate.h"
#include "platform/engine/Context.h"
#include "platform/engine/Transform.h"

void Rotate2::start() { body_ = spinners::kinematicBodyOf(*this); }

void Rotate2::fixedUpdate() {
  if (engine::Rigidbody* rb = body_.get()) spinners::turnBody(*rb, static_cast<float>(degrees));
}

void Rotate2::update() {
  if (!body_.get()) transform().rotate(static_cast<float>(degrees) * context().time().deltaTime);
}
