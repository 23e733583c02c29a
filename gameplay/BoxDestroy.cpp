#include "gameplay/BoxDestroy.h"

#include <vector>

#include "platform/engine/Collision.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"

std::span<const engine::NamedMethod> BoxDestroy::methods() const {
  static const std::vector<engine::NamedMethod> table =
      engine::methodTable<BoxDestroy>({{"destritBox", &BoxDestroy::destritBox}});
  return table;
}

void BoxDestroy::onCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject || !collision.gameObject->compareTag("ground")) return;
  // The earliest landing decides; a bounce only books a later call that would find the box
  // gone. One that was dropped (the box was hidden meanwhile) is booked again by the next one.
  if (!isInvoking("destritBox")) invoke("destritBox", kRemoveDelay);
}

void BoxDestroy::destritBox() { context().destroy(&gameObject()); }
