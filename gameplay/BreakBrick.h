#pragma once
// A plank that shatters half a second after the ball hits it. Its shards stay in the scene:
// unlike a bottle's they are never cleared away by the ball.
#include "gameplay/PlankShatter.h"

class BreakBrick : public PlankShatter {
 public:
  void awake() override;  // takes the plank's own fragmentation component
  void onCollisionEnter(const engine::Collision& collision) override { shatterOnHitBy(collision, "Bird"); }
};
