/*
 * Draws triangles and text through an SDL renderer, taking positions in reference pixels with y up
 * and turning them into output pixels with y down by way of the current letterbox. beginFrame()
 * has to come first in a frame: it sets the letterbox, advances the frame count that ages both
 * texture caches and resets the clip. Triangles go through upload() and submit(); text is laid
 * out, rendered to a cached texture and then copied flat or bent as a mesh. Fonts and run widths
 * are cached too, and the vertex and index buffers are reused from call to call.
 */
#include "platform/engine/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <set>
#include <tuple>
#include <unordered_map>
#include <vector>

#include "platform/engine/DeferredTexture.h"
#include "platform/engine/Input.h"
#include "platform/engine/Log.h"
#include "platform/engine/StartTimes.h"

namespace engine {

// ---------------------------------------------------------------- Letterbox

Letterbox Letterbox::fit(int w, int h) {
  // The smaller ratio wins, so the whole reference screen fits, and what is left on the other axis
  // is split into two equal bars. Sizes are raised to at least 1, which keeps the scale above zero
  // for toReference() to divide by.
  Letterbox lb;
  lb.outputWidth = std::max(1, w);
  lb.outputHeight = std::max(1, h);
  const float sx = static_cast<float>(lb.outputWidth) / Input::kScreenWidth;
  const float sy = static_cast<float>(lb.outputHeight) / Input::kScreenHeight;
  lb.scale = std::min(sx, sy);
  lb.offsetX = (static_cast<float>(lb.outputWidth) - Input::kScreenWidth * lb.scale) / 2;
  lb.offsetY = (static_cast<float>(lb.outputHeight) - Input::kScreenHeight * lb.scale) / 2;
  return lb;
}

Vec2 Letterbox::toOutput(Vec2 ref) const {
  // Reference y counts up from the bottom and output y down from the top, hence the flip: y equal
  // to kScreenHeight lands on offsetY, y of 0 on the viewport's lower edge.
  return {offsetX + ref.x * scale, offsetY + (Input::kScreenHeight - ref.y) * scale};
}

Vec2 Letterbox::toReference(Vec2 out) const {
  return {(out.x - offsetX) / scale, Input::kScreenHeight - (out.y - offsetY) / scale};
}

Rect Letterbox::viewport() const {
  return {offsetX, offsetY, Input::kScreenWidth * scale, Input::kScreenHeight * scale};
}

std::string FontFiles::pathFor(FontFace face) const {
  const std::string& p = face == FontFace::Sans       ? sans
                         : face == FontFace::SansBold ? sansBold
                         : face == FontFace::Cjk      ? cjk
                                                      : hangul;
  return p.empty() ? std::string(TextShaper::defaultFontPath(face)) : p;
}

// ---------------------------------------------------------------- implementation

namespace {

SDL_Color toSdl(Color c) {
  auto b = [](float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255.0f)); };
  return {b(c.r), b(c.g), b(c.b), b(c.a)};
}

// SDL's software triangle filler (2.26) works in 32-bit fixed point: a textured triangle whose
// area times its texture coordinates overflows maps part of itself to the wrong texels (a big
// panel loses a strip at its right edge and shows it again beside itself). Pieces at most this
// many output pixels across stay far from the limit for textures up to 2048 pixels.
constexpr float kMaxTexturedSpan = 256;

SDL_Vertex midpoint(const SDL_Vertex& a, const SDL_Vertex& b) {
  // Gives the same vertex for (a, b) as for (b, a), so two triangles cut along a shared edge still
  // meet there. Colours round up on a tie: 10 and 13 give 12.
  auto mid = [](Uint8 x, Uint8 y) { return static_cast<Uint8>((static_cast<int>(x) + static_cast<int>(y) + 1) / 2); };
  return {{(a.position.x + b.position.x) / 2, (a.position.y + b.position.y) / 2},
          {mid(a.color.r, b.color.r), mid(a.color.g, b.color.g), mid(a.color.b, b.color.b), mid(a.color.a, b.color.a)},
          {(a.tex_coord.x + b.tex_coord.x) / 2, (a.tex_coord.y + b.tex_coord.y) / 2}};
}

