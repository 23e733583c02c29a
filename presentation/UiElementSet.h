#pragma once
// A group of a panel's elements and how they move (presentation/UIBase.h); a plain record that
// the scene builders fill.
#include <vector>

#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"

// One group of a panel's elements and how they move.
struct UiElementSet {
  float distance = 500;         // how far (local units) the elements travel when sliding
  float time = 0.4f;            // duration of each element's slide, fade or scale
  float elementsDelay = 0.01f;  // extra start delay per element index
  bool needFade = true;         // whether the elements also fade while sliding
  std::vector<engine::Ref<engine::Transform>> elements;  // in stagger order
  float Delay = 0;              // start delay of the whole group
};
