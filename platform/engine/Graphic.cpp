#include "platform/engine/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a};
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

}  // namespace engine
