#include "presentation/CurvedText.h"

#include <cmath>

#include "platform/engine/Math.h"
#include "platform/engine/RectTransform.h"

float CurvedText::circumference() {
  if (_radius != radius || _scaleFactor != scaleFactor) {
    _circumference = radius * 2 * engine::kPi * scaleFactor;
    _radius = radius;
    _scaleFactor = scaleFactor;
  }
  return _circumference;
}

void CurvedText::update() {
  // A circle of no size would fold every letter onto one point.
  if (radius <= 0) radius = 0.001f;
  if (scaleFactor <= 0) scaleFactor = 0.001f;
  const float c = circumference();
  if (engine::RectTransform* rt = rectTransform()) {
    const engine::Rect r = rt->rect();
    rt->setSize(c * wrapAngle / 360, r.h);
  }
}

void CurvedText::modifyMesh(std::span<engine::Vertex> vertices) {
  const float c = circumference();
  // Drawn before its first frame with a circle of no size: left as laid out until update() mends it.
  if (!(c > 0) || !std::isfinite(c)) return;
  const float r = radius * scaleFactor;
  for (engine::Vertex& v : vertices) {
    const float angle = -360 * v.pos.x / c * engine::kDeg2Rad;
    // (0, y + r) turned about the origin (counter-clockwise for a positive angle), then down by r.
    const float up = v.pos.y + r;
    v.pos = {-up * std::sin(angle), up * std::cos(angle) - r};
  }
}
