#pragma once
// The timed mode's scene. The timed run itself comes later; until then the scene says so and
// offers the way back to the menu.
namespace engine {
class Context;
}

void registerTimeModeScene(engine::Context& ctx);