// Appends triangle (a, b, c) to `vb`/`ib`, cut into four at its edge midpoints until every piece
// is small enough. The cut is exact: position, colour and texture coordinate all vary linearly
// over a triangle, so the pieces draw the same picture as the whole.
void appendSplit(std::vector<SDL_Vertex>& vb, std::vector<int>& ib, const SDL_Vertex& a, const SDL_Vertex& b,
                 const SDL_Vertex& c, int depth = 0) {
  float x0 = std::min({a.position.x, b.position.x, c.position.x}),
        x1 = std::max({a.position.x, b.position.x, c.position.x});
  float y0 = std::min({a.position.y, b.position.y, c.position.y}),
        y1 = std::max({a.position.y, b.position.y, c.position.y});
  // Each cut halves the bounding box, so a triangle 1000 pixels across goes to 500, then 250, and
  // ends as 16 pieces. The depth limit caps one triangle at 4096 pieces, whatever its coordinates.
  if ((x1 - x0 <= kMaxTexturedSpan && y1 - y0 <= kMaxTexturedSpan) || depth >= 6) {
    int base = static_cast<int>(vb.size());
    vb.insert(vb.end(), {a, b, c});
    ib.insert(ib.end(), {base, base + 1, base + 2});
    return;
  }
  // a, b and c must not be elements of `vb`, which may reallocate between these four calls.
  SDL_Vertex ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
  appendSplit(vb, ib, a, ab, ca, depth + 1);
  appendSplit(vb, ib, ab, b, bc, depth + 1);
  appendSplit(vb, ib, ca, bc, c, depth + 1);
  appendSplit(vb, ib, ab, bc, ca, depth + 1);
}

// Straight-alpha "over" of an ARGB8888 surface onto another; SDL's own blit darkens the
// anti-aliased rims when the destination starts transparent. `alpha` scales the source.
void compositeOver(SDL_Surface* dst, SDL_Surface* src, int dx, int dy, float alpha) {
  if (!src || !dst) return;
  SDL_Surface* conv = src;
  // The loops read 32-bit pixels in this layout, so a source in another format is converted first;
  // `dst` is not converted and must already be ARGB8888.
  if (src->format->format != SDL_PIXELFORMAT_ARGB8888)
    conv = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!conv) return;
  SDL_LockSurface(conv);
  SDL_LockSurface(dst);
  const int a255 = static_cast<int>(std::lround(clamp01(alpha) * 255.0f));
  for (int y = 0; y < conv->h; ++y) {
    int ty = dy + y;
    if (ty < 0 || ty >= dst->h) continue;
    auto* s = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(conv->pixels) + y * conv->pitch);
    auto* d = reinterpret_cast<Uint32*>(static_cast<Uint8*>(dst->pixels) + ty * dst->pitch);
    for (int x = 0; x < conv->w; ++x) {
      int tx = dx + x;
      if (tx < 0 || tx >= dst->w) continue;
      Uint32 sp = s[x];
      int sa = static_cast<int>(sp >> 24) * a255 / 255;
      if (sa == 0) continue;
      Uint32 dp = d[tx];
      int da = static_cast<int>(dp >> 24);
      // Colours are weighted by alpha and divided by the resulting alpha. White at alpha 128 over
      // clear keeps its full 255 with alpha 128; over opaque black it gives 128 with alpha 255.
      int oa = sa + da * (255 - sa) / 255;
      if (oa <= 0) continue;
      auto ch = [&](int shift) {
        int sc = static_cast<int>((sp >> shift) & 0xff), dc = static_cast<int>((dp >> shift) & 0xff);
        return static_cast<Uint32>(std::clamp((sc * sa + dc * da * (255 - sa) / 255) / oa, 0, 255));
      };
      d[tx] = (static_cast<Uint32>(oa) << 24) | (ch(16) << 16) | (ch(8) << 8) | ch(0);
    }
  }
  SDL_UnlockSurface(dst);
  SDL_UnlockSurface(conv);
  if (conv != src) SDL_FreeSurface(conv);
}

}  // namespace

// Holds the caches and the drawing state behind the painter. The renderer and log are borrowed:
// the textures here belong to that renderer, so it has to outlive this object.
struct SdlPainter::Impl {
  SDL_Renderer* renderer;
  Log* log;
  FontFiles files;
  Letterbox lb;
  long long frame = 0;
  bool ttfReady = false;

  struct TexEntry {
    std::weak_ptr<const Texture> owner;
    bool owned = false;  // came from a shared_ptr, so expiry means it is gone
    SDL_Texture* tex = nullptr;
    unsigned version = 0;
    int w = 0, h = 0;
    long long lastUsed = 0;
  };
  std::unordered_map<uint64_t, TexEntry> textures;

