#pragma once
// The layout of a level file standing in a scene: the bottles, planks, boxes, props and markers
// under the build-up root, the ground, walls, water and scenery beside it, what the props hang or
// turn on, the welds, the box drops, the movers and the build-up itself. The level scene makes
// one at the top of its scene; the timed mode makes one layout after another under its manager,
// in a scene that holds the controller, the slingshot and the panels:
//
//   LevelLayout layout = LevelLayout::build(ctx, file, &manager->transform(), GameArt::get());
//   for (auto& bottle : layout.bottles) ...
//   for (auto& piece : layout.objects) ctx.destroy(piece.get());  // clear it for the next one
//
// Everything goes under `parent` (null: the scene's top level), with the file's top-level
// positions in the parent's space. The names the file refers to (movers, welds, box drops, listed
// build-up pieces) are looked up among this layout's own objects only, never in the scene, which
// may hold objects of the same names (the camera's clouds, a layout on its way out, …).
//
// The build is one batch (inside a scene's build it joins the scene's): the components wake when
// it is done, in the order their objects were made, so they see their fields set. As they wake,
// the bottles take their looks from the mode holder (without one that has looks, a bottle is a
// plain white block) and their panels from the level controller, and the build-up reads the level
// number that the controller publishes as it wakes: in a scene's build, make the controller first.
#include <vector>

#include "gameplay/LevelBuildup.h"
#include "gameplay/Pig.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Ref.h"
#include "platform/engine/Transform.h"
#include "scenes/GameArt.h"
#include "scenes/LevelFile.h"

class LevelLayout {
 public:
  // Builds the layout of `level` under `parent`. Defined in LevelScene.cpp, beside the pieces
  // the level scene also draws its camera's scenery, balls and slingshot with.
  static LevelLayout build(engine::Context& ctx, const LevelFile& level, engine::Transform* parent, GameArt& art);

  engine::Ref<engine::GameObject> root;    // the build-up root, named as the file says ("Layout")
  engine::Ref<LevelBuildup> buildup;       // on `root`; null when the file's order is "none"
  std::vector<engine::Ref<Pig>> bottles;   // every bottle, a parent before its children, in file order
  // Everything made straight under `parent`, in the order made (the root first): destroying
  // these removes the whole layout.
  std::vector<engine::Ref<engine::GameObject>> objects;
};
