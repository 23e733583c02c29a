/*
 * Caches its object's Explodable in the inherited fragmenter when it awakes.
 */
#include "gameplay/BreakBrick.h"

#include "platform/engine/GameObject.h"
#include "platform/fragments/Explodable.h"

void BreakBrick::awake() { fragmenter = gameObject().getComponent<fragments::Explodable>(); }