  struct TextEntry {
    SDL_Texture* tex = nullptr;
    int w = 0, h = 0;          // texture size, output pixels
    int pad = 0;               // outline margin on every side
    float inkW = 0, inkH = 0;  // laid-out text, output pixels
    long long lastUsed = 0;
  };
  std::unordered_map<std::string, TextEntry> texts;

  // Fonts by face, pixel size, outline and synthetic bold.
  std::map<std::tuple<int, int, int, bool>, TTF_Font*> fonts;
  std::set<std::string> missing;                // font files already reported
  std::unordered_map<std::string, int> widths;  // run measurements

  std::vector<SDL_Vertex> vbuf;
  std::vector<int> ibuf;
  std::vector<SDL_Vertex> splitVbuf;  // large textured triangles, cut into pieces
  std::vector<int> splitIbuf;

  Impl(SDL_Renderer* r, Log* l, FontFiles f) : renderer(r), log(l), files(std::move(f)) {
    StartTimes::Span opening(StartTimes::Work::Fonts);
    // A failed start is reported but not fatal: font() then returns null, so text is not drawn
    // while triangles still are.
    ttfReady = TTF_Init() == 0;
    if (!ttfReady) report(std::string("cannot start SDL_ttf: ") + TTF_GetError());
  }

  ~Impl() {
    for (auto& [id, e] : textures) SDL_DestroyTexture(e.tex);
    for (auto& [k, e] : texts) SDL_DestroyTexture(e.tex);
    // Fonts that failed to open are kept as null, and the open ones must be closed before
    // TTF_Quit().
    for (auto& [k, f] : fonts)
      if (f) TTF_CloseFont(f);
    if (ttfReady) TTF_Quit();
  }

  void report(const std::string& msg) {
    if (log)
      log->error(msg);
    else
      std::fprintf(stderr, "vantrelo: error: %s\n", msg.c_str());
  }

  // ---- textures ----
  SDL_Texture* upload(const Texture& t) {
    if (t.width <= 0 || t.height <= 0) return nullptr;
    auto it = textures.find(t.id);
    if (it != textures.end()) {
      TexEntry& e = it->second;
      e.lastUsed = frame;
      // With the same version and size the copy is current. A new version alone keeps the texture
      // and refills it; a new size needs a new texture.
      if (e.version == t.version && e.w == t.width && e.h == t.height) return e.tex;
      if (e.w != t.width || e.h != t.height) {
        SDL_DestroyTexture(e.tex);
        e.tex = nullptr;
      }
    }
    // A deferred picture is painted (or read back) only now that it is uploaded.
    ensurePixels(t);
    // SDL_UpdateTexture() reads width times height pixels of four bytes, so a shorter buffer would
    // be read past its end.
    if (t.pixels.size() != static_cast<size_t>(t.width) * static_cast<size_t>(t.height)) return nullptr;
    TexEntry& e = textures[t.id];
    if (!e.tex) {
      e.tex = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height);
      if (!e.tex) {
        textures.erase(t.id);
        return nullptr;
      }
      SDL_SetTextureBlendMode(e.tex, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(e.tex, SDL_ScaleModeLinear);
    }
    SDL_UpdateTexture(e.tex, nullptr, t.pixels.data(), t.width * 4);
    // The renderer keeps its own copy; a deferred picture is painted again if ever needed.
    releasePixels(t);
    // A texture not held by a shared_ptr gives an empty weak_ptr from the start; `owned` records
    // that, so sweep() does not take it for a deleted one and lets it go by age alone.
    e.owner = t.weak_from_this();
    e.owned = !e.owner.expired();
    e.version = t.version;
    e.w = t.width;
    e.h = t.height;
    e.lastUsed = frame;
    return e.tex;
  }

  // Run from beginFrame(), once the frame number has moved on. Textures whose owner is gone are
  // dropped at once; the rest, and the text blocks, go after more than kUnusedFrames frames
  // without use. erase() hands back the next iterator, so only the other branch advances.
  void sweep() {
    for (auto it = textures.begin(); it != textures.end();) {
      bool gone = it->second.owned && it->second.owner.expired();
      if (gone || frame - it->second.lastUsed > kUnusedFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = textures.erase(it);
      } else {
        ++it;
      }
    }
    for (auto it = texts.begin(); it != texts.end();) {
      if (frame - it->second.lastUsed > kUnusedFrames) {
        SDL_DestroyTexture(it->second.tex);
        it = texts.erase(it);
      } else {
        ++it;
      }
    }
  }

