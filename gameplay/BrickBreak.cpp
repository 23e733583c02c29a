#include "gameplay/BrickBreak.h"

#include <algorithm>
#include <vector>

#include "core/Global.h"
#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/fragments/Explodable.h"
#include "platform/fragments/ExplosionForce.h"

std::span<const engine::NamedMethod> BrickBreak::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<BrickBreak>({{"explodebottle", &BrickBreak::explodebottle}});
  return table;
}

void BrickBreak::onEnable() {
  // Hiding an object drops its pending calls; a plank shown again still shatters on time.
  if (shatterScheduled_ && !shattered_ && !isInvoking("explodebottle"))
    invoke("explodebottle", static_cast<float>(std::max(0.0, shatterAt_ - context().time().time)));
}

void BrickBreak::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("Brick")) return;
  if (!fragmenter || shatterScheduled_) return;
  shatterScheduled_ = true;
  shatterAt_ = context().time().time + kShatterDelay;
  invoke("explodebottle", kShatterDelay);
}

void BrickBreak::explodebottle() {
  fragments::Explodable* e = fragmenter.get();
  if (!e || shattered_) return;
  shattered_ = true;
  e->afterExplode = fragments::SourceAfterExplode::Destroy;
  e->explode();
  if (auto* boom = context().findObjectOfType<fragments::ExplosionForce>())
    boom->doExplosion(transform().position().xy());
  Global::brokenBotList.emplace_back(e);
}
