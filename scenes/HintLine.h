#pragma once
// The hint line a level file may ask for ("hintLine"): a dashed arrow in the world, hidden until
// its three bottles are gone (HintActive), then shown for the rest of the level.
#include "platform/engine/Context.h"
#include "scenes/LevelFile.h"

namespace HintLine {

// Builds the line ("hintLine", hidden) and its watcher ("hintActive") for a level whose layout has
// been built; nothing for a level without one.
void build(engine::Context& ctx, const LevelFile& level);

// The dashes along a polyline: each dash is the stretch of the line from one distance along it
// to another, corners included. The last dash ends at the last point.
std::vector<std::vector<engine::Vec2>> dashes(const std::vector<engine::Vec2>& points, float dash, float gap);

}  // namespace HintLine
