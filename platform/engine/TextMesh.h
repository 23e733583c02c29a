#pragma once
// Text standing in the world ("+1" over a bottle, labels on props): anchored at the object's
// position, `characterSize` world units tall times the object's vertical scale. The alignment
// says which side of the text the anchor is on.
#include <string>

#include "platform/engine/Draw.h"

namespace engine {

class TextMesh : public Renderer {
 public:
  std::string text;
  float characterSize = 0.5f;  // world units
  Color color = Color::white();
  TextAlign alignment = TextAlign::Center;
  TextVAlign anchor = TextVAlign::Middle;
  bool bold = false;
  float lineSpacing = 1.0f;
  std::optional<Color> outline;

  Color getColor() const { return color; }
  void setColor(Color c) { color = c; }

  // The style the painter gets for this camera (font size in reference pixels).
  TextStyle styleFor(const Camera& camera) const;
  void draw(Painter& painter, const Camera& camera) override;
};

}  // namespace engine
