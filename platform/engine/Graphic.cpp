/*
 * Multiplies an element's own colour, its tint and an optional shared material colour per channel,
 * so half alpha in two of them draws at 0.25.
 */
#include "platform/engine/Graphic.h"

#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"

namespace engine {

Color Graphic::drawColor() const {
  const Color m = material ? material->color : Color::white();
  return {color_.r * tint_.r * m.r, color_.g * tint_.g * m.g, color_.b * tint_.b * m.b, color_.a * tint_.a * m.a};
}

RectTransform* Graphic::rectTransform() const { return gameObject().getComponent<RectTransform>(); }

}  // namespace engine
