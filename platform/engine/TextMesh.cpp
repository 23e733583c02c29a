#include "platform/engine/TextMesh.h"

#include <cmath>

#include "platform/engine/Camera.h"
#include "platform/engine/Transform.h"

namespace engine {

TextStyle TextMesh::styleFor(const Camera& camera) const {
  TextStyle s;
  s.size = characterSize * std::abs(transform().lossyScale().y) / camera.unitsPerPixel();
  s.bold = bold;
  s.color = color;
  s.align = alignment;
  s.valign = anchor;
  s.lineSpacing = lineSpacing;
  s.wrap = false;
  s.outline = outline;
  return s;
}

void TextMesh::draw(Painter& painter, const Camera& camera) {
  if (text.empty() || color.a <= 0) return;
  TextStyle s = styleFor(camera);
  if (s.size < 1) return;
  Vec2 at = camera.worldToScreenPoint(transform().position()).xy();
  // A box of no size at the anchor: the painter's alignment puts the text on the proper side.
  painter.text(text, s, {at.x, at.y, 0, 0});
}

}  // namespace engine
