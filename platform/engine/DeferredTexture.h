#pragma once
// Pictures whose pixels are painted only when something first needs them. A run without a
// window never draws, so the art of its scenes would be made for nothing; and a window shows
// only a few of a scene's pictures in its first frame (the rest sit on hidden panels).
//
//   auto t = engine::deferredTexture(w, h, "sky_nature", [](engine::Texture& t) { ... paint t.pixels ... });
//   renderer->sprite = engine::Sprite::whole(t);   // the size is known at once
//   engine::ensurePixels(*t);                      // the painter runs here, once (drawing does it)
//
// A deferred texture has its final width and height but no pixels until ensurePixels() runs
// its painter, which must fill exactly width x height pixels. The drawing backends call
// ensurePixels() before they upload a texture, and releasePixels() once the upload holds them;
// code that reads pixels itself calls ensurePixels() first. The painters are kept by the engine
// (process-wide, behind a lock) for as long as the engine runs, so a released picture can be
// painted again; painting must therefore give the same pixels every time.
#include <functional>
#include <memory>
#include <string>

#include "platform/engine/Draw.h"

namespace engine {

using TexturePaint = std::function<void(Texture&)>;

// A texture of w x h pixels painted by `paint` on first need.
std::shared_ptr<Texture> deferredTexture(int w, int h, std::string name, TexturePaint paint);

// Runs the texture's pending painter, if any (a texture that has its pixels costs one test).
// A painter that leaves a wrong number of pixels leaves the texture transparent instead.
void ensurePixels(const Texture& t);

// True while the texture waits for its painter.
bool pixelsPending(const Texture& t);

// Frees the pixels of a deferred texture that has been painted, so that a copy held elsewhere
// (a renderer's texture) is the only one; the painter runs again when they are next needed.
// Textures that were not made deferred keep their pixels.
void releasePixels(const Texture& t);

}  // namespace engine
