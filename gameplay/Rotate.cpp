#include "gameplay/Rotate.h"

#include "platform/engine/Context.h"
#include "platform/engine/Transform.h"

void Rotate::update() { transform().rotate(kDegreesPerSecond * context().time().deltaTime); }
