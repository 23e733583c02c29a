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
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

struct BadFiles : ::testing::TestWithParam<FileCase> {
  fs::path file = fs::temp_directory_path() / ("vantrelo-settings-" + std::to_string(::getpid()) + ".json");
  void TearDown() override { fs::remove(file); }
};

TEST_P(BadFiles, AreRefusedNamingTheFieldAndTheProblem) {
  const FileCase& c = GetParam();
  std::ofstream(file) << c.text;
  try {
    if (c.shop)
      BottleSelect::loadBottlePrice(file, 3);
    else
      device::DeviceSettings::load(file);
    FAIL() << "accepted";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(std::string(e.what()), file.string() + ": " + c.message);
  }
}

const std::string kDevice =
    R"({"formatVersion":1,"packageId":"com.vantrelo.game","displayName":"Vantrelo",)"
    R"("body":"https://s.example/app?id="})";

std::string device(const std::string& from, const std::string& to) {
  std::string s = kDevice;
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
                 "/packageId: required field is missing"}));

TEST(ShippedFiles, LoadAndMakeTheFirstSkinAffordableEarly) {
  const fs::path content = fs::path(VANTRELO_SOURCE_DIR) / "content";
  std::vector<int> prices = BottleSelect::loadBottlePrice(content / BottleSelect::kPriceFile, 8);
  EXPECT_EQ(prices[0], 0);
  EXPECT_LE(prices[1], 100) << "a new player's coins buy the first other skin";
  for (size_t i = 2; i < prices.size(); ++i) EXPECT_GT(prices[i], prices[i - 1]) << "dearer down the list";

  device::DeviceSettings s = device::DeviceSettings::load(content / device::DeviceSettings::fileName);
  EXPECT_EQ(s.packageId, "com.vantrelo.game");
  EXPECT_EQ(s.displayName, "Vantrelo");
  EXPECT_EQ(s.body, "https://play.google.com/store/apps/details?id=");
}

}  // namespace
