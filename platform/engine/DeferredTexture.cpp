#include "platform/engine/DeferredTexture.h"

#include <mutex>
#include <unordered_map>
#include <vector>

namespace engine {

namespace {

// Painters by texture id (ids are never reused, unlike addresses). Recursive: a painter may
// need another deferred texture's pixels (a post is a plank turned upright).
struct Pending {
  std::recursive_mutex mutex;
  std::unordered_map<uint64_t, TexturePaint> paint;    // waiting for their pixels
  std::unordered_map<uint64_t, TexturePaint> painted;  // painted, kept to paint again after a release
};

Pending& pending() {
  static Pending p;
  return p;
}

}  // namespace

std::shared_ptr<Texture> deferredTexture(int w, int h, std::string name, TexturePaint paint) {
  auto t = Texture::create(0, 0, std::move(name));
  t->width = w;
  t->height = h;
  if (w > 0 && h > 0) {
    Pending& p = pending();
    std::lock_guard lock(p.mutex);
    p.paint.emplace(t->id, std::move(paint));
  }
  return t;
}

void ensurePixels(const Texture& t) {
  if (!t.pixels.empty() || t.width <= 0 || t.height <= 0) return;
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  auto it = p.paint.find(t.id);
  if (it == p.paint.end()) return;
  TexturePaint paint = std::move(it->second);
  p.paint.erase(it);
  // Deferred textures are made by deferredTexture() as non-const objects; only their pixels
  // change here, once, before anyone has seen them.
  Texture& target = const_cast<Texture&>(t);
  paint(target);
  const size_t want = static_cast<size_t>(t.width) * static_cast<size_t>(t.height);
  if (target.pixels.size() != want) target.pixels.assign(want, 0);
  p.painted[t.id] = std::move(paint);
}

void releasePixels(const Texture& t) {
  if (t.pixels.empty()) return;
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  auto it = p.painted.find(t.id);
  if (it == p.painted.end()) return;
  p.paint[t.id] = std::move(it->second);
  p.painted.erase(it);
  std::vector<uint32_t>().swap(const_cast<Texture&>(t).pixels);
}

bool pixelsPending(const Texture& t) {
  if (!t.pixels.empty() || t.width <= 0 || t.height <= 0) return false;
  Pending& p = pending();
  std::lock_guard lock(p.mutex);
  return p.paint.count(t.id) > 0;
}

}  // namespace engine
