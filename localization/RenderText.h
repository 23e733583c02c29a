#pragma once
// The water hint drawn in the level itself: on the levels with a water hint it takes the
// sentence and the arrows over the water in the player's language (a language the game does
// not know keeps the words the level was authored with), draws in front of the layout and
// fades away over its first `fadeTime` seconds.
//
// It reads the current level when created, so the level controller must have published it
// first (the level controller does so when its object is created, before the hint's).
#include "platform/engine/Component.h"
#include "platform/engine/Draw.h"

class RenderText : public engine::Component {
 public:
  int fadeTime = 10;                                 // seconds
  engine::Color textColor = engine::Color::black();  // kept for scene data; nothing reads it
  bool isFading = false;                             // kept for scene data; nothing reads it
  float startTime = 0;
  float timeLeft = 0;

  void awake() override;
  void update() override;
  // Restarts the fade now with the given duration.
  void StartFading(int fadeTimeInput);
};
