#include "presentation/HintActive.h"

void HintActive::update() {
  // A handle reads as null once its bottle is destroyed (shattered on the ground, taken by a pit).
  if (!bottle1 && !bottle2 && !bottle3 && firstTime) {
    if (engine::GameObject* line = hintLine.get()) line->setActive(true);
    firstTime = false;
  }
}
