#pragma once
// A text label bent along a circular arc. The text's baseline lies on a circle of radius
// `radius` x `scaleFactor` whose top touches the label's origin (its pivot); text to the right
// of the origin runs clockwise down the circle, text to the left counter-clockwise, so a centred
// title arches over its middle. Every frame the label's rect takes the width of `wrapAngle`
// degrees of the circle's circumference, so the words are laid out (and fitted) along that much
// of the arc.
#include <span>

#include "platform/engine/Text.h"

class CurvedText : public engine::Text {
 public:
  using engine::Text::Text;

  float radius = 0.5f;
  float wrapAngle = 360;  // degrees of the circle the label's width spans
  float scaleFactor = 100;

  // radius x 2 pi x scaleFactor, worked out again only when radius or scaleFactor changed.
  float circumference();

  void update() override;
  bool wantsUpdate() const override { return true; }

  // The bend itself, on the vertices of the label's text mesh in the label's own space: a vertex
  // at (x, y) turns by -360 x / C degrees about the circle's centre. Colours and texture
  // coordinates stay as they were.
  void modifyMesh(std::span<engine::Vertex> vertices) override;

 protected:
  bool modifiesMesh() const override { return true; }

 private:
  float _radius = -1;  // the cache behind circumference(); -1: empty
  float _scaleFactor = -1;
  float _circumference = 0;
};
