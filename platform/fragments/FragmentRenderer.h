#pragma once
// Draws one shard: a convex polygon of its object's own space, textured with the part of the
// source picture it was cut from. The vertex buffer is made once when the piece is set, so
// drawing a level full of shards allocates nothing per frame.
#include <memory>
#include <span>
#include <vector>

#include "platform/engine/Draw.h"
#include "platform/engine/Sequence.h"

namespace fragments {

class FragmentRenderer : public engine::Renderer {
 public:
  // Null draws the polygon filled with `color` (sources that are a plain coloured rectangle).
  std::shared_ptr<engine::Texture> texture;
  engine::Color color = engine::Color::white();

  // Points in the object's own space (before its scale) and their texture coordinates (0..1,
  // v from the top); the two lists have the same length, 3 points or more.
  void setPiece(std::span<const engine::Vec2> points, std::span<const engine::Vec2> uvs);
  const std::vector<engine::Vec2>& points() const { return points_; }
  const std::vector<engine::Vec2>& uvs() const { return uvs_; }

  // After `lifetime` seconds of scaled time the object is destroyed; over the last
  // `fadeDuration` of them (at most the whole lifetime) the shard fades to transparent.
  void fadeOut(float lifetime, float fadeDuration);

  void draw(engine::Painter& painter, const engine::Camera& camera) override;

 private:
  engine::Sequence fade(float hold, float fadeDuration);

  std::vector<engine::Vec2> points_;
  std::vector<engine::Vec2> uvs_;
  std::vector<engine::Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace fragments
