// What the game paints once it reads back from the user's cache folder next time; whatever is
// in that folder, the screen looks the same.
#include <gtest/gtest.h>

#include <fstream>

#include "RunGame.h"

namespace {

// Takes screenshots of the same early moment of level 1 in separate runs of the game and compares
// the PNG files byte for byte. The runs differ in the state of the picture cache, which the
// environment places inside the test's own folder: empty, filled, damaged or impossible to create.
// The first run paints everything, so its picture and error output are the reference for the later
// ones.
struct PictureCache : RunFolder {
  Result shot(const std::string& png, const std::string& cacheHome) {
    return runGame(
        {"--headless", "--scene", "LEVEL1", "--frames", "30", "--screenshot", p(png.c_str()), "--data-dir", p("data")},
        {{"XDG_CACHE_HOME", cacheHome}});
  }
  std::vector<fs::path> cachedFiles() {
    std::vector<fs::path> out;
    std::error_code ec;
    // With the error code, a missing cache folder gives an empty list instead of an exception, and
    // the caller's own check reports it.
    for (const auto& e : fs::recursive_directory_iterator(dir / "cache", ec))
      if (e.is_regular_file()) out.push_back(e.path());
    return out;
  }
};

TEST_F(PictureCache, AScreenshotIsTheSameFromPaintedFromReadAndFromDamagedPictures) {
  Result first = shot("painted.png", p("cache"));
  ASSERT_EQ(first.code, 0) << first.err;
  std::vector<fs::path> files = cachedFiles();
  ASSERT_FALSE(files.empty()) << "nothing was kept in the cache folder";
  for (const fs::path& f : files) EXPECT_EQ(f.extension(), ".px") << f;

  Result second = shot("read.png", p("cache"));
  ASSERT_EQ(second.code, 0) << second.err;
  EXPECT_EQ(slurp(dir / "painted.png"), slurp(dir / "read.png"));

  // Every file damaged a different way: each is painted again and written anew.
  std::vector<uintmax_t> sizes;
  for (const fs::path& f : files) sizes.push_back(fs::file_size(f));
  // The kind of damage goes by index: with five files, 0 and 3 are halved, 1 and 4 replaced, and 2
  // gets a new last byte.
  for (size_t i = 0; i < files.size(); ++i) {
    if (i % 3 == 0) fs::resize_file(files[i], fs::file_size(files[i]) / 2);
    if (i % 3 == 1) std::ofstream(files[i], std::ios::binary) << "garbage";
    if (i % 3 == 2) {
      // Opening for both reading and writing keeps the contents; an output stream alone would
      // empty the file.
      std::fstream io(files[i], std::ios::in | std::ios::out | std::ios::binary);
      io.seekp(-1, std::ios::end);
      io.put('\x7f');
    }
  }
  Result third = shot("damaged.png", p("cache"));
  ASSERT_EQ(third.code, 0) << third.err;
  EXPECT_EQ(slurp(dir / "painted.png"), slurp(dir / "damaged.png"));
  EXPECT_EQ(third.err, first.err) << "a damaged cache is not the player's concern";
  // Matching sizes show that the halved and replaced files were written again in full.
  for (size_t i = 0; i < files.size(); ++i) EXPECT_EQ(fs::file_size(files[i]), sizes[i]) << files[i];
}

TEST_F(PictureCache, ACacheFolderThatCannotBeWrittenChangesNothing) {
  Result painted = shot("painted.png", p("cache"));
  ASSERT_EQ(painted.code, 0) << painted.err;
  // A plain file in the folder's place blocks the cache even for root, which permission bits would
  // not.
  std::ofstream(dir / "not-a-folder") << "in the way";
  Result blocked = shot("blocked.png", p("not-a-folder"));
  ASSERT_EQ(blocked.code, 0) << blocked.err;
  EXPECT_EQ(slurp(dir / "painted.png"), slurp(dir / "blocked.png"));
  EXPECT_EQ(blocked.err, painted.err);
}

}  // namespace
