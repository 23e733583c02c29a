/*
 * Draws a context's scene into an SDL window or a software surface, and reads frames back for
 * screenshots. start() builds the output for the chosen backend, and render() does nothing until
 * that has succeeded. render() and captureFrame() share drawScene(), which is handed the renderer,
 * painter and letterbox to use, so a screenshot draws the scene again instead of copying the
 * window. Each painter is built on one SDL renderer, so teardown goes painter first, then
 * renderer, then the window or surface beneath.
 */
#include "platform/engine/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/engine/Camera.h"
#include "platform/engine/Draw.h"
#include "platform/engine/Input.h"

namespace engine {

namespace {
constexpr int kRefW = static_cast<int>(Input::kScreenWidth);
constexpr int kRefH = static_cast<int>(Input::kScreenHeight);

// Drivers whose windows nobody sees (SDL falls back to them when no display answers).
bool isInvisibleDriver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// True when the comma-separated driver list (SDL_VIDEODRIVER) names this driver.
bool listNames(const char* list, std::string_view driver) {
  // SDL_GetHint gives null when the hint is not set; then no driver counts as asked for.
  if (!list) return false;
  std::string_view rest(list);
  // Compares whole entries. With "x11,dummy" and driver "dummy", the first pass compares "x11" and
  // drops four characters; the second finds no comma, so substr takes all of "dummy" and matches.
  while (!rest.empty()) {
    size_t comma = rest.find(',');
    if (rest.substr(0, comma) == driver) return true;
    if (comma == std::string_view::npos) break;
    rest.remove_prefix(comma + 1);
  }
  return false;
}
}  // namespace

RenderSystem::RenderSystem(Context& ctx, RenderBackend backend, FontFiles fonts)
    : ctx_(ctx), backend_(backend), fonts_(std::move(fonts)) {}

RenderSystem::~RenderSystem() {
  // Another renderer may have been set since, and that one must stay registered.
  if (ctx_.renderer() == this) ctx_.setRenderer(nullptr);
  capture_.close();
  main_.close();
  painter_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // videoInit_ is set as soon as SDL video starts, so this also undoes a start() that failed
  // later, at the window or the renderer.
  if (videoInit_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderSystem::Offscreen::open(Context& ctx, const FontFiles& fonts, std::string* error) {
  surface = SDL_CreateRGBSurfaceWithFormat(0, kRefW, kRefH, 32, SDL_PIXELFORMAT_ARGB8888);
  if (surface) renderer = SDL_CreateSoftwareRenderer(surface);
  if (!surface || !renderer) {
    // The SDL error is read before close(), whose own SDL calls could replace it.
    if (error) *error = std::string("cannot create the offscreen renderer: ") + SDL_GetError();
    close();
    return false;
  }
  painter = std::make_unique<SdlPainter>(renderer, &ctx.log(), fonts);
  return true;
}

// Copes with a half-opened state. The surface goes last because the software renderer draws into
// its pixels. The nulled pointers make a second call harmless, and captureFrame() reads a null
// renderer as "not opened yet".
void RenderSystem::Offscreen::close() {
  painter.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  renderer = nullptr;
  surface = nullptr;
}

bool RenderSystem::start(std::string* error) {
  // A repeated call after success must not open a second window or surface.
  if (started_) return true;
  switch (backend_) {
    case RenderBackend::None:
      break;
    case RenderBackend::Offscreen:
      if (!main_.open(ctx_, fonts_, error)) return false;
      break;
    case RenderBackend::Window: {
      if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
        return false;
      }
      videoInit_ = true;
      // With no display SDL quietly falls back to a driver whose windows nobody sees, and the
      // game would run for ever in the dark. Those drivers count only when asked for by name.
      if (const char* driver = SDL_GetCurrentVideoDriver(); driver && isInvisibleDriver(driver)) {
        if (!listNames(SDL_GetHint(SDL_HINT_VIDEODRIVER), driver)) {
          if (error) *error = "there is no display (SDL found only its \"" + std::string(driver) + "\" video driver)";
          return false;
        }
      }
      window_ = SDL_CreateWindow("Vantrelo", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kRefW, kRefH,
                                 SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
      if (!window_) {
        if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
        return false;
      }
      SDL_SetWindowMinimumSize(window_, 320, 180);
      // With vsync, SDL_RenderPresent can wait for the display, so render() may block for part of
      // a frame.
      renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
      // No GPU (virtual machines, plain X servers): SDL's software renderer still works.
      if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer_) {
        if (error) *error = std::string("cannot create a renderer for the window: ") + SDL_GetError();
        return false;
      }
      painter_ = std::make_unique<SdlPainter>(renderer_, &ctx_.log(), fonts_);
      break;
    }
  }
  // Set only once the backend's output exists, which is why render() can dereference the painter
  // without a check.
  started_ = true;
  return true;
}

SdlPainter* RenderSystem::painter() const {
  if (backend_ == RenderBackend::Window) return painter_.get();
  if (backend_ == RenderBackend::Offscreen) return main_.painter.get();
  return nullptr;
}

void RenderSystem::drawScene(Context& ctx, SDL_Renderer* renderer, SdlPainter& painter, const Letterbox& lb) {
  SDL_RenderSetClipRect(renderer, nullptr);
  // The whole target is cleared to black first. The camera's background fills only the reference
  // screen, so this black is what shows in the letterbox bars.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
  SDL_RenderClear(renderer);
  painter.beginFrame(lb);

  Camera* camera = Camera::main(ctx);
  Color bg = camera ? camera->backgroundColor : Color::black();
  // Alpha is forced to 1 so that a translucent camera colour still covers the clear. Without a
  // camera the background is black and the world is skipped, but the UI is still drawn.
  painter.fillRect({0, 0, Input::kScreenWidth, Input::kScreenHeight}, bg.withAlpha(1));

  if (camera) {
    std::vector<Renderer*> world;
    for (Renderer* r : ctx.findObjectsOfType<Renderer>())
      if (r->enabled() && !r->forceRenderingOff && !r->destroyRequested()) world.push_back(r);
    // findObjectsOfType lists in creation order, so a stable sort keeps it among equals.
    std::stable_sort(world.begin(), world.end(), [](const Renderer* a, const Renderer* b) {
      // The layer outranks the order: layer 0 with order 9 is drawn before, and so beneath, layer
      // 1 with order 0.
      return a->sortingLayer != b->sortingLayer ? a->sortingLayer < b->sortingLayer : a->sortingOrder < b->sortingOrder;
    });
    for (Renderer* r : world) {
      r->draw(painter, *camera);
      // A clip set by one renderer must not cut off the next one.
      painter.setClip(std::nullopt);
    }
  }

  std::vector<ScreenDrawable*> screen;
  for (ScreenDrawable* d : ctx.findObjectsOfType<ScreenDrawable>())
    if (d->enabled() && !d->destroyRequested()) screen.push_back(d);
  // Stable here too, so drawables with equal screenOrder keep their creation order.
  std::stable_sort(screen.begin(), screen.end(),
                   [](const ScreenDrawable* a, const ScreenDrawable* b) { return a->screenOrder < b->screenOrder; });
  for (ScreenDrawable* d : screen) {
    d->drawScreen(painter);
    painter.setClip(std::nullopt);
  }
}

void RenderSystem::render(Context& ctx) {
  if (!started_) return;
  if (backend_ == RenderBackend::Offscreen) {
    drawScene(ctx, main_.renderer, *main_.painter, Letterbox::fit(kRefW, kRefH));
    return;
  }
  if (backend_ == RenderBackend::Window) {
    int w = 0, h = 0;
    // Output pixels, not window units: on a high-DPI display a 1280x720 window can have a
    // 2560x1440 output. Asking each frame also picks up a resize.
    SDL_GetRendererOutputSize(renderer_, &w, &h);
    drawScene(ctx, renderer_, *painter_, Letterbox::fit(w, h));
    SDL_RenderPresent(renderer_);
  }
}

std::shared_ptr<Texture> RenderSystem::readPixels(SDL_Renderer* renderer, int w, int h) {
  auto t = Texture::create(w, h, "screenshot");
  // The null rectangle reads the whole target, so w and h must be its full size. The last argument
  // is the bytes per row, 1280 * 4 = 5120 for the reference screen.
  if (SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, t->pixels.data(), w * 4) != 0) {
    ctx_.log().error(std::string("cannot read the rendered pixels: ") + SDL_GetError());
    return nullptr;
  }
  return t;
}

std::shared_ptr<Texture> RenderSystem::captureFrame() {
  Offscreen* out = &capture_;
  if (backend_ == RenderBackend::Offscreen && started_) {
    out = &main_;
  } else if (!capture_.renderer) {
    std::string error;
    // capture_ stays open for later screenshots. If opening fails, its renderer is null again and
    // the next call retries.
    if (!capture_.open(ctx_, fonts_, &error)) {
      ctx_.log().error(error);
      return nullptr;
    }
  }
  drawScene(ctx_, out->renderer, *out->painter, Letterbox::fit(kRefW, kRefH));
  return readPixels(out->renderer, kRefW, kRefH);
}

bool RenderSystem::saveScreenshot(const std::string& pngPath) {
  std::shared_ptr<Texture> frame = captureFrame();
  if (!frame) return false;
  // This surface borrows the texture's pixels, so frame has to outlive it; SDL_FreeSurface leaves
  // them alone.
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(frame->pixels.data(), frame->width, frame->height, 32,
                                                      frame->width * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    ctx_.log().error(std::string("cannot prepare the screenshot: ") + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(s, pngPath.c_str()) == 0;
  SDL_FreeSurface(s);
  if (!ok) ctx_.log().error("cannot write the screenshot " + pngPath + ": " + IMG_GetError());
  return ok;
}

Vec2 RenderSystem::windowToReference(int x, int y, int windowWidth, int windowHeight) {
  return Letterbox::fit(windowWidth, windowHeight).toReference({static_cast<float>(x), static_cast<float>(y)});
}

Vec2 RenderSystem::windowToReference(int x, int y) const {
  int w = kRefW, h = kRefH;
  // Mouse events use window units, so the window size is the right scale here, unlike in render().
  // With no window, x and y are taken as pixels of a 1280x720 one.
  if (window_) SDL_GetWindowSize(window_, &w, &h);
  return windowToReference(x, y, w, h);
}

void RenderSystem::toggleFullscreen() {
  if (!window_) return;
  // The desktop kind of fullscreen keeps the display's own resolution, and the letterbox absorbs
  // the difference in shape.
  SDL_SetWindowFullscreen(window_, isFullscreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

bool RenderSystem::isFullscreen() const {
  return window_ && (SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP)) != 0;
}

}  // namespace engine
