#include "app/Backends.h"

#include <SDL2/SDL.h>

#include <algorithm>

#include "app/InputScript.h"
#include "platform/device/Device.h"
#include "platform/engine/AudioSystem.h"
#include "platform/engine/Context.h"
#include "platform/engine/RenderSystem.h"

namespace app {

namespace {

using engine::InputEvent;

// What both forms share: the drawing system (screenshots render in software either way) and
// sound that pauses with the application.
class BackendsBase : public Backends {
 public:
  BackendsBase(engine::Context& ctx, engine::RenderBackend kind) : ctx_(ctx), render_(ctx, kind) {}
  bool screenshot(const std::string& path, std::string& error) override {
    if (render_.saveScreenshot(path)) return true;
    error = "could not write the screenshot " + path;
    return false;
  }
  void applicationPaused(bool paused) override {
    auto& audio = ctx_.service<engine::AudioSystem>();
    paused ? audio.pauseAll() : audio.resumeAll();
  }

 protected:
  engine::Context& ctx_;
  engine::RenderSystem render_;
};

// No window and no sound; frames of exactly 1/60 s.
class HeadlessBackends : public BackendsBase {
 public:
  explicit HeadlessBackends(engine::Context& ctx) : BackendsBase(ctx, engine::RenderBackend::None) {
    ctx.service<engine::AudioSystem>().useBackend(engine::AudioSystem::Backend::Silent);
  }
  bool pumpEvents() override { return true; }
  float nextFrameTime() override { return 1.0f / 60; }
  void useFixedStep() override {}
};

// A resizable window with the mouse as the pointer and Escape as the back key, sound through
// SDL_mixer, and real-time frames capped so a stall never turns into a jump.
class WindowBackends : public BackendsBase {
 public:
  explicit WindowBackends(engine::Context& ctx) : BackendsBase(ctx, engine::RenderBackend::Window) {}

  bool start(std::string& error) {
    if (!render_.start(&error)) return false;
    ctx_.setRenderer(&render_);
    ctx_.service<engine::AudioSystem>().useBackend(engine::AudioSystem::Backend::Mixer);
    // A player at a window gets real links and a real clipboard; headless runs only record them.
    ctx_.service<device::Device>().useBackend(device::Device::Backend::System);
    last_ = SDL_GetPerformanceCounter();
    return true;
  }

  ~WindowBackends() override { ctx_.setRenderer(nullptr); }

  bool pumpEvents() override {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
      switch (e.type) {
        case SDL_QUIT:
          return false;
        case SDL_KEYDOWN:
          if (e.key.repeat) break;
          if (e.key.keysym.sym == SDLK_F11 ||
              ((e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) && (e.key.keysym.mod & KMOD_ALT))) {
            render_.toggleFullscreen();
          } else if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
            queue(InputEvent::Kind::Back);
          } else {
            InputEvent k;
            k.kind = InputEvent::Kind::Key;
            k.key = e.key.keysym.sym;
            ctx_.input().queueEvent(k);
          }
          break;
        case SDL_MOUSEBUTTONDOWN:
          if (e.button.button == SDL_BUTTON_LEFT) queue(InputEvent::Kind::PointerDown, e.button.x, e.button.y);
          break;
        case SDL_MOUSEBUTTONUP:
          if (e.button.button == SDL_BUTTON_LEFT) queue(InputEvent::Kind::PointerUp, e.button.x, e.button.y);
          break;
        case SDL_MOUSEMOTION:
          queue(InputEvent::Kind::PointerMove, e.motion.x, e.motion.y);
          break;
        case SDL_MOUSEWHEEL: {
          InputEvent w;
          w.kind = InputEvent::Kind::Wheel;
          w.wheel = e.wheel.preciseY != 0 ? e.wheel.preciseY : static_cast<float>(e.wheel.y);
          if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) w.wheel = -w.wheel;
          // Within what a script may say, so a recorded spin replays as it was played.
          w.wheel = std::clamp(w.wheel, -kMaxWheel, kMaxWheel);
          ctx_.input().queueEvent(w);
          break;
        }
        case SDL_WINDOWEVENT:
          // A minimised window is the desktop's "sent to the background".
          if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) setPaused(true);
          if (e.window.event == SDL_WINDOWEVENT_RESTORED) setPaused(false);
          break;
        default:
          break;
      }
    }
    return true;
  }

  float nextFrameTime() override {
    // Aim for 60 frames a second; vsync may already have waited.
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
    if (elapsed < 1.0 / 60) {
      SDL_Delay(static_cast<Uint32>((1.0 / 60 - elapsed) * 1000));
      elapsed = static_cast<double>(SDL_GetPerformanceCounter() - last_) / freq;
    }
    last_ = SDL_GetPerformanceCounter();
    if (fixedStep_) return 1.0f / 60;
    return static_cast<float>(std::clamp(elapsed, 0.0, 0.1));
  }
  void useFixedStep() override { fixedStep_ = true; }

 private:
  void queue(InputEvent::Kind kind, int x = 0, int y = 0) {
    InputEvent ev;
    ev.kind = kind;
    // A click far out on the bars of an odd-shaped window stays within what a script may say,
    // so that a recording of it replays as it was played; nothing on screen is that far out.
    engine::Vec2 p = render_.windowToReference(x, y);
    ev.screen = {std::clamp(p.x, -kMaxScreen, kMaxScreen), std::clamp(p.y, -kMaxScreen, kMaxScreen)};
    ctx_.input().queueEvent(ev);
  }
  void setPaused(bool paused) {
    if (paused == paused_) return;
    paused_ = paused;
    applicationPaused(paused);
    ctx_.setApplicationPaused(paused);
    if (onPauseChanged) onPauseChanged(paused);
  }

  static constexpr float kMaxScreen = static_cast<float>(InputScript::kMaxScreen);
  static constexpr float kMaxWheel = static_cast<float>(InputScript::kMaxWheel);
  Uint64 last_ = 0;
  bool paused_ = false;
  bool fixedStep_ = false;
};

}  // namespace

std::unique_ptr<Backends> Backends::create(engine::Context& ctx, bool headless, std::string& error) {
  if (headless) return std::make_unique<HeadlessBackends>(ctx);
  auto w = std::make_unique<WindowBackends>(ctx);
  if (!w->start(error)) {
    error = "no window could be opened: " + error + "; use --headless to run without a window";
    return nullptr;
  }
  return w;
}

}  // namespace app