  // ---- fonts ----
  TTF_Font* font(FontFace face, int px, int outline = 0, bool synthBold = false) {
    if (!ttfReady) return nullptr;
    // Size, outline and bold are settings of a TTF_Font itself, so each combination has its own
    // handle rather than one being switched back and forth.
    auto key = std::make_tuple(static_cast<int>(face), px, outline, synthBold);
    auto it = fonts.find(key);
    if (it != fonts.end()) return it->second;
    std::string path = files.pathFor(face);
    TTF_Font* f = nullptr;
    // `missing` goes by path, so a file that will not open is tried and reported once, not once
    // for each size; the null is cached as well.
    if (!missing.count(path)) {
      StartTimes::Span opening(StartTimes::Work::Fonts);
      f = TTF_OpenFont(path.c_str(), px);
      if (!f) {
        missing.insert(path);
        report("cannot open font " + path + ": " + TTF_GetError() + "; text in it is not drawn");
      } else {
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        if (outline > 0) TTF_SetFontOutline(f, outline);
        if (synthBold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      }
    }
    fonts.emplace(key, f);
    return f;
  }

  // The font a run is drawn with, set up for its script and direction.
  TTF_Font* runFont(const TextRun& run, int px, bool bold, int outline = 0) {
    TTF_Font* f = font(run.font, px, outline, bold && (run.font == FontFace::Cjk || run.font == FontFace::Hangul));
    if (!f) return nullptr;
    // Set on every call because runs of different scripts and directions can share a cached font.
    TTF_SetFontScriptName(f, TextShaper::scriptTag(run.script));
    TTF_SetFontDirection(f, run.direction == TextDirection::RightToLeft ? TTF_DIRECTION_RTL : TTF_DIRECTION_LTR);
    return f;
  }

  // Metrics come from the Latin face so mixed-script lines keep one baseline and spacing.
  TTF_Font* primary(int px, bool bold) {
    // Falls back from bold Sans to Sans to Cjk. Null means that none opened; layOut() then fails
    // and no text is drawn.
    if (TTF_Font* f = font(bold ? FontFace::SansBold : FontFace::Sans, px)) return f;
    if (TTF_Font* f = font(FontFace::Sans, px)) return f;
    return font(FontFace::Cjk, px);
  }

  int measureRun(const TextRun& run, int px, bool bold) {
    // The key holds what the width depends on: text, size, face, direction, script and bold. The
    // separator keeps digits at the end of the text from reading as part of the size.
    std::string key = run.text;
    key += '\x1f';
    key += std::to_string(px) + ':' + std::to_string(static_cast<int>(run.font)) + ':' +
           std::to_string(static_cast<int>(run.direction)) + ':' + std::to_string(static_cast<int>(run.script)) +
           (bold ? "b" : "");
    auto it = widths.find(key);
    if (it != widths.end()) return it->second;
    int w = 0, h = 0;
    if (TTF_Font* f = runFont(run, px, bold)) TTF_SizeUTF8(f, run.text.c_str(), &w, &h);
    // Past 8192 entries the whole cache is dropped instead of ageing single runs; a later layout
    // measures them again. A run whose font is unavailable is stored with width 0.
    if (widths.size() > 8192) widths.clear();
    widths.emplace(std::move(key), w);
    return w;
  }

  // Size 24 at a scale of 1.5 gives 36 pixels. Since this goes into the cache keys, a changed
  // window scale leads to new entries, and the old text blocks age out.
  int pixelSize(const TextStyle& s) const { return std::max(1, static_cast<int>(std::lround(s.size * lb.scale))); }

  struct Laid {
    std::vector<TextLine> lines;
    int lineStep = 0, ascent = 0, fontHeight = 0;
    float width = 0, height = 0;  // output pixels
  };

  bool layOut(std::string_view utf8, const TextStyle& s, float maxWidthOut, Laid& out) {
    const int px = pixelSize(s);
    TTF_Font* p = primary(px, s.bold);
    if (!p) return false;
    out.lines = TextShaper::layout(utf8, maxWidthOut, s.bold,
                                   [&](const TextRun& r) { return static_cast<float>(measureRun(r, px, s.bold)); });
    out.ascent = TTF_FontAscent(p);
    out.fontHeight = TTF_FontHeight(p);
    out.lineStep = std::max(1, static_cast<int>(std::lround(static_cast<float>(TTF_FontLineSkip(p)) * s.lineSpacing)));
    for (auto& l : out.lines) out.width = std::max(out.width, l.width);
    // The last line takes the font's height, not a full step: three lines with a step of 30 and a
    // height of 28 make 88.
    out.height = static_cast<float>(out.lineStep) * static_cast<float>(out.lines.size() - 1) +
                 static_cast<float>(out.fontHeight);
    return true;
  }

  std::string textKey(std::string_view utf8, const TextStyle& s, float maxWidthOut) const {
    auto rgb = [](Color c) {
      SDL_Color k = toSdl(c);
      return std::to_string(k.r) + ',' + std::to_string(k.g) + ',' + std::to_string(k.b);
    };
    // A style setting that changes the rendered pixels belongs in this key, or two different
    // labels would share one texture. The label's own alpha is left out because it is applied at
    // drawing time, while outline and shadow alpha are baked in; vertical alignment only moves the
    // finished block.
    std::string key(utf8);
    key += '\x1f';
    key += std::to_string(pixelSize(s)) + (s.bold ? "b" : "") + '|' + rgb(s.color) + '|' +
           std::to_string(static_cast<int>(s.align)) + '|' + std::to_string(std::lround(s.lineSpacing * 1000)) + '|' +
           std::to_string(std::lround(maxWidthOut));
    if (s.outline) key += "|o" + rgb(*s.outline) + ':' + std::to_string(toSdl(*s.outline).a);
    if (s.shadow) key += "|s" + rgb(*s.shadow) + ':' + std::to_string(toSdl(*s.shadow).a);
    return key;
  }

  // Renders a whole label into one texture, in output pixels, at full alpha (the label's own
  // alpha is applied when drawing, so fades reuse the texture).
  TextEntry* renderBlock(std::string_view utf8, const TextStyle& s, float maxWidthOut) {
    // The pointer returned stays good until its entry is erased, by sweep() or by the eviction
    // below in a later call, so it must not be kept. Null means there is nothing to draw.
    std::string key = textKey(utf8, s, maxWidthOut);
    auto it = texts.find(key);
    if (it != texts.end()) {
      it->second.lastUsed = frame;
      return &it->second;
    }
    Laid laid;
    if (!layOut(utf8, s, maxWidthOut, laid)) return nullptr;
    const int px = pixelSize(s);
    const int outline = s.outline ? std::max(1, static_cast<int>(std::lround(2 * lb.scale))) : 0;
    const int shadow = s.shadow ? std::max(1, static_cast<int>(std::lround(2 * lb.scale))) : 0;
    const int pad = outline;
    // The outline needs a margin on both sides, the shadow only on the right and at the bottom. At
    // scale 1.5 both are 3 pixels, so ink 100 wide makes a block of 100 + 6 + 3 = 109.
    const int w = static_cast<int>(std::ceil(laid.width)) + 2 * pad + shadow;
    const int h = static_cast<int>(std::ceil(laid.height)) + 2 * pad + shadow;
    if (laid.width <= 0 || w <= 0 || h <= 0) return nullptr;

    SDL_Surface* block = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!block) return nullptr;
    SDL_FillRect(block, nullptr, 0);
    SDL_Color fill = toSdl(s.color.withAlpha(1));
    // Three passes so a later run's outline never covers an earlier run's letters.
    for (int pass = 0; pass < 3; ++pass) {
      if (pass == 0 && !s.shadow) continue;
      if (pass == 1 && !s.outline) continue;
      for (size_t li = 0; li < laid.lines.size(); ++li) {
        const TextLine& line = laid.lines[li];
        float x = s.align == TextAlign::Left    ? 0
                  : s.align == TextAlign::Right ? laid.width - line.width
                                                : std::floor((laid.width - line.width) / 2);
        const int baseline = static_cast<int>(li) * laid.lineStep + laid.ascent;
        for (const TextRun& run : line.runs) {
          const int runW = measureRun(run, px, s.bold);
          TTF_Font* plain = runFont(run, px, s.bold);
          TTF_Font* f = pass == 1 ? runFont(run, px, s.bold, outline) : plain;
          if (plain && f && !run.text.empty()) {
            // Each face has its own ascent; line them up on the primary face's baseline.
            const int top = baseline - TTF_FontAscent(plain);
            SDL_Color c = pass == 0 ? toSdl(s.shadow->withAlpha(1)) : pass == 1 ? toSdl(s.outline->withAlpha(1)) : fill;
            float alpha = pass == 0 ? s.shadow->a : pass == 1 ? s.outline->a : 1.0f;
            if (SDL_Surface* glyphs = TTF_RenderUTF8_Blended(f, run.text.c_str(), c)) {
              int gx = pad + static_cast<int>(x), gy = pad + top;
              if (pass == 0) gx += shadow, gy += shadow;
              // An outlined glyph surface is larger by `outline` on every side, so it starts that
              // much earlier to sit round the plain letters.
              if (pass == 1) gx -= outline, gy -= outline;
              compositeOver(block, glyphs, gx, gy, alpha);
              SDL_FreeSurface(glyphs);
            }
          }
          x += static_cast<float>(runW);
        }
      }
    }
    SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer, block);
    SDL_FreeSurface(block);
    if (!tex) return nullptr;
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);

    // Makes room before inserting, so the new block cannot be the one thrown out; the entry unused
    // for longest goes.
    if (texts.size() >= kTextCacheLimit) {
      auto oldest = std::min_element(texts.begin(), texts.end(),
                                     [](auto& a, auto& b) { return a.second.lastUsed < b.second.lastUsed; });
      SDL_DestroyTexture(oldest->second.tex);
      texts.erase(oldest);
    }
    TextEntry e;
    e.tex = tex;
    e.w = w;
    e.h = h;
    e.pad = pad;
    e.inkW = laid.width;
    e.inkH = laid.height;
    e.lastUsed = frame;
    return &texts.emplace(std::move(key), e).first->second;
  }

  // Draws vbuf/ibuf, cutting large textured triangles first (see kMaxTexturedSpan).
  void submit(SDL_Texture* tex);

  void applyClip(std::optional<Rect> clip) {
    Rect vp = lb.viewport();
    float x0 = vp.x, y0 = vp.y, x1 = vp.x + vp.w, y1 = vp.y + vp.h;
    if (clip) {
      // The clip's upper edge is y + h in reference space and becomes the smaller y here.
      // Intersecting with the viewport keeps drawing out of the bars.
      Vec2 a = lb.toOutput({clip->x, clip->y + clip->h}), b = lb.toOutput({clip->x + clip->w, clip->y});
      x0 = std::max(x0, a.x);
      y0 = std::max(y0, a.y);
      x1 = std::min(x1, b.x);
      y1 = std::min(y1, b.y);
    }
    // Edges are rounded, not the size, so neighbouring clips meet without a gap: 10.4 to 20.6
    // becomes 10 to 21, width 11. Boxes that do not overlap end up with size 0, not a negative
    // one.
    SDL_Rect r{static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), 0, 0};
    r.w = std::max(0, static_cast<int>(std::lround(x1)) - r.x);
    r.h = std::max(0, static_cast<int>(std::lround(y1)) - r.y);
    const bool whole = !clip && r.x <= 0 && r.y <= 0 && r.w >= lb.outputWidth && r.h >= lb.outputHeight;
    SDL_RenderSetClipRect(renderer, whole ? nullptr : &r);
  }
};

