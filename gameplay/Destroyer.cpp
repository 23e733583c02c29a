/*
 * Destroys an entering object when its own tag is Bird, Pig or Brick; other tags are ignored.
 */
#include "gameplay/Destroyer.h"

#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

void Destroyer::onTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.compareTag("Bird") || go.compareTag("Pig") || go.compareTag("Brick")) context().destroy(&go);
}
