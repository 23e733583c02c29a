// The preference store: values and types, the file form, persistence through a new store, the
// end-of-frame flush, and saves that fail.
#include <fcntl.h>
#include <unistd.h>

#include <climits>
#include <memory>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Context.h"
#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"
#include "tests/prefs/PrefsTestSupport.h"

using namespace engine;
using namespace prefs_test;

namespace {

TEST_F(Prefs, ValuesSurviveANewStoreOnTheSameFolder) {
  const std::string unicode = "Привет, 世界 🎯 é";
  const std::string oddKey = "we\"ird\\key\n";
  {
    auto s = open();
    s->setInt("zero", 0);
    s->setInt("neg", -7);
    s->setInt("min", INT_MIN);
    s->setInt("max", INT_MAX);
    s->setString("RATED", "Y");
    s->setString("empty", "");
    s->setString("uni", unicode);
    s->setString(oddKey, "a\"b\\c");
    s->setInt("", 5);  // an empty key is still a key
    EXPECT_TRUE(s->dirty());
    ASSERT_TRUE(s->save());
    EXPECT_FALSE(s->dirty());
  }
  auto s = open();
  EXPECT_EQ(s->getInt("zero", 99), 0);
  EXPECT_EQ(s->getInt("neg"), -7);
  EXPECT_EQ(s->getInt("min"), INT_MIN);
  EXPECT_EQ(s->getInt("max"), INT_MAX);
  EXPECT_EQ(s->getString("RATED"), "Y");
  EXPECT_TRUE(s->hasKey("empty"));
  EXPECT_EQ(s->getString("empty", "d"), "");
  EXPECT_EQ(s->getString("uni"), unicode);
  EXPECT_EQ(s->getString(oddKey), "a\"b\\c");
  EXPECT_EQ(s->getInt(""), 5);
  EXPECT_EQ(s->all().size(), 9u);
  EXPECT_FALSE(s->dirty());  // loading is not a change
  EXPECT_EQ(warnings(), 0);
}

// Bytes that are not UTF-8 must not make a file that the next start cannot read.
TEST_F(Prefs, InvalidUtf8IsSavedAsAReplacementCharacter) {
  {
    auto s = open();
    s->setString("name", "ab\xff");
    ASSERT_TRUE(s->save());
  }
  auto s = open();
  EXPECT_EQ(s->getString("name"), "ab\xEF\xBF\xBD");
  EXPECT_EQ(warnings(), 0);
  EXPECT_TRUE(damagedCopies(dir.path()).empty());
}

TEST_F(Prefs, FileIsOneSortedCompactObjectWithANewline) {
  auto s = open();
  s->setInt("level1", 3);
  s->setString("RATED", "Y");
  s->setInt("SOUND", 1);
  ASSERT_TRUE(s->save());
  EXPECT_EQ(readFile(file()), "{\"RATED\":\"Y\",\"SOUND\":1,\"level1\":3}\n");
  EXPECT_TRUE(tempFiles(dir.path()).empty());
}

TEST_F(Prefs, WrongTypeReadsAsTheDefault) {
  {
    auto s = open();
    s->setString("name", "x");
    s->setInt("count", 2);
    EXPECT_EQ(s->getInt("name", 5), 5);
    EXPECT_EQ(s->getString("count", "d"), "d");
    EXPECT_EQ(s->getInt("missing", -1), -1);
    ASSERT_TRUE(s->save());
  }
  auto s = open();
  EXPECT_EQ(s->getInt("name", 5), 5);
  EXPECT_EQ(s->getString("count", "d"), "d");
  EXPECT_TRUE(s->hasKey("name"));
  // Writing the other type replaces the value, so the old type no longer reads.
  s->setInt("name", 4);
  EXPECT_EQ(s->getInt("name"), 4);
  EXPECT_EQ(s->getString("name", "d"), "d");
}

TEST_F(Prefs, EveryWriteIsTraced) {
  auto s = open();
  s->setInt("SOUND", 1);
  s->setInt("SOUND", 1);
  s->setString("RATED", "Y");
  auto lines = trace.linesOf("pref");
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0]["key"], "SOUND");
  EXPECT_EQ(lines[0]["value"], 1);
  EXPECT_EQ(lines[1]["value"], 1);
  EXPECT_EQ(lines[2]["key"], "RATED");
  EXPECT_EQ(lines[2]["value"], "Y");
}

TEST_F(Prefs, DeletesPersist) {
  {
    auto s = open();
    s->setInt("a", 1);
    s->setInt("b", 2);
    s->setString("c", "3");
    ASSERT_TRUE(s->save());
    s->deleteKey("b");
    EXPECT_TRUE(s->dirty());
    EXPECT_FALSE(s->hasKey("b"));
    ASSERT_TRUE(s->save());
  }
  {
    auto s = open();
    EXPECT_EQ(s->getInt("a"), 1);
    EXPECT_FALSE(s->hasKey("b"));
    EXPECT_EQ(s->getString("c"), "3");
    s->deleteAll();
    EXPECT_TRUE(s->dirty());
    ASSERT_TRUE(s->save());
  }
  EXPECT_EQ(readFile(file()), "{}\n");
  EXPECT_TRUE(open()->all().empty());
}