// ---------------------------------------------------------------- SdlPainter

SdlPainter::SdlPainter(SDL_Renderer* renderer, Log* log, FontFiles fonts)
    : impl_(std::make_unique<Impl>(renderer, log, std::move(fonts))) {}

SdlPainter::~SdlPainter() = default;

void SdlPainter::beginFrame(const Letterbox& letterbox) {
  impl_->lb = letterbox;
  ++impl_->frame;
  impl_->sweep();
  SDL_SetRenderDrawBlendMode(impl_->renderer, SDL_BLENDMODE_BLEND);
  impl_->applyClip(std::nullopt);
}

const Letterbox& SdlPainter::letterbox() const { return impl_->lb; }

void SdlPainter::triangles(const Texture* texture, std::span<const Vertex> vertices, std::span<const int> indices) {
  if (vertices.empty()) return;
  SDL_Texture* tex = nullptr;
  if (texture) {
    // A texture that cannot be uploaded drops the call; going on with null would draw plain
    // coloured triangles instead.
    tex = impl_->upload(*texture);
    if (!tex) return;
  }
  const int n = static_cast<int>(vertices.size());
  auto& vb = impl_->vbuf;
  vb.resize(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    const Vertex& v = vertices[i];
    Vec2 p = impl_->lb.toOutput(v.pos);
    vb[i].position = {p.x, p.y};
    vb[i].color = toSdl(v.color);
    vb[i].tex_coord = {v.uv.x, v.uv.y};
  }
  auto& ib = impl_->ibuf;
  ib.clear();
  if (indices.empty()) {
    // Without indices, every three vertices in a row form a triangle; a remainder of one or two is
    // ignored, so 7 vertices give 2 triangles.
    for (int i = 0; i + 2 < n; i += 3) ib.insert(ib.end(), {i, i + 1, i + 2});
  } else {
    // Whole triangles only, and only ones that name real vertices.
    for (size_t i = 0; i + 2 < indices.size(); i += 3) {
      int a = indices[i], b = indices[i + 1], c = indices[i + 2];
      if (a < 0 || b < 0 || c < 0 || a >= n || b >= n || c >= n) continue;
      ib.insert(ib.end(), {a, b, c});
    }
  }
  if (ib.empty()) return;
  impl_->submit(tex);
}

