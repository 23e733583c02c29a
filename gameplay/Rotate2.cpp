#include "gameplay/Rotate2.h"

#include "platform/engine/Context.h"
#include "platform/engine/Transform.h"

void Rotate2::update() { transform().rotate(static_cast<float>(degrees) * context().time().deltaTime); }
