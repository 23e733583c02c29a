#pragma once
// The base of every UI element a Canvas draws (text labels, images).
//
// `color` is what the game sets and tweens fade; a Button on the object multiplies a tint on top
// of it, so a fade and a hover tint never fight over one value.
#include <memory>

#include "platform/engine/Component.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Math.h"

namespace engine {

class RectTransform;

// What UI elements may share: a colour that multiplies theirs. Elements that hold the same
// material change together when its colour changes (a fade of one fades them all); an element
// without one draws with its own colour alone.
struct Material {
  Color color = Color::white();
};

class Graphic : public Component {
 public:
  std::shared_ptr<Material> material;

  // Catches pointer events, and blocks them for everything drawn below it.
  bool raycastTarget = true;

  Color color() const { return color_; }
  void setColor(Color c) { color_ = c; }
  float alpha() const { return color_.a; }
  void setAlpha(float a) { color_.a = a; }

  // Set by a Button's colour transition; white is no tint.
  Color tint() const { return tint_; }
  void setTint(Color c) { tint_ = c; }
  // The colour to draw with: colour times tint, times the material's colour when there is one.
  Color drawColor() const;

  // The object's RectTransform, or null (the element then fills its parent).
  RectTransform* rectTransform() const;

  // Draws the element into `screenRect` (reference pixels, y up). The canvas hands a rotated
  // element the rect it would have unrotated and a painter that rotates what is drawn.
  virtual void drawUI(Painter& painter, Rect screenRect) = 0;

  bool wantsUpdate() const override { return false; }

 protected:
  // How much the element is scaled on screen (the canvas sets it before drawUI); text and
  // outlines grow with it, so a punch-scaled label stays in proportion.
  float uiScale() const { return uiScale_; }

 private:
  friend class Canvas;
  Color color_ = Color::white();
  Color tint_ = Color::white();
  float uiScale_ = 1;
};

}  // namespace engine
