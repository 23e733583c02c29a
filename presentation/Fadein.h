#pragma once
// Fades the object's image in over about a second when it starts: its material's alpha goes from
// 0 to 1 in twenty steps of 0.05, one every 0.05 s. The alpha is the material's, so every image
// that shares the material fades in with it; an image without one gets its own, so the fade
// never reaches images that did not ask to share it.
#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Sequence.h"

class Fadein : public engine::Component {
 public:
  engine::Ref<engine::Image> rend;

  void start() override;
  // Starts the fade-in sequence.
  void startFadin();

 private:
  engine::Sequence fadeIn();
  void setAlpha(float a);
};
