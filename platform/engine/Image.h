#pragma once
// A picture on a canvas: a sprite stretched over the rect, or a plain colour rectangle when there
// is no sprite. Filled images show only a part (a loading bar, a countdown ring).
#include <memory>
#include <vector>

#include "platform/engine/Graphic.h"

namespace engine {

class Image : public Graphic {
 public:
  enum class Type { Simple, Filled };
  enum class FillMethod { Horizontal, Vertical, Radial360 };

  std::shared_ptr<Sprite> sprite;  // null: a plain colour rectangle
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  // Horizontal: 0 fills from the left, 1 from the right. Vertical: 0 from the bottom, 1 from the top.
  int fillOrigin = 0;
  // Radial360 starts at the top; clockwise unless this is false.
  bool fillClockwise = true;
  float fillAmount = 1;  // 0..1, for Filled
  // Keeps the sprite's proportions, centred in the rect.
  bool preserveAspect = false;

  // Sizes the rect to the sprite's region in pixels.
  void setNativeSize();

  void drawUI(Painter& painter, Rect screenRect) override;

  // The outline that is drawn, as a fan around its first point (reference pixels).
  std::vector<Vec2> visibleShape(Rect screenRect) const;
  Rect drawRect(Rect screenRect) const;  // after preserveAspect
};

}  // namespace engine
