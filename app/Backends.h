#pragma once
// The platform side of a run: the window or its absence, drawing, sound, frame pacing and the
// screenshot. Headless runs use the null forms of all of them.
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Context;
}

namespace app {

class Backends {
 public:
  virtual ~Backends() = default;
  // Null backends, or an SDL window with sound; nullptr and an error when the window fails.
  static std::unique_ptr<Backends> create(engine::Context& ctx, bool headless, std::string& error);

  // Moves window events into the context's input; false once the player closed the window.
  virtual bool pumpEvents() = 0;
  // Length of the coming frame: exactly 1/60 s headless; real time, capped, in a window.
  virtual float nextFrameTime() = 0;
  // Renders the current scene with the software renderer and writes a PNG.
  virtual bool screenshot(const std::string& path, std::string& error) = 0;
  virtual void applicationPaused(bool paused) = 0;
  // Frames of exactly 1/60 s in a window too (still paced at real time): a recorded run steps
  // as its headless replay will.
  virtual void useFixedStep() = 0;
  // Told when the window sends the game to the background or brings it back.
  std::function<void(bool paused)> onPauseChanged;
};

}  // namespace app
