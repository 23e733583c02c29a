// Each world builds its levels from its own materials: wood and crates in nature, sandstone in the
// desert, ice and snowy crates in the snow; glass shatters in every world.
#include "LevelScenario.h"

#include "platform/engine/SpriteRenderer.h"
#include "scenes/GameArt.h"

namespace {

struct MaterialCase {
  const char* world;
  ArtWorld art;
};
void PrintTo(const MaterialCase& c, std::ostream* os) { *os << c.world; }
struct WorldMaterials : LevelScenario, ::testing::WithParamInterface<MaterialCase> {};

// A level of the given world with a lying plank, a box, an upright post, a worn plank and a pane.
std::string materialsLevel(const char* world) {
  std::string json = smallLevel(3, 1, R"(,"boxes":[{"name":"box","position":[0,-3.5],"size":[1,1]}])");
  json.insert(json.find("\"camera\""), std::string("\"world\":\"") + world + "\",");
  json.replace(json.find(R"({"name":"stand")"), 1,
               R"({"name":"beam","position":[-2,-3.85],"size":[2.4,0.3],"body":"static"},
                  {"name":"post","position":[8,-3],"size":[0.3,2],"body":"static"},
                  {"name":"worn","position":[10,-3.85],"size":[2,0.3],"body":"static","breaks":"wear"},
                  {"name":"pane","position":[13,-3.85],"size":[2,0.3],"body":"static","breaks":"shatter"},{)");
  return json;
}

TEST_P(WorldMaterials, PiecesWearTheirWorldsLook) {
  load(materialsLevel(GetParam().world));
  GameArt& art = GameArt::get();
  auto lookOf = [&](const char* name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    EXPECT_TRUE(go) << name;
    auto* r = go ? go->getComponent<engine::SpriteRenderer>() : nullptr;
    return r ? r->sprite : nullptr;
  };
  const ArtWorld w = GetParam().art;
  EXPECT_EQ(lookOf("beam"), art.worldPlank(w, false));
  EXPECT_EQ(lookOf("box"), art.worldBox(w));
  EXPECT_EQ(lookOf("post"), art.worldPost(w, false)) << "an upright post has the plank picture turned upright";
  EXPECT_EQ(lookOf("worn"), art.worldPlank(w, true));
  EXPECT_EQ(lookOf("pane"), art.glassPane()) << "a plank that shatters looks like glass";
}

INSTANTIATE_TEST_SUITE_P(Worlds, WorldMaterials,
                         ::testing::Values(MaterialCase{"nature", ArtWorld::Nature}, MaterialCase{"desert", ArtWorld::Desert},
                                           MaterialCase{"snow", ArtWorld::Snow}),
                         [](const auto& info) { return std::string(info.param.world); });

TEST(WorldMaterialArt, EachWorldHasItsOwnPlankAndBoxAndNatureKeepsWood) {
  GameArt& art = GameArt::get();
  EXPECT_EQ(art.worldPlank(ArtWorld::Nature, false), art.plank(Wood::Light));
  EXPECT_EQ(art.worldPlank(ArtWorld::Nature, true), art.plank(Wood::Dark));
  EXPECT_EQ(art.worldBox(ArtWorld::Nature), art.crate());
  EXPECT_EQ(art.worldPlank(ArtWorld::Desert, false), art.sandstoneSlab(false));
  EXPECT_EQ(art.worldBox(ArtWorld::Desert), art.sandstoneBlock());
  EXPECT_EQ(art.worldPlank(ArtWorld::Snow, true), art.icePlank(true));
  EXPECT_EQ(art.worldBox(ArtWorld::Snow), art.snowyCrate());
  EXPECT_NE(art.sandstoneSlab(false)->texture->at(256, 24), art.sandstoneSlab(true)->texture->at(256, 24))
      << "a worn slab looks different from a sound one";
}

TEST(WorldMaterialArt, APostIsItsPlankTurnedAQuarterClockwise) {
  GameArt& art = GameArt::get();
  const engine::Texture& lying = *art.worldPlank(ArtWorld::Snow, false)->texture;
  const engine::Texture& post = *art.worldPost(ArtWorld::Snow, false)->texture;
  ASSERT_EQ(post.width, lying.height);
  ASSERT_EQ(post.height, lying.width);
  // The plank's left end is the post's top; its top edge is the post's right side.
  for (auto [x, y] : {std::pair{24, 100}, {10, 300}, {40, 480}, {5, 256}})
    EXPECT_EQ(post.at(x, y), lying.at(y, lying.height - 1 - x)) << x << "," << y;
}

}  // namespace
