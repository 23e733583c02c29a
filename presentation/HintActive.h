#pragma once
// A hint that waits for three bottles: once all three have been destroyed, it shows its hint
// line, once. It never hides the line again; the line goes with its level.
#include "platform/engine/Component.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"

class HintActive : public engine::Component {
 public:
  bool firstTime = true;
  engine::Ref<engine::GameObject> hintLine;
  engine::Ref<engine::GameObject> bottle1;
  engine::Ref<engine::GameObject> bottle2;
  engine::Ref<engine::GameObject> bottle3;

  void update() override;
};
