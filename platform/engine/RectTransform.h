#pragma once
// Layout of a UI element inside its parent's rectangle.
//
// The anchors pick a point (anchorMin == anchorMax) or a sub-rectangle of the parent rect, as
// fractions of it. The object's Transform local position is the anchored position: the offset of
// this rect's pivot from the anchor reference point (the anchor rectangle sampled at the pivot),
// in reference pixels. The Transform's local scale and rotation apply around the pivot, so tweens
// that move, scale or punch a transform move UI elements just the same.
//
// Every root Canvas covers the 1280x720 reference screen (y up, origin bottom-left); its own
// Transform is ignored. An object under a canvas without a RectTransform fills its parent and
// still applies its Transform. Nested canvases are laid out like any other rect.
#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

// A 2D affine map: p' = (a*x + c*y + tx, b*x + d*y + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Vec2 apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  Vec2 applyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  Affine2 operator*(const Affine2& o) const {  // this after o
    return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
            b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  float determinant() const { return a * d - b * c; }
  bool invertible() const { return std::fabs(determinant()) > 1e-12f; }
  Affine2 inverse() const;
  bool axisAligned() const { return b == 0 && c == 0; }
  static Affine2 translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  // Scale, then rotate (degrees, counter-clockwise), then translate: the order a Transform uses.
  static Affine2 trs(Vec2 t, float degrees, Vec2 s);
};

// Where a UI element is: its rect in its own pivot-relative space and the map from that space to
// reference-screen pixels.
struct RectSpace {
  Affine2 toScreen;
  Rect rect;
  // The axis-aligned box around the mapped rect.
  Rect screenBounds() const;
  bool contains(Vec2 screenPoint) const;
};

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};  // size minus the anchor rectangle's size
  // Children are drawn and hit only inside this rect (scroll viewports set it).
  bool clipChildren = false;

  enum class Anchor { Center, Bottom, Top, Left, Right, BottomLeft, BottomRight, TopLeft, TopRight };

  Vec2 anchoredPosition() const;
  void setAnchoredPosition(Vec2 p);

  // The rect in this element's own space: origin at the pivot, in reference pixels.
  Rect rect() const;
  // Bounding box in reference-screen pixels, through parent rects up to the canvas.
  Rect screenRect() const;
  bool contains(Vec2 screenPoint) const;
  RectSpace space() const;

  // Makes the rect w x h whatever its anchors (a stretched axis keeps its anchors).
  void setSize(float w, float h);
  // Anchors (and pivots) to a point of the parent: offset is the anchored position.
  void anchorTo(Anchor where, Vec2 offset = {});
  // Anchors to a point given as fractions of the parent, pivot there too.
  void anchorAt(Vec2 anchor, Vec2 offset = {});
  // Fills the parent, inset by the given margins in pixels.
  void stretch(float left = 0, float bottom = 0, float right = 0, float top = 0);

  // The space of any object under a canvas (with or without a RectTransform).
  static RectSpace spaceOf(const GameObject& go);
  // The space of `child` given its parent's.
  static RectSpace childSpace(const RectSpace& parent, const GameObject& child);
  // The root a canvas gives to its subtree: the whole reference screen.
  static RectSpace screenSpace(const GameObject& canvasObject);

  bool wantsUpdate() const override { return false; }
};

}  // namespace engine
