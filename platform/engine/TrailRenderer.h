#pragma once
// A fading ribbon behind a moving object. Every frame (after update) it records the object's
// world position once it has moved `minVertexDistance` from the last point, and drops points
// older than `time` seconds of scaled game time, so a paused game freezes the trail too. The
// newest end (at the object) has the start width and colour, the oldest the end ones.
#include <vector>

#include "platform/engine/Draw.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;               // seconds a point lives
  float minVertexDistance = 0.1f;  // world units between recorded points
  float startWidth = 0.2f, endWidth = 0.0f;
  Color startColor = Color::white(), endColor = Color::white().withAlpha(0);
  bool emitting = true;
  // World units behind the object over which the ribbon grows out of nothing (width from 0,
  // colour from transparent), so it seems to stream from behind the object instead of ending
  // in a flat edge on top of it. Give it about the object's radius; 0 starts at full width.
  float headFade = 0;
  bool roundCaps = false;  // a half disc on the oldest end (and the head), not a flat edge

  struct Point {
    Vec2 position;
    double time;  // scaled game time when recorded
  };
  // Recorded points, oldest first (the live head at the object is not among them).
  const std::vector<Point>& points() const { return points_; }
  int positionCount() const { return static_cast<int>(points_.size()); }
  void clear() { points_.clear(); }

  bool wantsUpdate() const override { return true; }
  void onEnable() override;
  void lateUpdate() override;
  void draw(Painter& painter, const Camera& camera) override;

 private:
  void dropOld(double now);
  std::vector<Point> points_;
};

}  // namespace engine
