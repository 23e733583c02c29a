/*
 * A hit by the right tag books one delayed call, held both as a pending invoke and as an absolute
 * due time. Enabling the plank again books the call anew from that due time. The call itself makes
 * the shards, sets off the blast and then runs the subclass hook.
 */
#include "gameplay/PlankShatter.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"

std::span<const engine::NamedMethod> PlankShatter::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<PlankShatter>({{"explodebottle", &PlankShatter::explodebottle}});
  return table;
}

void PlankShatter::onEnable() {
  // A due time that passed while the plank was hidden gives a delay of 0, not a negative one: due
  // at 10.5 and shown at 12 is max(0, -1.5).
  if (shatterScheduled_ && !shattered_ && !isInvoking("explodebottle"))
    invoke("explodebottle", static_cast<float>(std::max(0.0, shatterAt_ - context().time().time)));
}

void PlankShatter::shatterOnHitBy(const engine::Collision& collision, std::string_view tag) {
  if (!collision.gameObject || !collision.gameObject->compareTag(tag)) return;
  if (!fragmenter || shatterScheduled_) return;
  shatterScheduled_ = true;
  shatterAt_ = context().time().time + kShatterDelay;
  invoke("explodebottle", kShatterDelay);
}

void PlankShatter::explodebottle() {
  fragments::Explodable* e = fragmenter.get();
  if (!e || shattered_) return;
  shattered_ = true;
  // The shards take the plank's place: the plank itself goes.
  e->afterExplode = fragments::SourceAfterExplode::Destroy;
  e->explode();
  if (auto* boom = context().findObjectOfType<fragments::ExplosionForce>())
    boom->doExplosion(transform().position().xy());
  shattered(*e);
}
