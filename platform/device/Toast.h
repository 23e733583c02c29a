#pragma once
// The desktop's short toast: a dark pill with one line of text near the bottom of the screen,
// above everything else. It fades in, stays, fades out and removes itself, on unscaled time, so
// it also runs over a paused game. Device::showToast makes one; it is part of the scene that is
// open, so a scene change takes it away.
#include <string>

#include "platform/engine/Component.h"
#include "platform/engine/Image.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Text.h"

namespace device {

class Toast : public engine::Component {
 public:
  static constexpr const char* kObjectName = "toast";

  // Puts a toast with this text on the open scene, replacing one still showing.
  static Toast* show(engine::Context& ctx, const std::string& text, float seconds);

  float seconds = 2;  // fully shown
  engine::Ref<engine::Image> plate;
  engine::Ref<engine::Text> label;

  void update() override;

 private:
  void setAlpha(float a);

  float age_ = 0;
};

}  // namespace device