TEST_F(Prefs, MissingFolderIsCreatedWithItsParents) {
  fs::path deep = dir.path() / "a" / "b" / "vantrelo";
  auto s = open(deep);
  EXPECT_TRUE(fs::is_directory(deep));
  EXPECT_EQ(s->file(), deep / "prefs.json");
  s->setInt("SOUND", 0);
  ASSERT_TRUE(s->save());
  EXPECT_EQ(readFile(deep / "prefs.json"), "{\"SOUND\":0}\n");
  EXPECT_EQ(warnings(), 0);
}

TEST_F(Prefs, MemoryStoreNeverTouchesTheDisk) {
  PrefStore s(trace, log);
  EXPECT_TRUE(s.file().empty());
  s.setInt("SOUND", 1);
  EXPECT_TRUE(s.dirty());
  EXPECT_TRUE(s.save());
  EXPECT_FALSE(s.dirty());
  EXPECT_EQ(s.getInt("SOUND"), 1);
  EXPECT_TRUE(fs::is_empty(dir.path()));
}

// A temp file of a process that died mid-save must neither win over prefs.json nor pile up.
TEST_F(Prefs, TempFileOfADeadWriterIsIgnoredAndRemoved) {
  writeFile(file(), "{\"level1\":3}\n");
  // Far above any pid the kernel hands out, so no live process owns it.
  fs::path stale = dir.path() / "prefs.json.tmp-999999999";
  writeFile(stale, "{\"level1\":1,\"level2\":3}\n");
  auto s = open();
  EXPECT_EQ(s->getInt("level1"), 3);
  EXPECT_FALSE(s->hasKey("level2"));
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_EQ(warnings(), 0);
}

// A store grown large (a player's years of keys, or a mod's) keeps the file form exactly: the
// compact sorted object a JSON library writes for the same map, every kind of key and value
// escaped the same way, and all of it read back.
TEST_F(Prefs, ManyKeysRoundTripInTheSameForm) {
  constexpr int kKeys = 100000;
  const std::string odd[] = {"we\"ird", "back\\slash", "tab\tnew\nline", "\x01" "ctl", "Привет", "世界🎯", ""};
  nlohmann::json expected = nlohmann::json::object();
  {
    auto s = open();
    for (int i = 0; i < kKeys; ++i) {
      // Keys come in no order; some need escapes, some share long prefixes.
      const std::string key = odd[i % 7] + std::to_string((i * 7919) % kKeys);
      if (i % 3 == 0) {
        const std::string value = odd[(i / 3) % 7] + "v" + std::to_string(i);
        s->setString(key, value);
        expected[key] = value;
      } else {
        const int value = i % 5 == 0 ? INT_MIN + i : INT_MAX - i;
        s->setInt(key, value);
        expected[key] = value;
      }
    }
    s->setString("bad\xff", "ok\xfe");
    expected["bad\xff"] = "ok\xfe";
    ASSERT_TRUE(s->save());
  }
  const std::string form = expected.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
  EXPECT_EQ(readFile(file()), form);

  auto s = open();
  expected.erase("bad\xff");
  const nlohmann::ordered_json back = s->all();
  EXPECT_EQ(back.size(), expected.size() + 1);
  EXPECT_EQ(s->getString("bad\xEF\xBF\xBD"), "ok\xEF\xBF\xBD");
  size_t i = 0;
  std::string previous;
  for (auto it = back.begin(); it != back.end(); ++it, ++i) {
    if (i > 0) {
      EXPECT_LT(previous, it.key()) << "keys listed in order, each once";
    }
    previous = it.key();
    if (it.key() == "bad\xEF\xBF\xBD") continue;
    ASSERT_TRUE(expected.contains(it.key())) << it.key();
    EXPECT_EQ(it.value(), expected[it.key()]) << it.key();
  }
  // A change to one key rewrites the file with only that entry different.
  s->setInt("SOUND", 1);
  ASSERT_TRUE(s->save());
  expected["SOUND"] = 1;
  expected["bad\xEF\xBF\xBD"] = "ok\xEF\xBF\xBD";
  EXPECT_EQ(readFile(file()), expected.dump() + "\n");
  EXPECT_EQ(warnings(), 0);
}

// A throwaway copy of the game (the bot's forked trials) keeps every value but never writes.
TEST_F(Prefs, StoreKeptInMemoryNeverWritesItsFileAgain) {
  writeFile(file(), "{\"Coins\":120,\"level1\":3}\n");
  auto s = open();
  s->keepInMemory();
  EXPECT_EQ(s->getInt("Coins"), 120);
  s->setInt("Coins", 130);
  s->setInt("level2", 1);
  s->deleteKey("level1");
  EXPECT_TRUE(s->save());
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(s->getInt("Coins"), 130);
  EXPECT_EQ(s->getInt("level2"), 1);
  EXPECT_FALSE(s->hasKey("level1"));
  EXPECT_EQ(readFile(file()), "{\"Coins\":120,\"level1\":3}\n");
  EXPECT_TRUE(tempFiles(dir.path()).empty());
  EXPECT_EQ(warnings(), 0);
}

