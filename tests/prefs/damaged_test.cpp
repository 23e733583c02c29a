// Files the store cannot use: they are moved aside untouched and reported, and play starts from
// defaults; files with some foreign entries keep the good ones and a copy of the original.
#include <sys/stat.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "platform/engine/Log.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Trace.h"
#include "tests/prefs/PrefsTestSupport.h"

using namespace engine;
using namespace prefs_test;

namespace {

struct DamagedCase {
  const char* name;
  std::string bytes;
  const char* problem;  // a piece of the warning that says what is wrong
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.name; }

std::string deeplyNested() { return "{\"a\":" + std::string(100, '[') + std::string(100, ']') + "}"; }
// Valid JSON that is simply too big to be ours.
std::string oversize() { return "{\"a\":\"" + std::string((4u << 20) + 16, 'x') + "\"}"; }

const DamagedCase kDamaged[] = {
    {"GarbageBytes", std::string("\x00\xff\x13 not json", 13), "syntax error"},
    {"TruncatedObject", "{\"SOUND\":1,\"lev", "syntax error"},
    {"TopLevelArray", "[1,2,3]", "array, not an object"},
    {"TopLevelNumber", "42", "a number, not an object"},
    {"NestedTooDeep", deeplyNested(), "nested deeper"},
    {"Oversize", oversize(), "larger than 4 MiB"},
    {"EmptyFile", "", "end of input"},
    {"TrailingGarbage", "{\"SOUND\":1} {}", "syntax error"},
    {"InvalidUtf8InString", "{\"name\":\"\xc3\x28\"}", "UTF-8"},
};

struct DamagedFile : Prefs, ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedFile, IsMovedAsideUntouchedReportedAndNeverOverwritten) {
  const DamagedCase& c = GetParam();
  writeFile(file(), c.bytes);
  auto s = open();

  EXPECT_TRUE(s->all().empty());
  EXPECT_FALSE(fs::exists(file()));
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_TRUE(readFile(copies[0]) == c.bytes) << "the damaged copy must keep the original bytes";
  EXPECT_EQ(warnings(), 1);
  std::string traced = tracedWarnings();
  EXPECT_NE(traced.find(file().string()), std::string::npos) << traced;
  EXPECT_NE(traced.find(copies[0].filename().string()), std::string::npos) << traced;
  EXPECT_NE(traced.find(c.problem), std::string::npos) << traced;

  s->setInt("SOUND", 1);
  ASSERT_TRUE(s->save());
  EXPECT_EQ(readFile(file()), "{\"SOUND\":1}\n");
  EXPECT_EQ(damagedCopies(dir.path()), copies);
  EXPECT_TRUE(readFile(copies[0]) == c.bytes);
}

INSTANTIATE_TEST_SUITE_P(Prefs, DamagedFile, ::testing::ValuesIn(kDamaged),
                         [](const auto& info) { return std::string(info.param.name); });

// Things in prefs.json's place that are not a file at all. Each is looked at before it is opened:
// a FIFO would otherwise hold the start for ever, waiting for a writer that never comes.
struct NotAFileCase {
  const char* name;
  void (*make)(const fs::path& at);
  fs::file_type asideType;
};
void PrintTo(const NotAFileCase& c, std::ostream* os) { *os << c.name; }

const NotAFileCase kNotAFile[] = {
    {"Fifo", [](const fs::path& at) { ASSERT_EQ(::mkfifo(at.c_str(), 0644), 0); }, fs::file_type::fifo},
    {"Folder", [](const fs::path& at) { fs::create_directory(at); }, fs::file_type::directory},
    {"LinkToAnEndlessDevice", [](const fs::path& at) { fs::create_symlink("/dev/zero", at); }, fs::file_type::symlink},
};

struct NotAFile : Prefs, ::testing::WithParamInterface<NotAFileCase> {};

TEST_P(NotAFile, IsMovedAsideAndReplacedByARealFile) {
  GetParam().make(file());
  auto s = open();
  EXPECT_TRUE(s->all().empty());
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(fs::symlink_status(copies[0]).type(), GetParam().asideType);
  EXPECT_NE(tracedWarnings().find("it is not a regular file"), std::string::npos) << tracedWarnings();
  s->setInt("SOUND", 1);
  ASSERT_TRUE(s->save());
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file())));
  EXPECT_EQ(readFile(file()), "{\"SOUND\":1}\n");
}

INSTANTIATE_TEST_SUITE_P(Prefs, NotAFile, ::testing::ValuesIn(kNotAFile),
                         [](const auto& info) { return std::string(info.param.name); });

// The aside copy is named in the warning, so its name comes from the folder, not from the clock:
// the same damaged start gives the same trace on every run.
TEST_F(Prefs, DamagedCopiesAreNumberedSoTheWarningIsTheSameEveryRun) {
  auto warningOfAStart = [&] {
    writeFile(file(), "not json");
    size_t seen = trace.linesOf("log").size();
    open();
    std::string out;
    auto lines = trace.linesOf("log");
    for (size_t i = seen; i < lines.size(); ++i) out += lines[i]["text"].get<std::string>() + "\n";
    return out;
  };
  const std::string first = warningOfAStart();
  EXPECT_NE(first.find("prefs.json.damaged-1 "), std::string::npos) << first;
  fs::remove(dir.path() / "prefs.json.damaged-1");
  EXPECT_EQ(warningOfAStart(), first) << "the same start, the same words";
  const std::string next = warningOfAStart();
  EXPECT_NE(next.find("prefs.json.damaged-2 "), std::string::npos) << "the first copy is kept: " << next;
}

