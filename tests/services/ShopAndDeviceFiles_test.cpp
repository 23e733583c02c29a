// The two small settings files of the shop and the device: the shipped files load, and each bad
// file is refused with the file, the JSON path and the problem. One good file per kind; each row
// changes one thing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <ostream>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "monetization/BottleSelect.h"
#include "platform/device/DeviceSettings.h"

namespace {

namespace fs = std::filesystem;

struct FileCase {
  const char* name;
  bool shop;  // the price list; otherwise the device settings
  std::string text;
  std::string message;  // expected after "<file>: "
};
// Google Test finds this by argument-dependent lookup and prints the row's name in failures
// instead of the struct's raw bytes.
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

struct BadFiles : ::testing::TestWithParam<FileCase> {
  // Rows in one process share this path, which works because they run one after another and
  // TearDown removes the file; the process id separates parallel runs.
  fs::path file = fs::temp_directory_path() / ("vantrelo-settings-" + std::to_string(::getpid()) + ".json");
  void TearDown() override { fs::remove(file); }
};

TEST_P(BadFiles, AreRefusedNamingTheFieldAndTheProblem) {
  const FileCase& c = GetParam();
  // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
  // file closed before a loader opens it.
  std::ofstream(file) << c.text;
  try {
    if (c.shop)
      BottleSelect::loadBottlePrice(file, 3);
    else
      device::DeviceSettings::load(file);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    // The whole message is compared, so a change of wording fails too. An exception that is not a
    // runtime_error passes this handler by and Google Test reports it as a failure.
    EXPECT_EQ(std::string(e.what()), file.string() + ": " + c.message);
  }
}

const std::string kDevice =
    R"({"formatVersion":1,"packageId":"com.vantrelo.game","displayName":"Vantrelo",)"
    R"("body":"https://s.example/app?id="})";

std::string device(const std::string& from, const std::string& to) {
  std::string s = kDevice;
  // `from` must occur in kDevice: otherwise find gives npos and replace throws out_of_range. Only
  // the first match changes. An empty `to` deletes it, as the missing-id row does with the whole
  // packageId pair and its comma.
  s.replace(s.find(from), from.size(), to);
  return s;
}

INSTANTIATE_TEST_SUITE_P(
    Rows, BadFiles,
    ::testing::Values(
        FileCase{"shop_wrong_count", true, R"({"formatVersion":1,"BottlePrice":[0,10]})",
                 "/BottlePrice: expected 3 prices (one per bottle skin), got 2"},
        FileCase{"shop_negative", true, R"({"formatVersion":1,"BottlePrice":[0,-5,10]})",
                 "/BottlePrice/1: expected a whole number from 0 to 1000000, got -5"},
        FileCase{"shop_fraction", true, R"({"formatVersion":1,"BottlePrice":[0,5,10.5]})",
                 "/BottlePrice/2: expected a whole number from 0 to 1000000, got 10.5"},
        FileCase{"shop_text_price", true, R"({"formatVersion":1,"BottlePrice":[0,"5",10]})",
                 "/BottlePrice/1: expected a whole number of coins, got \"5\""},
        FileCase{"shop_unknown_field", true, R"({"formatVersion":1,"BottlePrice":[0,5,10],"Prices":[]})",
                 "/Prices: unknown field"},
        FileCase{"shop_missing_list", true, R"({"formatVersion":1})", "/BottlePrice: required field is missing"},
        FileCase{"shop_version", true, R"({"formatVersion":2,"BottlePrice":[0,5,10]})",
                 "/formatVersion: expected 1 (the only version so far), got 2"},
        FileCase{"device_id_with_a_query", false, device("com.vantrelo.game", "com.vantrelo.game&x=1"),
                 "/packageId: expected a package id like com.example.game, got \"com.vantrelo.game&x=1\""},
        FileCase{"device_id_one_word", false, device("com.vantrelo.game", "vantrelo"),
                 "/packageId: expected a package id like com.example.game, got \"vantrelo\""},
        FileCase{"device_empty_name", false, device("\"Vantrelo\"", "\"\""), "/displayName: must not be empty"},
        FileCase{"device_body_not_https", false, device("https://s.example/app?id=", "http://s.example/app?id="),
                 "/body: expected an https:// address, got \"http://s.example/app?id=\""},
        FileCase{"device_body_without_key", false, device("https://s.example/app?id=", "https://s.example/app"),
                 "/body: expected the address to end with its id key and '=' (…?id=), got \"https://s.example/app\""},
        FileCase{"device_missing_id", false, device(R"("packageId":"com.vantrelo.game",)", ""),
                 "/packageId: required field is missing"},
        // The parser's own way of giving up on a number no double holds is still the file's error.
        FileCase{"shop_number_beyond_a_double", true, R"({"formatVersion":1,"BottlePrice":[0,1e999,10]})",
                 "/: a number is too large"},
        FileCase{"device_number_beyond_a_double", false, device("\"formatVersion\":1", "\"formatVersion\":-1e400"),
                 "/: a number is too large"},
        // A name holding a line break or a terminal escape stays on the error's one line.
        FileCase{"shop_field_with_a_line_break", true, R"({"formatVersion":1,"BottlePrice":[0,5,10],"a\nb":1})",
                 "/a?b: unknown field"},
        FileCase{"device_field_with_an_escape", false, device("\"body\"", R"("\u001b[2J":0,"body")"),
                 "/?[2J: unknown field"}));

// However long the name or value a file echoes, its error stays one readable line.
TEST(SettingsFileErrors, AreCutToAReadableLength) {
  const fs::path file = fs::temp_directory_path() / ("vantrelo-settings-long-" + std::to_string(::getpid()) + ".json");
  const std::string longName(12000, 'k');
  // Each letter takes two bytes in UTF-8, giving 6000 bytes, so a cut at a fixed byte count could
  // split one.
  const std::string cyrillic = [] {
    std::string s;
    for (int i = 0; i < 3000; ++i) s += "ж";
    return s;
  }();
  // The first two texts have an overlong field name, the third an overlong value where the price
  // list belongs.
  for (const std::string& text :
       {R"({"formatVersion":1,"BottlePrice":[0,5,10],")" + longName + R"(":1})",
        R"({"formatVersion":1,"BottlePrice":[0,5,10],")" + cyrillic + R"(":1})",
        R"({"formatVersion":1,"BottlePrice":")" + longName + R"("})"}) {
    std::ofstream(file) << text;
    try {
      BottleSelect::loadBottlePrice(file, 3);
      // Unlike FAIL, this does not return, so the remaining texts are still tried and the file is
      // still removed.
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      const std::string what = e.what();
      // Searching backwards from position 0 can match only at the start, so this is a prefix test.
      EXPECT_EQ(what.rfind(file.string() + ": /", 0), 0u) << what;
      // The limit is 300 bytes plus the three dots, and the file's own path counts towards it.
      EXPECT_LE(what.size(), 303u);
      EXPECT_EQ(what.substr(what.size() - 3), "...");
      // Cut between characters, never inside one: the line is still UTF-8.
      const unsigned char last = static_cast<unsigned char>(what[what.size() - 4]);
      // The byte before the dots must be ASCII or a UTF-8 continuation byte (10xxxxxx). The
      // Cyrillic letter is D0 B6, so a cut after D0 would leave a lead byte and fail.
      EXPECT_TRUE(last < 0x80 || (last & 0xC0) == 0x80) << what;
      if (text.find("ж") != std::string::npos) {
        // The last five bytes are one whole two-byte letter and the three dots.
        EXPECT_EQ(what.substr(what.size() - 5, 2), "ж");
      }
    }
  }
  fs::remove(file);
}

TEST(ShippedFiles, LoadAndMakeTheFirstSkinAffordableEarly) {
  const fs::path content = fs::path(VANTRELO_SOURCE_DIR) / "content";
  // The shipped list must hold exactly 8 prices, one per skin; the loader refuses another count,
  // so adding a skin means changing this number as well.
  std::vector<int> prices = BottleSelect::loadBottlePrice(content / BottleSelect::kPriceFile, 8);
  EXPECT_EQ(prices[0], 0);
  EXPECT_LE(prices[1], 100) << "a new player's coins buy the first other skin";
  // Starts at 2 because the first two prices have checks of their own. The comparison is strict,
  // so two equal neighbours fail.
  for (size_t i = 2; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]) << "dearer down the list";

  device::DeviceSettings s = device::DeviceSettings::load(content / device::DeviceSettings::fileName);
  EXPECT_EQ(s.packageId, "com.vantrelo.game");
  EXPECT_EQ(s.displayName, "Vantrelo");
  EXPECT_EQ(s.body, "https://play.google.com/store/apps/details?id=");
}

}  // namespace
