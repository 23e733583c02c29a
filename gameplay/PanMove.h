#pragma once
// A component some camera objects of the level scenes still carry; it has no behaviour.
#include "platform/engine/Component.h"

class PanMove : public engine::Component {
 public:
  bool wantsUpdate() const override { return false; }
};
