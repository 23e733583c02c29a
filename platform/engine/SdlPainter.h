#pragma once
// The Painter over an SDL_Renderer: triangles through SDL_RenderGeometry, textures uploaded
// from engine::Texture on first use, text through SDL_ttf with one font per script run.
//
// The reference screen (1280x720, y up) is mapped onto the renderer's output by a Letterbox:
// uniform scale, centred, black bars. Text is rasterised at the output scale so labels stay
// sharp in a large window.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/Draw.h"
#include "platform/engine/TextShaper.h"

struct SDL_Renderer;

namespace engine {

class Log;

// Where the reference screen lands on an output of w x h pixels (y down).
struct Letterbox {
  float scale = 1;
  float offsetX = 0, offsetY = 0;
  int outputWidth = 1280, outputHeight = 720;

  static Letterbox fit(int outputWidth, int outputHeight);
  // Reference point (y up) → output pixel (y down), and back.
  Vec2 toOutput(Vec2 ref) const;
  Vec2 toReference(Vec2 output) const;
  // The letterboxed area in output pixels (x, y from the top-left corner, w, h).
  Rect viewport() const;
};

// Font files by face; empty means the Debian default (TextShaper::defaultFontPath).
struct FontFiles {
  std::string sans, sansBold, cjk, hangul;
  std::string pathFor(FontFace face) const;
};

class SdlPainter : public Painter {
 public:
  // Textures and rendered strings not drawn for this many frames are freed.
  static constexpr long long kUnusedFrames = 300;
  // Rendered strings kept at most (labels redraw every frame; tweens may change their colour).
  static constexpr size_t kTextCacheLimit = 256;

  explicit SdlPainter(SDL_Renderer* renderer, Log* log = nullptr, FontFiles fonts = {});
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  // Starts a frame on an output of the letterbox's size: sets blending, removes the clip and
  // frees cache entries that went unused or whose Texture is gone.
  void beginFrame(const Letterbox& letterbox);
  const Letterbox& letterbox() const;

  void triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) override;
  void text(std::string_view utf8, const TextStyle& style, Rect box) override;
  void textMesh(std::string_view utf8, const TextStyle& style, Rect box, const MeshModifier& modify) override;
  Vec2 measureText(std::string_view utf8, const TextStyle& style, float maxWidth) override;
  void setClip(std::optional<Rect> clip) override;

  size_t cachedTextureCount() const;
  size_t cachedTextCount() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
