#pragma once
// A small scene that shows the engine at work: bodies falling on a ground and tumbling, a button
// that reacts, and a line of text in several scripts.
namespace engine {
class Context;
}

namespace app {

void registerShowcase(engine::Context& ctx);

}  // namespace app