void SdlPainter::Impl::submit(SDL_Texture* tex) {
  auto& vb = vbuf;
  auto& ib = ibuf;
  const int n = static_cast<int>(vb.size());
  // Only textured triangles are cut. One large triangle sends the whole batch through
  // appendSplit(), which keeps the drawing order and passes small ones on unchanged.
  if (tex) {
    auto isLarge = [&](size_t i) {
      const SDL_FPoint &a = vb[static_cast<size_t>(ib[i])].position, &b = vb[static_cast<size_t>(ib[i + 1])].position,
                       &c = vb[static_cast<size_t>(ib[i + 2])].position;
      return std::max({a.x, b.x, c.x}) - std::min({a.x, b.x, c.x}) > kMaxTexturedSpan ||
             std::max({a.y, b.y, c.y}) - std::min({a.y, b.y, c.y}) > kMaxTexturedSpan;
    };
    bool large = false;
    for (size_t i = 0; i + 2 < ib.size() && !large; i += 3) large = isLarge(i);
    if (large) {
      auto& sv = splitVbuf;
      auto& si = splitIbuf;
      sv.clear();
      si.clear();
      for (size_t i = 0; i + 2 < ib.size(); i += 3)
        appendSplit(sv, si, vb[static_cast<size_t>(ib[i])], vb[static_cast<size_t>(ib[i + 1])],
                    vb[static_cast<size_t>(ib[i + 2])]);
      SDL_RenderGeometry(renderer, tex, sv.data(), static_cast<int>(sv.size()), si.data(),
                         static_cast<int>(si.size()));
      return;
    }
  }
  SDL_RenderGeometry(renderer, tex, vb.data(), n, ib.data(), static_cast<int>(ib.size()));
}

