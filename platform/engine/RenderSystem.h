#pragma once
// Draws a context's scene after each frame: the world through the main camera, then the
// screen drawables (UI). Three backends, chosen at start-up:
//   None       draws nothing (headless runs and tests); screenshots still work
//   Window     an SDL window (resizable, 1280x720 at first), the reference screen letterboxed
//              into it with black bars; F11 / Alt+Enter call toggleFullscreen(). Without a
//              display it fails rather than open an invisible window, unless SDL_VIDEODRIVER
//              asks for SDL's "dummy" or "offscreen" driver by name
//   Offscreen  a 1280x720 surface with SDL's software renderer; needs no display at all
//
//   RenderSystem rs(ctx, RenderBackend::Window);
//   if (!rs.start(&error)) { report error; }
//   ctx.setRenderer(&rs);
#include <memory>
#include <string>

#include "platform/engine/Context.h"
#include "platform/engine/Math.h"
#include "platform/engine/SdlPainter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

enum class RenderBackend { None, Window, Offscreen };

class RenderSystem : public FrameRenderer {
 public:
  RenderSystem(Context& ctx, RenderBackend backend, FontFiles fonts = {});
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // Opens the window or the offscreen surface; false with a reason when that fails (no
  // display, no renderer), after which the system draws nothing.
  bool start(std::string* error);
  RenderBackend backend() const { return backend_; }
  bool started() const { return started_; }

  // Clears with the main camera's background, draws every active enabled Renderer by
  // (sortingLayer, sortingOrder, creation), then every ScreenDrawable by screenOrder; shows the
  // result in Window mode.
  void render(Context& ctx) override;

  // Renders the current scene with the software renderer at 1280x720 and returns its pixels
  // (0xAARRGGBB, row 0 at the top), whatever the backend. Null when it cannot render.
  std::shared_ptr<Texture> captureFrame();
  // captureFrame() written as a PNG; false (and a logged error) on failure.
  bool saveScreenshot(const std::string& pngPath);

  // Window pixel (y down, as SDL mouse events give it) → reference screen pixel (y up). Points
  // on the black bars map outside 0..1280 x 0..720.
  Vec2 windowToReference(int x, int y) const;
  static Vec2 windowToReference(int x, int y, int windowWidth, int windowHeight);

  SDL_Window* window() const { return window_; }
  void toggleFullscreen();
  bool isFullscreen() const;

  // The painter of the main output (null before start() or in None mode).
  SdlPainter* painter() const;

 private:
  struct Offscreen {
    SDL_Surface* surface = nullptr;
    SDL_Renderer* renderer = nullptr;
    std::unique_ptr<SdlPainter> painter;
    bool open(Context& ctx, const FontFiles& fonts, std::string* error);
    void close();
  };
  void drawScene(Context& ctx, SDL_Renderer* renderer, SdlPainter& painter, const Letterbox& lb);
  std::shared_ptr<Texture> readPixels(SDL_Renderer* renderer, int w, int h);

  Context& ctx_;
  RenderBackend backend_;
  FontFiles fonts_;
  bool started_ = false;
  bool videoInit_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlPainter> painter_;
  Offscreen main_;     // the Offscreen backend's own output
  Offscreen capture_;  // screenshots from the Window and None backends, made when first needed
};

}  // namespace engine
