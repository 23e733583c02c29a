#include "gameplay/boxFall.h"

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

void boxFall::awake() { time = context().time().time; }

void boxFall::update() {
  const double now = context().time().time;
  const std::array<const engine::Ref<engine::Transform>*, 7> boxes = {&box1, &box2, &box3, &box4, &box5, &box6, &box7};
  for (size_t k = 0; k < boxes.size(); ++k) {
    // Strictly later. The clock is a sum of single-precision frame lengths and drifts a hair
    // past round numbers (some microseconds by half a minute); the frame meant to land on the
    // moment itself must not let a box go.
    if (!(now - (time + kReleaseAfter[k]) > kSameMoment)) continue;
    engine::Transform* t = boxes[k]->get();
    if (!t) continue;
    // Looked up once it is due, and again only if the level put another box in its place.
    engine::Rigidbody* body = bodies_[k].get();
    if (!body || &body->gameObject() != &t->gameObject()) {
      body = t->gameObject().getComponent<engine::Rigidbody>();
      bodies_[k] = body;
    }
    // Setting the scale wakes the body; doing it only when it differs lets a landed box sleep,
    // while a scale changed elsewhere is still put back.
    if (body && body->gravityScale() != 1.0f) body->setGravityScale(1.0f);
  }
}