void SdlPainter::text(std::string_view utf8, const TextStyle& style, Rect box) {
  // A label with alpha 0 is skipped whole, outline and shadow included, as its alpha scales the
  // finished block.
  if (utf8.empty() || style.size <= 0 || style.color.a <= 0) return;
  const Letterbox& lb = impl_->lb;
  const float maxWidth = style.wrap && box.w > 0 ? box.w * lb.scale : 0;
  Impl::TextEntry* e = impl_->renderBlock(utf8, style, maxWidth);
  if (!e) return;
  const float inkW = e->inkW / lb.scale, inkH = e->inkH / lb.scale;
  float x = style.align == TextAlign::Left    ? box.x
            : style.align == TextAlign::Right ? box.x + box.w - inkW
                                              : box.x + (box.w - inkW) / 2;
  // `top` is the upper edge of the ink with y up. A box at 100, 50 high, with ink 20 high gives
  // 150 for Top, 120 for Bottom and 135 for the middle.
  float top = style.valign == TextVAlign::Top      ? box.y + box.h
              : style.valign == TextVAlign::Bottom ? box.y + inkH
                                                   : box.y + (box.h + inkH) / 2;
  Vec2 o = lb.toOutput({x, top});
  // Whole output pixels keep the glyphs as crisp as SDL_ttf drew them.
  SDL_Rect dst{static_cast<int>(std::lround(o.x)) - e->pad, static_cast<int>(std::lround(o.y)) - e->pad, e->w, e->h};
  // Set before each copy, since labels that differ only in alpha share this texture.
  SDL_SetTextureAlphaMod(e->tex, toSdl(style.color).a);
  SDL_RenderCopy(impl_->renderer, e->tex, nullptr, &dst);
}

