#pragma once
// Fades the object's sprite out quickly, so the splash picture appears from behind a white flash.
#include "platform/engine/Component.h"

class Fadeoutsplash : public engine::Component {
 public:
  float fadeTime = 2;  // seconds; start() shortens it to the quick splash fade
  float startTime = 0;
  float timeLeft = 0;
  bool isFading = false;  // kept for scene data; nothing reads it

  void start() override;
  void update() override;
  // Restarts the fade now with the given duration.
  void startFading(float fadeTimeInput);
};
