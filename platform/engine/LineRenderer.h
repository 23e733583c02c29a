#pragma once
// A polyline in the world with a width and a colour that change from its start to its end
// (the slingshot's rubber bands, the trajectory preview). Widths are world units.
#include <span>
#include <vector>

#include "platform/engine/Draw.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  bool useWorldSpace = true;  // false: positions are in the object's local space
  float startWidth = 0.1f, endWidth = 0.1f;
  Color startColor = Color::white(), endColor = Color::white();
  bool loop = false;       // joins the last point back to the first
  bool roundCaps = false;  // half discs on both ends of an open line

  int positionCount() const { return static_cast<int>(positions_.size()); }
  void setPositionCount(int n);         // new points start at the origin
  void setPosition(int index, Vec3 p);  // ignored outside 0..positionCount-1
  Vec3 getPosition(int index) const;
  void setPositions(std::span<const Vec3> points);
  // The points in world space, whatever useWorldSpace says.
  std::vector<Vec2> worldPoints() const;

  void draw(Painter& painter, const Camera& camera) override;

  // A strip through screen points with a width (pixels) and a colour per point, mitred at the
  // joins. Trails draw with it too.
  static void drawStrip(Painter& painter, std::span<const Vec2> points, std::span<const float> widths,
                        std::span<const Color> colors, bool loop, bool roundCaps);

 private:
  std::vector<Vec3> positions_;
};

}  // namespace engine
