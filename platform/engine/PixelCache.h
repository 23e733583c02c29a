#pragma once
// Painted pictures kept on disk between runs, so a window's first frame reads its art instead
// of painting it again (painting the menu's visible pictures takes tens of milliseconds; reading
// them back takes a few).
//
//   PixelCache cache(PixelCache::defaultFolder(getenv("XDG_CACHE_HOME"), getenv("HOME")),
//                    PixelCache::buildKey());
//   if (!cache.load("sky_nature", *t)) { paint(*t); cache.store("sky_nature", *t); }
//
// Files are kept per build of the game (`key`, normally the executable's build id): a picture
// painted by another build is never read. A cache can only ever save time:
//   - a file that is damaged, cut short, of another size, of another build or not ours at all is
//     ignored (load() says false) and written anew after the picture is painted;
//   - files are written to a temporary name and renamed into place, so two games starting at once
//     never read each other's half-written file;
//   - a folder that cannot be made or written is fine: nothing is kept and the game paints;
//   - the folders of older builds are removed (only the few most recent other builds stay).
// An empty key or folder turns the cache off.
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/engine/Draw.h"

namespace engine {

class PixelCache {
 public:
  // Other builds' folders kept beside this build's (a developer switching between a few builds).
  static constexpr int kOtherBuildsKept = 3;

  PixelCache(std::filesystem::path folder, std::string key);

  bool enabled() const { return !dir_.empty(); }
  // Fills `into.pixels` (width x height as `into` already has) from the file of `name`; false,
  // with the texture untouched, when there is no good file for it.
  bool load(std::string_view name, Texture& into) const;
  // Keeps the pixels of `t` under `name`; failures are silent.
  void store(std::string_view name, const Texture& t);

  // The folder of this build's files (empty when off).
  const std::filesystem::path& folder() const { return dir_; }

  // $XDG_CACHE_HOME/vantrelo/pictures, else $HOME/.cache/vantrelo/pictures; empty when neither is set.
  static std::filesystem::path defaultFolder(const char* xdgCacheHome, const char* home);
  // The running executable's GNU build id in hex; empty when it has none.
  static std::string buildKey();

 private:
  std::filesystem::path fileOf(std::string_view name) const;
  void removeOldBuilds() const;

  std::filesystem::path root_;
  std::filesystem::path dir_;
  std::string key_;
  bool cleaned_ = false;
};

}  // namespace engine
