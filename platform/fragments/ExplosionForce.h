#pragma once
// A blast that throws nearby bodies outward, e.g. where a bottle just shattered.
//
// doExplosion() only queues the blast: it lands right after the next physics step, so shards
// that an Explodable made earlier in the same frame have bodies in the world by then and are
// thrown with everything else. Every dynamic body with an enabled, non-trigger collider
// overlapping the circle gets one impulse along the line from the blast centre to its centre
// of mass, `force` at the centre falling linearly to nothing at `radius` (measured to the
// nearest point of its shape).
#include <cmath>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace fragments {

class ExplosionForce : public engine::Component {
 public:
  float force = 5;   // impulse (newton-seconds) a body right at the centre receives
  float radius = 2;  // world units
  // Lowers the centre the pushes point away from by this much, so bodies are lifted as well
  // as pushed aside (distances are still measured from the real centre).
  float upwardsModifier = 0;
  // The most speed (m/s) one blast may add to a shard (an object drawn by a FragmentRenderer).
  // A shard weighs a small share of what it broke from, so the push meant for whole objects
  // would fire it out of sight within a frame; capped, shards are thrown and tumble. Whole
  // bodies always get the full push.
  float maxFragmentSpeed = INFINITY;

  void doExplosion(engine::Vec2 worldPoint);
  // Blasts queued and not yet applied.
  int pendingCount() const { return static_cast<int>(pending_.size()); }

  void fixedUpdate() override;
  void update() override;

 private:
  struct Blast {
    engine::Vec2 point;
    bool stepped = false;  // a physics step has run since it was queued
  };
  void apply(engine::Vec2 point);

  std::vector<Blast> pending_;
};

}  // namespace fragments
