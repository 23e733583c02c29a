#pragma once
// Every scene of the build, in build order: the splash first (the run starts there when no
// --scene is given), then the menus, the level scenes from their files, the timed mode and the
// engine showcase. The executable and in-process tests of whole runs register the same list.
namespace engine {
class Context;
}

namespace app {

void registerGameScenes(engine::Context& ctx);

}  // namespace app
