#pragma once
// The base of the animated panels: the one operation a scene can bind to any of them.
#include "platform/engine/Component.h"

class CommonUIActions : public engine::Component {
 public:
  void SampleAction() {}
};
