/*
 * Turns queued blast points into one-off impulses on nearby dynamic bodies. doExplosion() only
 * stores a point; fixedUpdate() marks what is waiting, and update() applies the marked blasts and
 * keeps the rest, so a frame without a fixed update fires nothing. apply() then finds the
 * colliders in range and scales each body's push by what distanceTo() measures.
 */
#include "platform/fragments/ExplosionForce.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "platform/engine/Collider.h"
#include "platform/engine/Context.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/fragments/FragmentRenderer.h"

namespace fragments {

using namespace engine;

namespace {

// Distance from a point to the nearest point of a collider's shapes (0 inside one).
float distanceTo(const Collider& c, Vec2 point) {
  b2CircleShape dot;
  dot.m_radius = 0;
  dot.m_p.Set(point.x, point.y);
  // Stays infinite for a collider without fixtures, which apply() turns into no push.
  float best = INFINITY;
  for (b2Fixture* f : c.fixtures()) {
    if (f->TestPoint({point.x, point.y})) return 0;
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2DistanceInput in;
      in.proxyA.Set(shape, child);
      in.proxyB.Set(&dot, 0);
      in.transformA = f->GetBody()->GetTransform();
      in.transformB.SetIdentity();
      in.useRadii = true;
      b2SimplexCache cache;
      // b2Distance reads the cache as a warm start, so it must begin empty.
      cache.count = 0;
      b2DistanceOutput out;
      b2Distance(&out, &cache, &in);
      best = std::min(best, out.distance);
    }
  }
  return best;
}

}  // namespace

void ExplosionForce::doExplosion(Vec2 worldPoint) { pending_.push_back({worldPoint, false}); }

void ExplosionForce::fixedUpdate() {
  for (Blast& b : pending_) b.stepped = true;
}

void ExplosionForce::update() {
  if (pending_.empty()) return;
  // Blasts queued after this frame's last step wait for the next one.
  size_t kept = 0;
  for (size_t i = 0; i < pending_.size(); ++i) {
    if (pending_[i].stepped)
      apply(pending_[i].point);
    else
      pending_[kept++] = pending_[i];
  }
  pending_.resize(kept);
}

void ExplosionForce::apply(Vec2 point) {
  if (!(radius > 0)) return;
  const std::vector<Collider*> hits = context().service<PhysicsWorld>().overlapCircle(point, radius, false);
  // With upwardsModifier 1, a body level with the blast and 1 unit to its side is pushed 45
  // degrees upward.
  const Vec2 centre = point - Vec2{0, upwardsModifier};
  for (size_t i = 0; i < hits.size(); ++i) {
    Collider* c = hits[i];
    Rigidbody* rb = c->attachedRigidbody();
    if (!rb || rb->bodyType() != BodyType::Dynamic || !rb->body() || !rb->simulated()) continue;
    // A body with several colliders is pushed once, by its first one in the list.
    bool seen = false;
    for (size_t j = 0; j < i && !seen; ++j) seen = hits[j]->attachedRigidbody() == rb;
    if (seen) continue;
    float nearest = INFINITY;
    // Starts at i because the check above found no earlier hit on this body.
    for (size_t j = i; j < hits.size(); ++j)
      if (hits[j]->attachedRigidbody() == rb) nearest = std::min(nearest, distanceTo(*hits[j], point));
    // With radius 2 and force 5, a shape 0.5 away gets falloff 0.75 and impulse 3.75.
    const float falloff = 1 - std::min(nearest / radius, 1.0f);
    if (falloff <= 0) continue;
    Vec2 dir = (rb->worldCenterOfMass() - centre).normalized();
    if (dir == Vec2{}) dir = {0, 1};
    float impulse = force * falloff;
    // An impulse changes speed by impulse / mass, so a cap of 6 m/s on a 0.2 kg shard limits the
    // impulse to 1.2; a negative cap counts as 0.
    if (std::isfinite(maxFragmentSpeed) && rb->gameObject().getComponent<FragmentRenderer>())
      impulse = std::min(impulse, std::max(0.0f, maxFragmentSpeed) * rb->mass());
    rb->addForce(dir * impulse, ForceMode::Impulse);
  }
}

}  // namespace fragments
