#pragma once
// A plank that shatters half a second after another plank knocks into it, its shards then being
// cleared away with the bottles' by the ball.
//
// The plank does not pick up a fragmentation component of its own: `fragmenter` is filled only
// where a level sets it. Taking the object's own at creation would make every such plank in a
// stacked layout burst as soon as its neighbours touched it when the level was built, so a plank
// left without one simply stays whole.
#include "gameplay/PlankShatter.h"

class BrickBreak : public PlankShatter {
 public:
  void onCollisionEnter(const engine::Collision& collision) override { shatterOnHitBy(collision, "Brick"); }

 protected:
  void shattered(fragments::Explodable& shards) override;  // handed to the ball's clean-up
};