void SdlPainter::textMesh(std::string_view utf8, const TextStyle& style, Rect box, const MeshModifier& modify) {
  if (!modify) {
    text(utf8, style, box);
    return;
  }
  if (utf8.empty() || style.size <= 0 || style.color.a <= 0) return;
  const Letterbox lb = impl_->lb;
  // A turned strip samples its texture at slants; rendered at twice the size and drawn down
  // smoothly, the letters' edges and outlines keep their shape instead of breaking into dots.
  constexpr float kSupersample = 2;
  const float scale = lb.scale * kSupersample;
  const float maxWidth = style.wrap && box.w > 0 ? box.w * scale : 0;
  // renderBlock() takes its scale from the shared letterbox, so that is doubled for this one call
  // and put back before the null check can return. At scale 1.5, size 24 is rendered at 72 pixels
  // and divided by 3 below.
  impl_->lb.scale = scale;
  Impl::TextEntry* e = impl_->renderBlock(utf8, style, maxWidth);
  impl_->lb = lb;
  if (!e) return;
  SDL_SetTextureScaleMode(e->tex, SDL_ScaleModeLinear);
  // The block lands where text() would put it; its corners in reference pixels.
  const float inkW = e->inkW / scale, inkH = e->inkH / scale;
  const float x = style.align == TextAlign::Left    ? box.x
                  : style.align == TextAlign::Right ? box.x + box.w - inkW
                                                    : box.x + (box.w - inkW) / 2;
  const float top = style.valign == TextVAlign::Top      ? box.y + box.h
                    : style.valign == TextVAlign::Bottom ? box.y + inkH
                                                         : box.y + (box.h + inkH) / 2;
  const float pad = static_cast<float>(e->pad) / scale;
  const float left = x - pad, upper = top + pad;
  const float w = static_cast<float>(e->w) / scale, h = static_cast<float>(e->h) / scale;
  const int strips = std::max(1, static_cast<int>(std::ceil(w / kTextMeshStrip)));
  std::vector<Vertex> mesh;
  // There is one more column of two vertices than there are strips: 3 strips take 8 vertices, even
  // ones along the top edge, odd ones along the bottom.
  mesh.reserve(static_cast<size_t>(strips + 1) * 2);
  const Color tint = Color::white().withAlpha(style.color.a);
  for (int i = 0; i <= strips; ++i) {
    const float u = static_cast<float>(i) / static_cast<float>(strips);
    mesh.push_back({{left + u * w, upper}, tint, {u, 0}});
    mesh.push_back({{left + u * w, upper - h}, tint, {u, 1}});
  }
  // The vertices are still in reference pixels here. The indices below are made from `strips`, so
  // `modify` must keep the number and order of the vertices.
  modify(mesh);
  auto& vb = impl_->vbuf;
  vb.resize(mesh.size());
  for (size_t i = 0; i < mesh.size(); ++i) {
    Vec2 p = lb.toOutput(mesh[i].pos);
    vb[i] = {{p.x, p.y}, toSdl(mesh[i].color), {mesh[i].uv.x, mesh[i].uv.y}};
  }
  auto& ib = impl_->ibuf;
  ib.clear();
  for (int i = 0; i < strips; ++i) {
    // Strip 1 has a = 2 and gives the triangles (2, 3, 4) and (4, 3, 5), which share the edge
    // between 3 and 4.
    const int a = 2 * i;
    ib.insert(ib.end(), {a, a + 1, a + 2, a + 2, a + 1, a + 3});
  }
  // The vertices carry the label's alpha; text() may have left its own on the cached block.
  SDL_SetTextureAlphaMod(e->tex, 255);
  impl_->submit(e->tex);
}

// Lays the text out as text() does but renders nothing, then divides by the scale to get back to
// reference pixels. The size is that of the ink: outline and shadow margins are not included.
// Empty text or no usable font gives zero.
Vec2 SdlPainter::measureText(std::string_view utf8, const TextStyle& style, float maxWidth) {
  if (utf8.empty()) return {};
  const float scale = impl_->lb.scale;
  Impl::Laid laid;
  if (!impl_->layOut(utf8, style, style.wrap && maxWidth > 0 ? maxWidth * scale : 0, laid)) return {};
  return {laid.width / scale, laid.height / scale};
}

void SdlPainter::setClip(std::optional<Rect> clip) { impl_->applyClip(clip); }

size_t SdlPainter::cachedTextureCount() const { return impl_->textures.size(); }
size_t SdlPainter::cachedTextCount() const { return impl_->texts.size(); }

}  // namespace engine
