#pragma once
// The level-selection scene "LEVEL_SELECT_new": one paged view of level buttons per world.
namespace engine {
class Context;
}

void registerLevelSelectScene(engine::Context& ctx);
