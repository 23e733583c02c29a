#pragma once
// Breaks an object's sprite into physical shards: glass bottles and wooden boxes that a ball
// smashes. Put it on an object with a SpriteRenderer (usually with a Rigidbody and a collider).
//
//   auto* e = bottle->addComponent<fragments::Explodable>();
//   e->fragmentCount = 8;
//   ...
//   e->explode();                 // shards fly, the bottle's own sprite and collider go off
//   boom->doExplosion(position);  // an ExplosionForce pushes them (and others) next step
//   ...
//   if (auto* e = shattered[i].get()) e->deleteFragments();
//
// The pieces come from the sprite's size and region alone (never its pixels), so exploding
// works headless. Each shard is a root object at the sprite's world pose with a dynamic
// Rigidbody, a PolygonCollider and a FragmentRenderer showing its part of the picture.
// Shards are independent objects: they outlive the source, and the list kept here holds weak
// handles, so a shard that faded out or was destroyed elsewhere just reads as null.
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace fragments {

// What becomes of the source object once its shards exist.
enum class SourceAfterExplode {
  // Sprite renderer and colliders are switched off and its body leaves the simulation; the
  // object (and this component) stays, so deleteFragments() can be called later.
  Hide,
  // Hidden at once as above, then destroyed after the next physics step, so an ExplosionForce
  // on the same object still delivers the push it queued this frame. Shards then live on
  // their lifetime alone.
  Destroy,
};

class Explodable : public engine::Component {
 public:
  int fragmentCount = 8;  // pieces wanted; a tiny sprite may give fewer
  // Seconds of scaled time before each shard is destroyed; 0 keeps them until deleteFragments().
  float fragmentLifetime = 0;
  float fadeDuration = 0.5f;  // the last part of the lifetime, over which shards fade out
  // Outward speed (m/s) given to each shard on top of the source's own motion; each gets
  // between half and all of it, away from the sprite's centre.
  float explodeForce = 2;
  float scatterSpin = 180;  // each shard spins up to this many degrees per second either way
  // Where the blow landed, in world space: shards fly away from this point rather than from the
  // sprite's centre (a bottle that hits the ground bursts up and out from where it hit).
  std::optional<engine::Vec2> burstFrom;
  // Bounciness of the shards' colliders; unset copies the source's, so thin glass can bounce
  // off the ground while the bottle itself landed dead.
  std::optional<float> fragmentBounciness;
  // Drawing order of the shards; unset copies the source sprite's.
  std::optional<int> fragmentLayer;
  std::optional<int> fragmentOrder;
  SourceAfterExplode afterExplode = SourceAfterExplode::Hide;
  // Unset: the cut and the scatter draw on the context's generator, so they follow the run's
  // seed. Set: they come from a generator of their own started from this value, so the shards
  // of this object fly the same way under every seed. Shards are physical and can knock other
  // things over, so a game that wants its outcome independent of the seed sets this.
  std::optional<uint32_t> seed;

  // Creates the shards (see the top of this file) and returns them; they are also kept in
  // fragments(). A second call returns the same list and makes nothing. Empty (with a warning)
  // when there is nothing to break: no SpriteRenderer, or a sprite of no size.
  std::vector<engine::Ref<engine::GameObject>> explode();
  // Destroys the shards that still exist (at the end of the frame) and forgets them all.
  // Harmless when called again or when some shards are already gone.
  void deleteFragments();

  const std::vector<engine::Ref<engine::GameObject>>& fragments() const { return fragments_; }
  bool exploded() const { return exploded_; }

  void fixedUpdate() override;
  void lateUpdate() override;

 private:
  void hideSource();

  std::vector<engine::Ref<engine::GameObject>> fragments_;
  bool exploded_ = false;
  bool destroyPending_ = false;  // Destroy mode: waiting for the next physics step
  bool stepped_ = false;         // a physics step has run since the explosion
};

}  // namespace fragments
