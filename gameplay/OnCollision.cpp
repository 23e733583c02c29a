#include "gameplay/OnCollision.h"

#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Log.h"

void OnCollision::onCollisionEnter(const engine::Collision& collision) {
  engine::Context& ctx = context();
  ctx.log().info("COLLISION CO");
  engine::GameObject* other = collision.gameObject;
  if (!other || other->name() != "bottle" || !collisionOver) return;
  // A child follows its parent, so the bottle now moves wherever the platform goes.
  other->transform().setParent(&transform(), true);
  collisionOver = false;
  ctx.log().info("COLLISION CO");
}
