#include "app/Game.h"

#include <cstdio>

#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "core/Content.h"
#include "core/Global.h"

namespace app {

int playGame(const std::vector<std::string>& args) {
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
  runner.registerScenes = registerGameScenes;
  runner.globals = [] { return Global::toJson(); };
  Autoplay bot;
  bot.usePlans(contentRoot() / "levels");
  bot.useTimedPlans(contentRoot() / "timed");
  if (parsed.options.autoplay) runner.beforeFrame = [&bot](engine::Context& ctx) { bot.beforeFrame(ctx); };
  return runner.run();
}

}  // namespace app