TEST_F(Prefs, FolderInPlaceOfTheFileIsMovedAside) {
  fs::create_directory(file());
  writeFile(file() / "inside", "x");
  auto s = open();
  EXPECT_EQ(warnings(), 1);
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFile(copies[0] / "inside"), "x");
  s->setInt("a", 1);
  EXPECT_TRUE(s->save());
  EXPECT_TRUE(fs::is_regular_file(file()));
}

TEST_F(Prefs, TwoDamagedFilesInARowKeepSeparateCopies) {
  writeFile(file(), "first!");
  open();
  writeFile(file(), "second!");
  open();
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 2u);
  std::string both = readFile(copies[0]) + "|" + readFile(copies[1]);
  EXPECT_TRUE(both == "first!|second!" || both == "second!|first!") << both;
}

// With nowhere to move it, an unreadable file stays exactly as it is until it can be moved.
TEST_F(Prefs, DamagedFileThatCannotBeMovedIsNotOverwritten) {
  writeFile(file(), "{broken");
  ::chmod(dir.path().c_str(), 0555);
  if (writesDespitePermissions(dir.path())) GTEST_SKIP() << "permission bits do not stop this user from writing";
  auto s = open();
  EXPECT_EQ(warnings(), 1);
  EXPECT_NE(tracedWarnings().find("cannot be moved aside"), std::string::npos) << tracedWarnings();
  EXPECT_TRUE(s->all().empty());
  s->setInt("SOUND", 1);
  EXPECT_FALSE(s->save());
  EXPECT_FALSE(s->save());
  EXPECT_EQ(warnings(), 1);
  EXPECT_EQ(readFile(file()), "{broken");

  ::chmod(dir.path().c_str(), 0755);
  EXPECT_TRUE(s->save());
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFile(copies[0]), "{broken");
  EXPECT_EQ(readFile(file()), "{\"SOUND\":1}\n");
}

// Editors put a byte order mark in front of UTF-8; what follows is exactly our object, so it loads.
TEST_F(Prefs, ByteOrderMarkIsAccepted) {
  writeFile(file(), "\xEF\xBB\xBF{\"SOUND\":1,\"RATED\":\"Y\"}\n");
  auto s = open();
  EXPECT_EQ(warnings(), 0);
  EXPECT_EQ(s->getInt("SOUND"), 1);
  EXPECT_EQ(s->getString("RATED"), "Y");
  EXPECT_TRUE(damagedCopies(dir.path()).empty());
  s->setInt("SOUND", 0);
  ASSERT_TRUE(s->save());
  EXPECT_EQ(readFile(file()), "{\"RATED\":\"Y\",\"SOUND\":0}\n");
}

TEST_F(Prefs, ForeignEntriesAreDroppedNamedAndTheOriginalKept) {
  const std::string original =
      "{\"SOUND\":1,\"vol\":0.5,\"on\":true,\"nil\":null,\"list\":[1,2],\"obj\":{\"a\":1},"
      "\"big\":2147483648,\"low\":-2147483649,\"max\":2147483647,\"min\":-2147483648,\"RATED\":\"Y\"}";
  writeFile(file(), original);
  auto s = open();
  EXPECT_EQ(s->getInt("SOUND"), 1);
  EXPECT_EQ(s->getInt("max"), INT_MAX);
  EXPECT_EQ(s->getInt("min"), INT_MIN);
  EXPECT_EQ(s->getString("RATED"), "Y");
  for (const char* bad : {"vol", "on", "nil", "list", "obj", "big", "low"}) EXPECT_FALSE(s->hasKey(bad)) << bad;
  EXPECT_EQ(warnings(), 1);
  std::string traced = tracedWarnings();
  for (const char* bad : {"\"vol\"", "\"on\"", "\"nil\"", "\"list\"", "\"obj\"", "\"big\"", "\"low\""})
    EXPECT_NE(traced.find(bad), std::string::npos) << bad << " in " << traced;
  EXPECT_EQ(traced.find("\"SOUND\""), std::string::npos) << traced;

  // Until something changes the original stays where it is; the first rewrite keeps it aside.
  EXPECT_EQ(readFile(file()), original);
  EXPECT_TRUE(damagedCopies(dir.path()).empty());
  s->setInt("level1", 3);
  ASSERT_TRUE(s->save());
  auto copies = damagedCopies(dir.path());
  ASSERT_EQ(copies.size(), 1u);
  EXPECT_EQ(readFile(copies[0]), original);
  EXPECT_EQ(readFile(file()), "{\"RATED\":\"Y\",\"SOUND\":1,\"level1\":3,\"max\":2147483647,\"min\":-2147483648}\n");

  s->setInt("level2", 1);
  ASSERT_TRUE(s->save());
  EXPECT_EQ(damagedCopies(dir.path()).size(), 1u) << "one copy of the original is enough";
}

}  // namespace
