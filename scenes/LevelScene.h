#pragma once
// Level scenes built from their level files: the level controller, the slingshot with its
// points, the balls, bottles, planks, boxes, ground, water and walls, the camera and its
// components, the mode and audio holders, and the in-level interface.
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "scenes/LevelFile.h"

namespace engine {
class Context;
}
class LevelPanels;

class LevelScene {
 public:
  // Registers "LEVEL<n>" for every good level file in `dir` (content/levels). A bad file is
  // reported once (file, JSON path, problem) and gets no scene, so loading it is refused.
  // Returns the problems found.
  static std::vector<std::string> registerAll(engine::Context& ctx, const std::filesystem::path& dir);
  // Builds the objects of one level into the scene being loaded, in named steps; the layout's
  // step is LevelLayout::build (scenes/LevelLayout.h), which a scene can also use on its own.
  static void build(engine::Context& ctx, const LevelFile& level);

  // For a scene that makes its layout itself (the timed run): `layout` takes the layout step's
  // place (same point in the build order), `panels` runs once the panels are built and wired.
  struct Hooks {
    std::function<void(engine::Context&)> layout;
    std::function<void(engine::Context&, const LevelPanels&)> panels;
  };
  static void build(engine::Context& ctx, const LevelFile& level, const Hooks& hooks);

  static constexpr int kBottleShards = 18;  // pieces a bottle bursts into
};
