/*
 * Stores painted textures on disk with PixelCache and loads them back, then checks what happens
 * when the file, the folder or the build does not fit. A picture goes to build-<key>/<name>.px
 * under the cache's root. The reader passes in a texture that has a size but no pixels, and load
 * either fills it or returns false and leaves it empty, so the caller can paint it again. Most
 * tests use a fixture with a root folder of their own, and the damage cases run one shared test
 * body that stores, spoils, fails to load, stores again and loads.
 */
#include "platform/engine/PixelCache.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <ostream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Gives a test its own root path and the two kinds of texture it needs: a painted one to store and
// an unpainted one to load into. The root is only cleared, not created, so a test can check
// whether the cache made it.
struct PixelCacheTest : ::testing::Test {
  fs::path root;
  void SetUp() override {
    // The process id keeps test processes running side by side apart, and the test name separates
    // tests within one process. For a parameterized test the name holds a slash, as in
    // IsIgnoredAndRebuilt/cutShort, so the root is then a nested folder.
    root = fs::temp_directory_path() / ("vantrelo-pixelcache-" + std::to_string(getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
  }
  void TearDown() override { fs::remove_all(root); }

  // Makes a repeatable picture: the product wraps around in 32 bits and the index is added, so
  // neighbouring pixels differ and a shifted or reordered read would show.
  static std::shared_ptr<Texture> picture(int w, int h, uint32_t seed) {
    auto t = Texture::create(w, h, "p");
    for (size_t i = 0; i < t->pixels.size(); ++i) t->pixels[i] = seed * 2654435761u + static_cast<uint32_t>(i);
    return t;
  }
  // Creates the texture at 0 x 0 and sets the size afterwards, because Texture::create with a real
  // size would bring pixels along and a failed load could not be told from a successful one.
  static std::shared_ptr<Texture> blank(int w, int h) {
    auto t = Texture::create(0, 0, "blank");
    t->width = w;
    t->height = h;
    return t;
  }
};

TEST_F(PixelCacheTest, APictureStoredIsReadBackExactly) {
  PixelCache cache(root, "abc123");
  auto painted = picture(7, 5, 1);
  auto into = blank(7, 5);
  EXPECT_FALSE(cache.load("sky", *into));
  EXPECT_TRUE(into->pixels.empty());
  cache.store("sky", *painted);
  ASSERT_TRUE(cache.load("sky", *into));
  EXPECT_EQ(into->pixels, painted->pixels);

  // Another process of the same build reads it too; another build does not.
  PixelCache sameBuild(root, "abc123");
  auto again = blank(7, 5);
  EXPECT_TRUE(sameBuild.load("sky", *again));
  PixelCache otherBuild(root, "def456");
  auto other = blank(7, 5);
  EXPECT_FALSE(otherBuild.load("sky", *other));
}

// A file that is not a good picture of this build and size is ignored, and written anew.
struct Damage {
  const char* name;
  // Spoils the stored file. The root is passed too, for cases that open a second cache there.
  std::function<void(const fs::path& file, const fs::path& root)> apply;
};
// GoogleTest finds this by argument-dependent lookup and prints the case name instead of the
// object's raw bytes.
void PrintTo(const Damage& d, std::ostream* os) { *os << d.name; }

class DamagedPixelFile : public PixelCacheTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(DamagedPixelFile, IsIgnoredAndRebuilt) {
  PixelCache cache(root, "abc123");
  auto painted = picture(8, 4, 2);
  cache.store("panel", *painted);
  const fs::path file = cache.folder() / "panel.px";
  // Without this check, a store that wrote nothing would make the failed load below look like a
  // pass.
  ASSERT_TRUE(fs::exists(file));
  GetParam().apply(file, root);

  auto into = blank(8, 4);
  EXPECT_FALSE(cache.load("panel", *into));
  EXPECT_TRUE(into->pixels.empty()) << "a bad file must leave the texture untouched";

  // Clears a folder or FIFO out of the way, since the rewrite is only expected to replace regular
  // files. Damaged regular files stay, so store has to overwrite them itself.
  if (fs::is_directory(file)) fs::remove_all(file);
  if (fs::exists(fs::symlink_status(file)) && !fs::is_regular_file(file)) fs::remove(file);
  cache.store("panel", *painted);
  ASSERT_TRUE(cache.load("panel", *into));
  EXPECT_EQ(into->pixels, painted->pixels);
}

// Requires n to be no larger than the file, as the unsigned subtraction would otherwise wrap to a
// huge size.
void cutBy(const fs::path& f, uintmax_t n) { fs::resize_file(f, fs::file_size(f) - n); }
// Changes one byte in place and keeps the file's length. A negative position counts from the end:
// -3 in a file of 100 bytes means byte 97. XOR with a nonzero value always yields a different
// byte.
void flipByte(const fs::path& f, std::streamoff at) {
  std::fstream io(f, std::ios::in | std::ios::out | std::ios::binary);
  if (at < 0) {
    io.seekg(0, std::ios::end);
    at += io.tellg();
  }
  io.seekg(at);
  char c = 0;
  io.read(&c, 1);
  c = static_cast<char>(c ^ 0x5a);
  // Reading moved the position on by one, and a file stream needs a seek between reading and
  // writing anyway.
  io.seekp(at);
  io.write(&c, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedPixelFile,
    ::testing::Values(
        Damage{"cutShort", [](const fs::path& f, const fs::path&) { cutBy(f, 1); }},
        Damage{"onlyHalf", [](const fs::path& f, const fs::path&) { cutBy(f, fs::file_size(f) / 2); }},
        Damage{"empty", [](const fs::path& f, const fs::path&) { fs::resize_file(f, 0); }},
        Damage{"onePixelChanged", [](const fs::path& f, const fs::path&) { flipByte(f, -3); }},
        Damage{"magicChanged", [](const fs::path& f, const fs::path&) { flipByte(f, 0); }},
        Damage{"sizeInHeaderChanged", [](const fs::path& f, const fs::path&) { flipByte(f, 12); }},
        Damage{"grownByAByte", [](const fs::path& f, const fs::path&) { std::ofstream(f, std::ios::app) << 'x'; }},
        Damage{"text", [](const fs::path& f, const fs::path&) { std::ofstream(f) << "{\"not\": \"a picture\"}"; }},
        Damage{"anotherBuildsFile",
               [](const fs::path& f, const fs::path& root) {
                 // The same picture painted by another build, copied over this build's file.
                 PixelCache other(root, "ffff00");
                 other.store("panel", *PixelCacheTest::picture(8, 4, 2));
                 // The name, size and pixels all match what this build stored, so only something
                 // in the file's contents that identifies the build can make load refuse it.
                 fs::copy_file(other.folder() / "panel.px", f, fs::copy_options::overwrite_existing);
               }},
        Damage{"anotherSize",
               [](const fs::path& f, const fs::path& root) {
                 PixelCache same(root, "abc123");
                 // Both 4 x 8 and 8 x 4 hold 32 pixels, so the amount of pixel data is no clue,
                 // and load has to compare the width and height themselves.
                 same.store("panel", *PixelCacheTest::picture(4, 8, 2));
                 ASSERT_TRUE(fs::exists(f));
               }},
        Damage{"aFolder",
               [](const fs::path& f, const fs::path&) {
                 // The file must go first, as a folder cannot be created under a name that a file
                 // holds.
                 fs::remove(f);
                 fs::create_directories(f);
               }},
        Damage{"aFifo",
               [](const fs::path& f, const fs::path&) {
                 fs::remove(f);
                 // Opening a FIFO for reading normally blocks until a writer appears, so a load
                 // that simply opened the path would hang here instead of returning false.
                 ASSERT_EQ(mkfifo(f.c_str(), 0644), 0);
               }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PixelCacheTest, AFolderThatCannotBeMadeOnlyMeansPaintingAgain) {
  fs::create_directories(root);
  std::ofstream(root / "file") << "in the way";
  // The path runs through a regular file, so creating the folder fails even for root, whom
  // permission bits would not stop.
  PixelCache cache(root / "file" / "pictures", "abc123");
  auto painted = picture(3, 3, 3);
  cache.store("sky", *painted);  // silently kept nowhere
  auto into = blank(3, 3);
  EXPECT_FALSE(cache.load("sky", *into));
  EXPECT_TRUE(fs::is_regular_file(root / "file"));
}

TEST_F(PixelCacheTest, NoFolderOrNoBuildKeyTurnsItOff) {
  auto painted = picture(2, 2, 4);
  PixelCache noFolder({}, "abc"), noKey(root, "");
  for (PixelCache* cache : {&noFolder, &noKey}) {
    EXPECT_FALSE(cache->enabled());
    cache->store("sky", *painted);
    auto into = blank(2, 2);
    EXPECT_FALSE(cache->load("sky", *into));
  }
  // The fixture left the root absent, so this shows that the cache without a key did not even
  // create folders.
  EXPECT_FALSE(fs::exists(root));
}

TEST_F(PixelCacheTest, OnlyTheMostRecentOtherBuildsAreKept) {
  const auto now = fs::file_time_type::clock::now();
  for (int i = 0; i < 6; ++i) {
    fs::path d = root / ("build-old" + std::to_string(i));
    fs::create_directories(d);
    // Ages run from one day for build-old0 to six days for build-old5, so a smaller number means a
    // more recent build.
    fs::last_write_time(d, now - std::chrono::hours(24 * (i + 1)));
  }
  // Lacks the build- prefix, so the cleanup must leave it alone.
  fs::create_directories(root / "not-a-build");
  PixelCache cache(root, "current");
  cache.store("sky", *picture(2, 2, 5));
  EXPECT_TRUE(fs::exists(root / "build-current" / "sky.px"));
  // The newest kOtherBuildsKept folders stay and the rest go. With a limit of 2, for example, old0
  // and old1 would remain. The current build is not counted among them.
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(fs::exists(root / ("build-old" + std::to_string(i))), i < PixelCache::kOtherBuildsKept) << i;
  EXPECT_TRUE(fs::exists(root / "not-a-build"));
}

TEST_F(PixelCacheTest, ManyWritersOfOnePictureLeaveAGoodFile) {
  auto painted = picture(64, 64, 6);
  // Each process (here: cache object) writes under its own temporary name and renames.
  std::vector<std::unique_ptr<PixelCache>> writers;
  for (int i = 0; i < 8; ++i) writers.push_back(std::make_unique<PixelCache>(root, "abc123"));
  // The stores run one after another in a single process, so what is tested is repeated
  // replacement of the same file, not true concurrency.
  for (auto& w : writers) w->store("sky", *painted);
  auto into = blank(64, 64);
  ASSERT_TRUE(writers.front()->load("sky", *into));
  EXPECT_EQ(into->pixels, painted->pixels);
  for (const auto& e : fs::directory_iterator(root / "build-abc123"))
    EXPECT_EQ(e.path().extension(), ".px") << "a temporary file was left: " << e.path();
}

TEST(PixelCacheFolders, FollowTheCacheHomeOfTheUser) {
  EXPECT_EQ(PixelCache::defaultFolder("/x/cache", "/home/p"), fs::path("/x/cache/vantrelo/pictures"));
  EXPECT_EQ(PixelCache::defaultFolder(nullptr, "/home/p"), fs::path("/home/p/.cache/vantrelo/pictures"));
  // A relative XDG_CACHE_HOME is invalid and ignored, as the XDG rules say.
  EXPECT_EQ(PixelCache::defaultFolder("relative", "/home/p"), fs::path("/home/p/.cache/vantrelo/pictures"));
  // With neither variable set there is no place for a cache. The result is an empty path, which
  // turns a PixelCache off.
  EXPECT_EQ(PixelCache::defaultFolder(nullptr, nullptr), fs::path());
  const std::string key = PixelCache::buildKey();
  EXPECT_FALSE(key.empty()) << "this build has no GNU build id";
  // Lower-case hex digits only, so the key can be used as part of a folder name without escaping.
  EXPECT_EQ(key.find_first_not_of("0123456789abcdef"), std::string::npos) << key;
}

}  // namespace
}  // namespace engine
