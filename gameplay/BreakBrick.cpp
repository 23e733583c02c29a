#include "gameplay/BreakBrick.h"

#include <algorithm>
#include <vector>

#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"

std::span<const engine::NamedMethod> BreakBrick::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<BreakBrick>({{"explodebottle", &BreakBrick::explodebottle}});
  return table;
}

void BreakBrick::awake() { fragmenter = gameObject().getComponent<fragments::Explodable>(); }

void BreakBrick::onEnable() {
  // Hiding an object drops its pending calls; a plank shown again still shatters on time.
  if (shatterScheduled_ && !shattered_ && !isInvoking("explodebottle"))
    invoke("explodebottle", static_cast<float>(std::max(0.0, shatterAt_ - context().time().time)));
}

void BreakBrick::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Bird")) return;
  if (!fragmenter || shatterScheduled_) return;
  shatterScheduled_ = true;
  shatterAt_ = context().time().time + kShatterDelay;
  invoke("explodebottle", kShatterDelay);
}

void BreakBrick::explodebottle() {
  fragments::Explodable* e = fragmenter.get();
  if (!e || shattered_) return;
  shattered_ = true;
  // The shards take the plank's place: the plank itself goes.
  e->afterExplode = fragments::SourceAfterExplode::Destroy;
  e->explode();
  if (auto* boom = context().findObjectOfType<fragments::ExplosionForce>())
    boom->doExplosion(transform().position().xy());
}