// The context saves at the end of any frame that changed something, not before.
TEST(PrefsInContext, ChangesAreOnDiskByTheEndOfTheFrame) {
  TempDir dir;
  ASSERT_FALSE(dir.path().empty());
  Context ctx;
  ctx.log().setEcho(false);
  ctx.setPrefs(std::make_unique<PrefStore>(ctx.trace(), ctx.log(), dir.path()));
  ctx.runFrame(1.0f / 60);
  EXPECT_FALSE(fs::exists(dir.path() / "prefs.json"));  // nothing changed, nothing written

  struct Scorer : Component {
    void update() override {
      if (!done) context().prefs().setInt("level1", 3);
      done = true;
    }
    bool done = false;
  };
  ctx.createObject("scorer")->addComponent<Scorer>();
  ctx.runFrame(1.0f / 60);
  EXPECT_FALSE(ctx.prefs().dirty());
  EXPECT_EQ(readFile(dir.path() / "prefs.json"), "{\"level1\":3}\n");
}

// ---- saves that fail ----

// Each way of making the folder unwritable, and how to make it writable again.
struct FailingFolder {
  const char* name;
  // Prepares `root` so that saving into the returned folder fails; false when this machine cannot
  // make it fail (root ignores permission bits).
  bool (*breakIt)(const fs::path& root, fs::path& folder);
  void (*mendIt)(const fs::path& root);
  bool hasOldFile;  // a prefs.json from an earlier save sits in the folder
};

void PrintTo(const FailingFolder& f, std::ostream* os) { *os << f.name; }

const FailingFolder kFailingFolders[] = {
    {"ReadOnlyFolder",
     [](const fs::path& root, fs::path& folder) {
       folder = root;
       ::chmod(root.c_str(), 0555);
       return !writesDespitePermissions(root);
     },
     [](const fs::path& root) { ::chmod(root.c_str(), 0755); }, true},
    // Works as root too: the temporary file's name is taken by a folder, so it cannot be created.
    {"TempNameTakenByAFolder",
     [](const fs::path& root, fs::path& folder) {
       folder = root;
       fs::path blocker = root / ("prefs.json.tmp-" + std::to_string(::getpid()));
       fs::create_directory(blocker);
       writeFile(blocker / "keep", "a full folder cannot be cleared away as a stale temp file");
       return true;
     },
     [](const fs::path& root) { fs::remove_all(root / ("prefs.json.tmp-" + std::to_string(::getpid()))); }, true},
    {"FolderPathRunsThroughAFile",
     [](const fs::path& root, fs::path& folder) {
       writeFile(root / "blocker", "not a folder");
       folder = root / "blocker" / "vantrelo";
       return true;
     },
     [](const fs::path& root) { fs::remove(root / "blocker"); }, false},
};

struct FailingSave : Prefs, ::testing::WithParamInterface<FailingFolder> {};

TEST_P(FailingSave, KeepsValuesAndOldFileWarnsOnceAndRetries) {
  const FailingFolder& c = GetParam();
  fs::path folder;
  if (c.hasOldFile) {
    auto first = open();
    first->setInt("level1", 1);
    ASSERT_TRUE(first->save());
  }
  const std::string before = c.hasOldFile ? readFile(file()) : "";
  if (!c.breakIt(dir.path(), folder)) {
    c.mendIt(dir.path());
    GTEST_SKIP() << "permission bits do not stop this user from writing";
  }
  auto s = open(folder);
  s->setInt("level1", 3);
  EXPECT_FALSE(s->save());
  const int afterFirst = warnings();
  EXPECT_GE(afterFirst, 1);
  EXPECT_FALSE(s->save());
  EXPECT_FALSE(s->save());
  EXPECT_EQ(warnings(), afterFirst) << "the same failure is reported once, not every frame";
  EXPECT_TRUE(s->dirty());
  EXPECT_EQ(s->getInt("level1"), 3);
  if (c.hasOldFile) {
    EXPECT_EQ(readFile(file()), before);
  }
  bool traced = false;
  for (auto& l : trace.linesOf("log")) {
    traced |= l["level"] == "warning" && l["text"].get<std::string>().find("prefs") != std::string::npos;
    // The temporary file carries the process id; a warning naming it would differ from run to run.
    EXPECT_EQ(l["text"].get<std::string>().find("tmp-" + std::to_string(::getpid())), std::string::npos)
        << l["text"].get<std::string>();
  }
  EXPECT_TRUE(traced);

  c.mendIt(dir.path());
  EXPECT_TRUE(s->save());
  EXPECT_FALSE(s->dirty());
  EXPECT_EQ(readFile(folder / "prefs.json"), "{\"level1\":3}\n");
  EXPECT_TRUE(tempFiles(folder).empty());
}

INSTANTIATE_TEST_SUITE_P(Prefs, FailingSave, ::testing::ValuesIn(kFailingFolders),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
