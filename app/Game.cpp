#include "app/Game.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "core/Content.h"
#include "core/Global.h"
#include "platform/engine/PixelCache.h"
#include "platform/engine/StartTimes.h"
#include "scenes/GameArt.h"

namespace app {

int playGame(const std::vector<std::string>& args) {
  engine::StartTimes::mark("main");
  ParseResult parsed = parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vantrelo: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(usage().c_str(), stdout);
    return 0;
  }
  Runner runner(parsed.options);
  runner.registerScenes = [](engine::Context& ctx) {
    // Pictures are painted when first drawn: a headless run draws none, a window only what it
    // shows, and what was painted once is read back from the user's cache folder next time.
    // (Set here, after the runner has put the process back to its fresh state.)
    GameArt::get().deferPainting(true);
    GameArt::get().useCache(std::make_shared<engine::PixelCache>(
        engine::PixelCache::defaultFolder(std::getenv("XDG_CACHE_HOME"), std::getenv("HOME")),
        engine::PixelCache::buildKey()));
    registerGameScenes(ctx);
    engine::StartTimes::mark("content");
  };
  runner.globals = [] { return Global::toJson(); };
  Autoplay bot;
  bot.usePlans(contentRoot() / "levels");
  bot.useTimedPlans(contentRoot() / "timed");
  if (parsed.options.autoplay) runner.beforeFrame = [&bot](engine::Context& ctx) { bot.beforeFrame(ctx); };
  return runner.run();
}

}  // namespace app
