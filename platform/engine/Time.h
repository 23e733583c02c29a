#pragma once
// Game time as components read it. Nothing in the game reads a system clock: the runner feeds
// each frame's length, so headless runs are reproducible to the bit.
namespace engine {

struct Time {
  double time = 0;                // scaled game time since start, seconds
  double unscaledTime = 0;        // unscaled time since start
  float deltaTime = 0;            // scaled length of this frame (fixedDeltaTime inside physics steps)
  float unscaledDeltaTime = 0;
  float timeScale = 1;
  // One physics step per 1/60 s frame at time scale 1: headless frames are exactly 1/60 s, so
  // each frame steps once with no accumulator jitter, and a ball at Box2D's cap of 2 m per step
  // still moves 120 units per second, well above any throw the slingshot makes.
  static constexpr float fixedDeltaTime = 1.0f / 60.0f;
  long long frameCount = 0;
  // Tolerance for "has this much time passed": sums of 1/60 s steps land a hair off round
  // numbers, and a 0.2 s wait should take 12 frames, not 13.
  static constexpr double epsilon = 1e-6;
};

}  // namespace engine
