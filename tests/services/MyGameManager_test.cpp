// The mode holder: one survivor over scene loads, the Instance lookup, and the time table.
#include "progress/MyGameManager.h"

#include <cstdlib>
#include <ostream>

#include "ServicesTestSupport.h"
#include "core/Content.h"

namespace {

using engine::GameObject;
using Mode = MyGameManager::Modetype;

// Checks that one holder, with its mode, its sound and its time limits, lives on from scene to
// scene. The fixture registers three scenes that each create a holder between two plain objects,
// so every load after the first brings a copy that has to go. Further tests work without scenes:
// they follow the cached Instance, turn mode and level into a table index, and feed
// loadLevelSecond with bad files to read its errors. The last one shows that create logs such an
// error and carries on.
class ModeHolder : public ServicesTest {
 protected:
  void SetUp() override {
    ServicesTest::SetUp();
    for (const char* name : {"MainMenu", "LEVEL1", "LEVEL2"})
      ctx.registerScene(name, [](engine::Context& c) {
        // This neighbour and "after" show whether removing a copy disturbs what was created on
        // either side of it.
        c.createObject("before");
        MyGameManager::create(c);
        c.createObject("after");
      });
  }
};

TEST_F(ModeHolder, FirstHolderIsRenamedAndSurvivesLaterCopiesAreDestroyed) {
  ctx.loadSceneNow("MainMenu");
  GameObject* main = ctx.find("MainMyGameManager");
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(ctx.find("MyGameManager"), nullptr);
  EXPECT_TRUE(MyGameManager::ISGenerate);
  // Kept over the loads below, where it is tested first to see that the component still exists.
  engine::Ref<MyGameManager> first(main->getComponent<MyGameManager>());
  first->PlayMode = Mode::Desert;

  for (const char* next : {"LEVEL1", "LEVEL2"}) {
    ctx.loadScene(next);
    frames(2);
    // If the scene had not changed, the missing copy would prove nothing, so the test stops here.
    ASSERT_EQ(ctx.activeScene().name, next);
    EXPECT_TRUE(first) << next;
    EXPECT_EQ(ctx.find("MyGameManager"), nullptr) << "the copy of " << next << " is destroyed";
    EXPECT_NE(ctx.find("before"), nullptr) << "nothing else of the scene goes";
    EXPECT_NE(ctx.find("after"), nullptr);
    auto all = ctx.findObjectsOfType<MyGameManager>();
    // Also guards the indexing below, which needs one entry.
    ASSERT_EQ(all.size(), 1u);
    EXPECT_EQ(all[0], first.get());
    EXPECT_EQ(all[0]->gameObject().name(), "MainMyGameManager");
    EXPECT_EQ(MyGameManager::Instance(ctx), first.get());
    EXPECT_EQ(first->PlayMode, Mode::Desert) << "the mode carries over";
  }
}

TEST_F(ModeHolder, StarSoundSurvivesWithItsHolder) {
  ctx.loadSceneNow("MainMenu");
  ctx.loadScene("LEVEL1");
  frames();
  MyGameManager* m = MyGameManager::Instance(ctx);
  ASSERT_NE(m, nullptr);
  ASSERT_TRUE(m->StarSound);
  EXPECT_FALSE(m->StarSound->playOnAwake);
  m->StarSound->play();
  // One line in total: the sound asked for by play(), and none from loading the scenes.
  auto sounds = ctx.trace().linesOf("sound");
  ASSERT_EQ(sounds.size(), 1u);
  EXPECT_EQ(sounds[0]["src"], "StarSound");
  EXPECT_TRUE(m->BottleSprite.empty()) << "the bottle looks are left to the art";
}

TEST_F(ServicesTest, InstanceIsNoneWithoutAHolder) { EXPECT_EQ(MyGameManager::Instance(ctx), nullptr); }

// Both holders are attached directly to objects with other names, and they live side by side.
// Instance has to stay with the first while it is merely inactive, and move to the second as soon
// as the first is marked for destruction, before a frame has passed.
TEST_F(ServicesTest, InstanceIsCachedWhileItLivesThenFoundAgain) {
  GameObject* a = ctx.createObject("holderA");
  MyGameManager* ma = a->addComponent<MyGameManager>();
  ASSERT_EQ(MyGameManager::Instance(ctx), ma);
  GameObject* b = ctx.createObject("holderB");
  MyGameManager* mb = b->addComponent<MyGameManager>();
  // A fresh search would skip an inactive holder; the cached one is still the instance.
  a->setActive(false);
  EXPECT_EQ(MyGameManager::Instance(ctx), ma);
  ctx.destroy(a);
  EXPECT_EQ(MyGameManager::Instance(ctx), mb) << "a holder on its way out is not handed out";
  frames();
  EXPECT_EQ(MyGameManager::Instance(ctx), mb);
}

// ---------------------------------------------------------------- the time table

TEST_F(ModeHolder, TimeTableLoadsFromContentWhenTheFirstHolderIsCreated) {
  ctx.loadSceneNow("MainMenu");
  MyGameManager* m = MyGameManager::Instance(ctx);
  ASSERT_NE(m, nullptr);
  // 50 nature, 24 desert and 12 snow entries; the fixed indexes 0 and 49 below need the full size.
  ASSERT_EQ(m->LevelSecond.size(), 86u);
  EXPECT_EQ(m->LevelSecond, MyGameManager::loadLevelSecond(contentRoot() / MyGameManager::kLevelSecondFile));
  // The shipped limits keep to a narrower range than the 1 to 3600 seconds the loader accepts.
  for (int s : m->LevelSecond) {
    EXPECT_GE(s, 30);
    EXPECT_LE(s, 300);
  }
  EXPECT_GE(m->LevelSecond[0], 60);
  EXPECT_LE(m->LevelSecond[0], m->LevelSecond[49]) << "nature limits rise";
  // A table that fails to load is logged as an error and not thrown from create, so the log has to
  // be checked.
  EXPECT_EQ(ctx.log().count(engine::Log::Level::Error), 0);
}

TEST_F(ServicesTest, LevelSecondForUsesTheModesBaseAndTheNumberInTheWorld) {
  MyGameManager* m = MyGameManager::create(ctx);
  m->LevelSecond.clear();
  // Each entry holds 1000 plus its own index, so a result tells which index was read.
  for (int i = 0; i < 86; ++i) m->LevelSecond.push_back(1000 + i);
  struct Case {
    Mode mode;
    int level;
    std::optional<int> seconds;
  };
  // Nature 1-12 use indexes 0-11 and 113-150 go on from 12, so 150 gives 12 + 37 = 49. Desert
  // starts at 50 and ends with 224 at 73; snow 25-36 use 74-85. Timer has no limits, and a level
  // outside the mode's world, such as 150 in snow, gives none.
  const Case cases[] = {
      {Mode::Nature, 1, 1000},  {Mode::Nature, 12, 1011}, {Mode::Nature, 113, 1012}, {Mode::Nature, 150, 1049},
      {Mode::Desert, 13, 1050}, {Mode::Desert, 224, 1073}, {Mode::Snow, 25, 1074},   {Mode::Snow, 36, 1085},
      {Mode::Timer, 1, std::nullopt}, {Mode::Nature, 99, std::nullopt}, {Mode::Snow, 150, std::nullopt},
  };
  for (const Case& c : cases) {
    m->PlayMode = c.mode;
    EXPECT_EQ(m->LevelSecondFor(c.level), c.seconds) << "mode " << static_cast<int>(c.mode) << " level " << c.level;
  }
  m->LevelSecond.clear();
  m->PlayMode = Mode::Nature;
  EXPECT_EQ(m->LevelSecondFor(1), std::nullopt) << "a table that failed to load gives no limit";
}

std::string table(const std::string& entries) {
  return "{\"formatVersion\": 1, \"LevelSecond\": " + entries + "}";
}
// Entry i is 60 + i, so 86 entries run from 60 to 145, all within the limits. The entry at
// badIndex is replaced by raw JSON text, which may be a fraction or a quoted string; the default
// -1 matches no entry.
std::string numbers(int count, int badIndex = -1, const std::string& bad = "") {
  std::string s = "[";
  for (int i = 0; i < count; ++i) s += (i ? "," : "") + (i == badIndex ? bad : std::to_string(60 + i));
  return s + "]";
}

struct BadTable {
  const char* label;
  std::optional<std::string> text;  // none: no file at all
  std::string where;
  std::string problem;  // a part of the message
};
void PrintTo(const BadTable& c, std::ostream* os) { *os << c.label; }

class BadTableTest : public ServicesTest, public ::testing::WithParamInterface<BadTable> {};

TEST_P(BadTableTest, ErrorNamesTheFileThePathAndTheProblem) {
  const BadTable& c = GetParam();
  auto file = tempDir() / "LevelSecond.json";
  // Without a text nothing is written, and the loader meets a path with no file.
  if (c.text) writeFile(file, *c.text);
  try {
    // Has to throw; returning normally reaches FAIL. An exception that is not a runtime_error is
    // not caught below and fails the test as well.
    MyGameManager::loadLevelSecond(file);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    std::string msg = e.what();
    // The message must begin with the file and the place, while the problem may stand anywhere
    // after them.
    EXPECT_EQ(msg.rfind(file.string() + ": " + c.where + ": ", 0), 0u) << msg;
    EXPECT_NE(msg.find(c.problem), std::string::npos) << msg;
    EXPECT_LT(msg.size(), file.string().size() + 300) << "one readable line";
  }
}

// The broken JSON ends after 21 characters of its second line, so column 22 is the end of the
// input. An unknown field is told before a missing one: the file with "LevelSeconds" also lacks
// LevelSecond. Entry paths count from 0, so the last entry is /LevelSecond/85. A key of 50000
// letters is cut to 60 and three dots.
INSTANTIATE_TEST_SUITE_P(
    Files, BadTableTest,
    ::testing::Values(
        BadTable{"NoFile", std::nullopt, "/", "cannot be read"},
        BadTable{"NotJson", "{\"formatVersion\": 1,\n \"LevelSecond\": [1, 2", "line 2, column 22", "not valid JSON"},
        BadTable{"TableMissing", "{\"formatVersion\": 1}", "/LevelSecond", "required field is missing"},
        BadTable{"VersionMissing", "{\"LevelSecond\": " + numbers(86) + "}", "/formatVersion", "missing"},
        BadTable{"UnknownField", "{\"formatVersion\": 1, \"LevelSeconds\": []}", "/LevelSeconds", "unknown field"},
        BadTable{"NotAnArray", table("{\"1\": 60}"), "/LevelSecond", "expected an array"},
        BadTable{"EightyFiveEntries", table(numbers(85)), "/LevelSecond", "86 entries (nature 0-49, desert 50-73, snow 74-85), got 85"},
        BadTable{"Negative", table(numbers(86, 17, "-5")), "/LevelSecond/17", "got -5"},
        BadTable{"Zero", table(numbers(86, 0, "0")), "/LevelSecond/0", "from 1 to 3600"},
        BadTable{"String", table(numbers(86, 85, "\"90\"")), "/LevelSecond/85", "got the text \"90\""},
        BadTable{"Fraction", table(numbers(86, 3, "60.5")), "/LevelSecond/3", "whole number"},
        BadTable{"NotAnObject", numbers(86), "/", "expected an object"},
        // Text that used to come out as the parser's own exception, or echoed in full.
        BadTable{"NumberBeyondADouble", table(numbers(86, 4, "1e999")), "/", "a number is too large"},
        BadTable{"LongKey", "{\"formatVersion\": 1, \"" + std::string(50000, 'k') + "\": 1}",
                 "/" + std::string(60, 'k') + "...", "unknown field"},
        BadTable{"LongText", "{\"formatVersion\": \"" + std::string(50000, 'v') + "\"}", "/formatVersion",
                 "got the text \"vvvvv"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ServicesTest, ABrokenTableIsLoggedAndTheHolderStillComesUp) {
  writeFile(tempDir() / MyGameManager::kLevelSecondFile, table(numbers(85)));
  const char* old = std::getenv("VANTRELO_CONTENT");
  // Copied now, because the pointer from getenv may no longer hold after setenv.
  std::string saved = old ? old : "";
  ::setenv("VANTRELO_CONTENT", tempDir().c_str(), 1);
  MyGameManager* m = MyGameManager::create(ctx);
  // Put back before the first assertion, since a failing ASSERT leaves the test and would pass the
  // changed folder on to later ones.
  if (old)
    ::setenv("VANTRELO_CONTENT", saved.c_str(), 1);
  else
    ::unsetenv("VANTRELO_CONTENT");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->gameObject().name(), "MainMyGameManager");
  EXPECT_TRUE(m->LevelSecond.empty());
  auto logs = ctx.trace().linesOf("log");
  // One line in all, so the failure is logged once and creating the holder logs nothing else.
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "error");
  EXPECT_NE(logs[0]["text"].get<std::string>().find("LevelSecond.json: /LevelSecond: expected 86"), std::string::npos)
      << logs[0]["text"];
}

}  // namespace
