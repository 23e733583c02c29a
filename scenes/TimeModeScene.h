#pragma once
// The timed run's scene "TimeMode": a level scene whose layout is made by the TimerModeManager
// from the saved layout index, with the run's count, best and end-of-run panel on the level's
// canvas. The layouts are the files TIMED<n>.json of the timed folder, played in the order of n.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "scenes/LevelFile.h"

namespace engine {
class Context;
}

// Reads the timed layouts of `dir` (TIMED0.json, TIMED1.json, … without gaps) in playing order.
// A bad or missing file is a problem; the layouts before it are still returned.
std::vector<std::shared_ptr<const LevelFile>> loadTimedLayouts(const std::filesystem::path& dir,
                                                                std::vector<std::string>& problems);

// Registers "TimeMode" over the layouts of content/timed (or of `dir`). Without layouts the
// scene only says that the mode is not there and offers the way back to the menu.
void registerTimeModeScene(engine::Context& ctx);
std::vector<std::string> registerTimeModeScene(engine::Context& ctx, const std::filesystem::path& dir);
