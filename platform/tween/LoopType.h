#pragma once
// How a looping tween starts its next pass.
namespace tween {

enum class LoopType {
  Restart,      // jump back to the start value and play again
  Yoyo,         // play backwards, then forwards, ...: an even count ends where it began
  Incremental,  // each pass continues from the previous end by the same change
};

}  // namespace tween
