#pragma once
// The splash screen's countdown: one step a second, and the main menu once it reaches 1.
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"
#include "platform/engine/Text.h"
#include "presentation/Fadeoutsplash.h"

class CountDownSplash : public engine::Component {
 public:
  float timeLeft = 0;                    // whole seconds, set by the scene
  engine::Ref<engine::Text> countdown;   // scene data; the countdown is not shown
  engine::Ref<Fadeoutsplash> fadeScript;

  void start() override;
  void update() override;

 private:
  engine::Sequence tick();
};
