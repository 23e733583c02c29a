#pragma once
// What Component::onCollisionEnter receives: one contact that began during the last physics
// step, seen from the side of the object receiving it.
//
// Velocities are the bodies' linear velocities when Box2D first reported the touch, i.e. before
// the solver resolved the impact, so a handler can tell a hard hit from a gentle touch even
// though the bodies have already bounced apart by the time it runs.
#include <array>

#include "platform/engine/Math.h"

namespace engine {

class Collider;
class GameObject;
class Rigidbody;

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody* rigidbody = nullptr;    // the body the other collider moves with; null when it has none
  Collider* ownCollider = nullptr;   // the collider of the receiving side that was touched

  Vec2 relativeVelocity;  // ownVelocity - otherVelocity
  Vec2 ownVelocity;
  Vec2 otherVelocity;

  Vec2 normal;                   // world direction from the receiving side towards the other
  std::array<Vec2, 2> contacts;  // world points; the first contactCount are meaningful
  int contactCount = 0;
};

}  // namespace engine
