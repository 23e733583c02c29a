// The vantrelo executable: parses the command line and runs the game.
#include <cstdio>
#include <string>
#include <vector>

#include "app/Autoplay.h"
#include "app/GameScenes.h"
#include "app/Options.h"
#include "app/Runner.h"
#include "core/Global.h"

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::parseOptions(args);
  if (!parsed.error.empty()) {
    std::fprintf(stderr, "vantrelo: %s\n", parsed.error.c_str());
    return 2;
  }
  if (parsed.options.help) {
    std::fputs(app::usage().c_str(), stdout);
    return 0;
  }
  app::Runner runner(parsed.options);
  runner.registerScenes = app::registerGameScenes;
  runner.globals = [] { return Global::toJson(); };
  app::Autoplay bot;
  if (parsed.options.autoplay) runner.beforeFrame = [&bot](engine::Context& ctx) { bot.beforeFrame(ctx); };
  return runner.run();
}
