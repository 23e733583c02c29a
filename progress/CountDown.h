#pragma once
// A count-down label: shows `timeLeft` every frame and takes one off it every second of scaled
// time for as long as it exists, so the shown value goes on below zero. It needs nothing else
// of the game, so any scene can put one up.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Text.h"

class CountDown : public engine::Component {
 public:
  float timeLeft = 1.5f;
  engine::Ref<engine::Text> countdown;

  void awake() override;
  void update() override;

  // A float as the label shows it: the shortest text that reads back as the same value
  // ("1.5", "-0.5", "3").
  static std::string shown(float value);

 private:
  engine::Sequence tick();
};
