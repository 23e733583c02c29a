#pragma once
// Fades the object's sprite out, slowly and linearly: from opaque at start to nearly transparent
// `fadeTime` seconds later, where it stays.
#include "platform/engine/Component.h"

class Fadeout : public engine::Component {
 public:
  int fadeTime = 10;  // whole seconds; start() makes it the slow fade's 12
  float startTime = 0;
  float timeLeft = 0;
  bool isFading = false;  // kept for scene data; nothing reads it

  void start() override;
  void update() override;
  // Restarts the fade now with the given duration.
  void startFading(int fadeTimeInput);
};
