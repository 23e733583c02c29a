// Level files that are good: the values a scene builder gets, with their defaults, and the
// file-level paths of load (missing file, size bound).
#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "core/Levels.h"
#include "scenes/LevelFile.h"

namespace {

// The path is built from the source directory macro, so the samples are found from whatever
// working directory the tests are run in.
const std::filesystem::path kData = std::filesystem::path(VANTRELO_SOURCE_DIR) / "tests/scenes/data";

// Loads a sample that has to be good. It uses EXPECT because gtest's ASSERT macros only work in
// functions returning void. After a failed load the caller goes on with a default LevelFile, so
// more failures can follow the first one; the message printed here is the one to read. A good load
// must also leave the error text empty.
LevelFile mustLoad(const std::string& name) {
  std::string error;
  std::optional<LevelFile> lf = LevelFile::load(kData / name, error);
  EXPECT_TRUE(lf) << error;
  EXPECT_EQ(error, "");
  return lf ? *lf : LevelFile{};
}

// A scratch directory that lives as long as the object. The random number in its name keeps tests
// running at the same time out of each other's files.
struct TempDir {
  std::filesystem::path path;
  TempDir() {
    std::random_device rd;
    path = std::filesystem::temp_directory_path() / ("vantrelo-levelfile-" + std::to_string(rd()));
    std::filesystem::create_directories(path);
  }
  // The error_code overload reports failure without throwing, which matters because an exception
  // leaving a destructor would end the whole test program.
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
  // Binary mode keeps line ends as given. The stream is a temporary, so it is flushed and closed
  // at the end of its statement and the file is complete before the path is returned.
  std::filesystem::path write(const std::string& name, const std::string& text) const {
    std::ofstream(path / name, std::ios::binary) << text;
    return path / name;
  }
};

TEST(LevelFileSamples, Level3CarriesItsSettingsAndDefaults) {
  LevelFile lf = mustLoad("LEVEL3.json");
  EXPECT_EQ(lf.currentLevel, 3);
  EXPECT_EQ(lf.target, 3);
  EXPECT_EQ(lf.world, LevelWorld::Nature);  // from the level id
  // The extra parentheses keep the comma inside the braces from being taken as a separator between
  // macro arguments.
  EXPECT_EQ(lf.camera.start, (engine::Vec2{2, 0}));
  EXPECT_FLOAT_EQ(lf.camera.size, 5.4f);
  EXPECT_FLOAT_EQ(lf.camera.minX, 0);
  EXPECT_FLOAT_EQ(lf.camera.maxX, 10);
  EXPECT_FLOAT_EQ(lf.camera.zoomMax, 10.5f);
  EXPECT_FLOAT_EQ(lf.camera.startWiden, 0.8f);

  EXPECT_FLOAT_EQ(lf.slingshot.throwSpeed, 9.5f);
  EXPECT_EQ(lf.slingshot.slingshotMiddleVector(), (engine::Vec2{0, 1.2f}));
  EXPECT_EQ(lf.slingshot.preview, LevelPreview::Line);
  EXPECT_FLOAT_EQ(lf.slingshot.previewInterval, 0.7f);

  ASSERT_EQ(lf.balls.size(), 4u);
  EXPECT_EQ(lf.balls[1].name, "Bird10");  // file order is kept; the scene orders them by name

  const LevelObject* post = lf.find("leftPost");
  // Stops the test here if the object is missing, since the lines below go through the pointer.
  ASSERT_NE(post, nullptr);
  EXPECT_EQ(post->tag, "Brick");
  EXPECT_EQ(post->breaks, LevelPlankBreaks::Wear);
  EXPECT_FLOAT_EQ(post->health, 90);
  EXPECT_FLOAT_EQ(lf.find("rightPost")->health, 70);
  ASSERT_TRUE(post->body);
  EXPECT_EQ(post->body->type, LevelBodyType::Dynamic);
  EXPECT_FLOAT_EQ(post->body->friction, 0.4f);
  EXPECT_EQ(lf.find("ramp")->shape->kind, LevelShape::Kind::Polygon);
  EXPECT_FLOAT_EQ(lf.find("ramp")->rotation, 15);

  const LevelObject* b1 = lf.find("bottle1");
  EXPECT_EQ(b1->tag, "Pig");
  EXPECT_EQ(b1->joint, "topPlank");
  EXPECT_EQ(b1->shape->size, (engine::Vec2{0.45f, 1.1f}));
  EXPECT_EQ(lf.find("bottle2")->tag, "pig");

  const LevelObject* lift = lf.find("lift");
  EXPECT_EQ(lift->prop.kind, LevelPropKind::Carrier);
  EXPECT_EQ(lift->body->type, LevelBodyType::Kinematic);
  ASSERT_EQ(lift->children.size(), 1u);
  // A path gives section and index at each step down: the lift is entry 0 of props, and this
  // bottle is entry 0 of the bottles among its children.
  EXPECT_EQ(lift->children[0].path, "/props/0/children/bottles/0");
  EXPECT_EQ(lf.find("swing")->prop.hinge, (engine::Vec2{0, 1.5f}));
  EXPECT_EQ(lf.find("fan")->prop.speed, 90);
  EXPECT_TRUE(lf.find("pit")->trigger);
  EXPECT_EQ(lf.find("pond")->tag, "water");
  EXPECT_EQ(lf.find("ground")->shape->points.size(), 4u);
  EXPECT_EQ(lf.find("leftWall")->tag, "borderwall");
  EXPECT_EQ(lf.find("cloud1")->parallax, 4.0f);

  ASSERT_EQ(lf.movers.size(), 2u);
  EXPECT_EQ(lf.movers[0].kind, LevelMoverKind::PingPong);
  EXPECT_EQ(lf.movers[0].moves, std::vector<std::string>{"lift"});
  EXPECT_EQ(lf.movers[0].to, "liftTop");
  EXPECT_EQ(lf.buildUp.order, LevelBuildUp::Order::Tree);
  EXPECT_EQ(lf.buildUp.root, "Layout");
  EXPECT_FALSE(lf.tutorial);
}

TEST(LevelFileSamples, TreeOrderIsSectionsThenFileOrderParentsFirst) {
  LevelFile lf = mustLoad("LEVEL3.json");
  std::vector<std::string> names;
  // Only top-level objects are in this list. The bottle riding on the lift is therefore absent
  // here, while the lift itself is present.
  for (const LevelObject& o : lf.objects) names.push_back(o.name);
  EXPECT_EQ(names, (std::vector<std::string>{"leftPost", "rightPost", "topPlank", "ramp", "bottle1", "bottle2", "lift",
                                             "swing", "fan", "pit", "liftTop", "cloudEnd", "ground", "leftWall",
                                             "rightWall", "pond", "cloud1"}));
  std::vector<std::string> bottles;
  // Unlike the plain list, objectsOf also goes down into children. liftBottle comes last because
  // its parent is a prop, and props follow the bottles section.
  for (const LevelObject* o : lf.objectsOf(LevelObjectKind::Bottle)) bottles.push_back(o->name);
  EXPECT_EQ(bottles, (std::vector<std::string>{"bottle1", "bottle2", "liftBottle"}));
}

TEST(LevelFileSamples, Level1HasItsTutorialAndListedBuildUp) {
  LevelFile lf = mustLoad("LEVEL1.json");
  ASSERT_TRUE(lf.tutorial);
  // The tutorial is there but its start point is unset, so a builder has to check handFrom before
  // reading it.
  EXPECT_FALSE(lf.tutorial->handFrom);
  EXPECT_EQ(lf.tutorial->handTo, (engine::Vec2{-7.4f, -1.95f}));
  EXPECT_EQ(lf.slingshot.preview, LevelPreview::Dots);
  EXPECT_FLOAT_EQ(lf.slingshot.dotShrink, 0.012f);
  EXPECT_EQ(lf.buildUp.order, LevelBuildUp::Order::Listed);
  EXPECT_EQ(lf.buildUp.root, "Level1");
  EXPECT_EQ(lf.buildUp.pieces, (std::vector<std::string>{"stand", "bottle"}));
  EXPECT_FLOAT_EQ(lf.camera.minX, -2);
  EXPECT_EQ(lf.find("ground")->shape->kind, LevelShape::Kind::Box);
}

TEST(LevelFileSamples, TimedLayoutWithDropsAndSlides) {
  LevelFile lf = mustLoad("TIMED5.json");
  EXPECT_EQ(lf.world, LevelWorld::Snow);
  EXPECT_EQ(lf.buildUp.order, LevelBuildUp::Order::None);
  EXPECT_EQ(lf.find("hangingBoxes")->prop.boxes, (std::vector<std::string>{"box1", "box2"}));
  EXPECT_FLOAT_EQ(lf.find("box1")->body->gravityScale, 0);
  EXPECT_TRUE(lf.find("box2")->vanishOnGround);
  EXPECT_EQ(lf.movers[0].kind, LevelMoverKind::DelayedSlide);
  EXPECT_EQ(lf.movers[0].moves, (std::vector<std::string>{"bottle3", "bottle4"}));
  EXPECT_EQ(lf.objectsOf(LevelObjectKind::Bottle).size(), 4u);
  EXPECT_FLOAT_EQ(lf.explosion.force, 12);
}

// A level put together in code gets the same cross checks through validate().
TEST(LevelFileSamples, ValidateCatchesALevelChangedInCode) {
  LevelFile lf = mustLoad("LEVEL3.json");
  EXPECT_EQ(lf.validate(), "");
  lf.movers[0].moves = {"liftBottle"};  // rides on the lift, while the marker is at the top level
  // Searching backwards from position 0 can only match at the very start, so a result of 0 means
  // the message begins with this text. Whatever follows it is left open.
  EXPECT_EQ(lf.validate().rfind("/movers/0/to: the marker \"liftTop\" is at the top level but \"liftBottle\" is under "
                                "\"lift\"",
                                0),
            0u)
      << lf.validate();
  // Loads afresh, because the mover changed above would still make validate() fail.
  lf = mustLoad("LEVEL3.json");
  // The copy is taken before the push, so the object is not inserted into its own children while
  // being read. With its path cleared it no longer claims /planks/1, the place the message must
  // give for the first use.
  LevelObject copy = lf.objects[1];  // a second "rightPost", under the first
  copy.path.clear();
  lf.objects[1].children.push_back(copy);
  EXPECT_NE(lf.validate().find("\"rightPost\" is already used at /planks/1"), std::string::npos) << lf.validate();
}

TEST(LevelFileLoad, MissingFileIsNamed) {
  TempDir dir;
  std::string error;
  EXPECT_FALSE(LevelFile::load(dir.path / "LEVEL7.json", error));
  EXPECT_EQ(error, (dir.path / "LEVEL7.json").string() + ": no such file");
  // The directory itself exists, so this takes another branch than the missing file and needs its
  // own message.
  EXPECT_FALSE(LevelFile::load(dir.path, error));
  EXPECT_NE(error.find("not a regular file"), std::string::npos) << error;
}

TEST(LevelFileLoad, BadFileOnDiskNamesItsPathAndField) {
  TempDir dir;
  std::ifstream in(kData / "LEVEL3.json");
  // The parentheses around the first iterator keep this from being parsed as a function
  // declaration.
  std::string text((std::istreambuf_iterator<char>(in)), {});
  // 17 is the length of the text searched for: 12 for the quoted key, 2 for colon and space, 3 for
  // 9.5. If the sample's value or spacing changes, find gives npos and replace throws, so edit
  // both together.
  text.replace(text.find("\"throwSpeed\": 9.5"), 17, "\"throwSpeed\": -1");
  std::string error;
  EXPECT_FALSE(LevelFile::load(dir.write("LEVEL3.json", text), error));
  EXPECT_EQ(error, (dir.path / "LEVEL3.json").string() +
                       ": /slingshot/throwSpeed: expected a number above 0 and at most 10000, got -1");
}

TEST(LevelFileLoad, OversizedFileIsRefusedBeforeReading) {
  TempDir dir;
  std::filesystem::path file = dir.path / "LEVEL3.json";
  std::ofstream(file) << "{}";
  // Grows the two-byte file to one byte over the limit without writing the content out. 2 MiB is
  // 2097152 bytes, hence the 2097153 expected in the message.
  std::filesystem::resize_file(file, LevelFile::kMaxBytes + 1);
  std::string error;
  EXPECT_FALSE(LevelFile::load(file, error));
  EXPECT_NE(error.find("LEVEL3.json: the file has 2097153 bytes, more than the 2 MiB"), std::string::npos) << error;
}

// Every level the game ships must load; this is where a broken content file shows up first.
TEST(LevelFileContent, EveryShippedLevelLoads) {
  const std::filesystem::path content = std::filesystem::path(VANTRELO_SOURCE_DIR) / "content";
  size_t files = 0;
  for (const char* folder : {"levels", "timed"}) {
    // A folder that is not there yet is passed over, as directory_iterator would throw on it.
    if (!std::filesystem::is_directory(content / folder)) continue;
    for (const auto& entry : std::filesystem::directory_iterator(content / folder)) {
      if (entry.path().extension() != ".json") continue;
      ++files;
      std::string error;
      // EXPECT rather than ASSERT, so one run lists all the broken files.
      EXPECT_TRUE(LevelFile::load(entry.path(), error)) << error;
    }
  }
  if (files == 0) GTEST_SKIP() << "no level files under content/ yet";
}

// The nature world is complete: each of its 50 levels has a layout that says its idea in one
// line, and every next-level step inside the world leads to a layout that exists (the step
// after its last level leaves the world).
TEST(LevelFileContent, NatureWorldHasEveryLevelWithItsIdea) {
  const std::filesystem::path levels = std::filesystem::path(VANTRELO_SOURCE_DIR) / "content" / "levels";
  // A layout file is named after the scene of its level id, so a renamed scene needs its file
  // renamed too.
  auto layout = [&](int id) { return levels / (Levels::sceneName(id) + ".json"); };
  int nature = 0;
  for (int id : Levels::playOrder()) {
    if (Levels::worldOf(id) != Levels::World::Nature) continue;
    ++nature;
    std::string error;
    std::optional<LevelFile> lf = LevelFile::load(layout(id), error);
    ASSERT_TRUE(lf) << error;
    EXPECT_FALSE(lf->idea.empty()) << Levels::sceneName(id) << " has no idea note";
    EXPECT_EQ(lf->idea.find('\n'), std::string::npos) << Levels::sceneName(id) << ": one line";
    std::optional<int> next = Levels::nextLevel(id);
    // Holds for the last level of the world as well: it must have a next level, and only the check
    // for that level's file is left out when the step leads elsewhere.
    ASSERT_TRUE(next) << id;
    if (Levels::worldOf(*next) == Levels::World::Nature) {
      EXPECT_TRUE(std::filesystem::exists(layout(*next))) << id << " leads to " << *next;
    }
  }
  // Also catches a play order that yields no nature levels, with which the loop would pass without
  // checking a thing.
  EXPECT_EQ(nature, 50);
}

}  // namespace
