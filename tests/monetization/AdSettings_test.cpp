// The ad settings file: one good file, each row one change with the JSON path and the problem;
// a file the game cannot use turns ads off with one warning and the game plays on.
#include "platform/ads/AdSettings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <ostream>

#include "AdsScene.h"
#include "core/Content.h"

namespace {

using nlohmann::json;

// Reads the shipped file anew on each call, so a row can change its copy without touching
// another's. A file that cannot be read makes the parser throw, which fails the test.
json good() {
  std::ifstream in(contentRoot() / ads::AdSettings::kFileName);
  return json::parse(in);
}

TEST(AdSettingsFile, TheShippedFileIsGoodAndKeepsThePlaceholders) {
  std::string error;
  auto s = ads::AdSettings::load(contentRoot() / ads::AdSettings::kFileName, error);
  // Stops the test on failure, because the lines below dereference the result.
  ASSERT_TRUE(s) << error;
  EXPECT_EQ(s->sdkKey.size(), 86u);
  EXPECT_TRUE(ads::AdSettings::isUnitId(s->interstitialUnit));
  // The placeholders are not 16 lowercase hexadecimal digits, yet the file loads with them. These
  // units therefore cannot be held to the rule that refuses the UpperHexUnit row for the banner.
  EXPECT_EQ(s->rewardedInterstitialUnit, "ENTER_REWARD_INTER_AD_UNIT_ID_HERE");
  EXPECT_EQ(s->mrecUnit, "ENTER_MREC_AD_UNIT_ID_HERE");
  EXPECT_EQ(s->environment, "sandbox");
  EXPECT_EQ(s->network.kind, "builtin");
}

struct BadCase {
  const char* label;
  // Edits the parsed good file in place; each row makes a single change, so a single problem is
  // expected.
  std::function<void(json&)> change;
  std::string message;  // after "ads.json: "
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.label; }

class AdSettingsErrors : public ::testing::TestWithParam<BadCase> {};

TEST_P(AdSettingsErrors, NameTheFieldAndTheProblem) {
  json j = good();
  GetParam().change(j);
  std::string error;
  // The changed JSON goes back to text so that it passes through the whole parser. The name given
  // here is only the label that opens the error.
  EXPECT_FALSE(ads::AdSettings::parse(j.dump(), "ads.json", error));
  EXPECT_EQ(error, "ads.json: " + GetParam().message);
}

// Rows break one rule at a time. KeyWithDash is 85 letters and a dash, so its length of 86 is
// right and only the character is refused; UpperHexUnit has 16 digits and fails on case alone.
// NotAnObject replaces the root, so its path is a bare `$`.
INSTANTIATE_TEST_SUITE_P(
    Rows, AdSettingsErrors,
    ::testing::Values(BadCase{"NoKey", [](json& j) { j.erase("sdkKey"); }, "$.sdkKey: is missing"},
                      BadCase{"ShortKey", [](json& j) { j["sdkKey"] = "abc"; },
                              "$.sdkKey: must be 86 letters, digits or underscores"},
                      BadCase{"KeyWithDash", [](json& j) { j["sdkKey"] = std::string(85, 'a') + "-"; },
                              "$.sdkKey: must be 86 letters, digits or underscores"},
                      BadCase{"UpperHexUnit", [](json& j) { j["units"]["banner"] = "ABCDEF0123456789"; },
                              "$.units.banner: must be 16 lowercase hexadecimal digits"},
                      BadCase{"NoRewardedUnit", [](json& j) { j["units"].erase("rewarded"); },
                              "$.units.rewarded: is missing"},
                      BadCase{"EmptyMRec", [](json& j) { j["units"]["mrec"] = ""; }, "$.units.mrec: must not be empty"},
                      BadCase{"Environment", [](json& j) { j["attribution"]["environment"] = "live"; },
                              "$.attribution.environment: must be \"sandbox\" or \"production\""},
                      BadCase{"TokenNumber", [](json& j) { j["attribution"]["appToken"] = 5; },
                              "$.attribution.appToken: must be a string"},
                      BadCase{"FailRate", [](json& j) { j["network"]["failRate"] = 1.5; },
                              "$.network.failRate: must be between 0 and 1"},
                      BadCase{"Kind", [](json& j) { j["network"]["kind"] = "remote"; },
                              "$.network.kind: must be \"builtin\" or \"none\""},
                      BadCase{"Codes", [](json& j) { j["network"]["errorCodes"] = json::array(); },
                              "$.network.errorCodes: must be a list of one or more error-code names"},
                      BadCase{"NotAnObject", [](json& j) { j = json::array(); }, "$: must be an object"}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(AdSettingsFile, BrokenJsonSaysWhere) {
  std::string error;
  EXPECT_FALSE(ads::AdSettings::parse("{\"sdkKey\":", "ads.json", error));
  // `rfind` at position 0 tests for a prefix; the position details after it are left open.
  EXPECT_EQ(error.rfind("ads.json: is not valid JSON", 0), 0u) << error;
}

// The parser gives up on a number no double holds with an error of another kind than a syntax
// error; it must still be the file's one error, not an exception out of the ad client's start.
TEST(AdSettingsFile, NumberBeyondADoubleIsOneError) {
  std::string text = good().dump();
  // `dump()` writes no space after the colon, and the pattern needs the shipped rate to be the
  // floating-point 0.0. If that value changes, the assertion below stops the test before `replace`
  // is given a position that does not exist.
  const std::string from = "\"failRate\":0.0";
  ASSERT_NE(text.find(from), std::string::npos);
  for (const char* number : {"1e999", "-1e999"}) {
    std::string bad = text;
    // The number is put in as text because a JSON value cannot carry it: the library writes an
    // infinite double as null.
    bad.replace(bad.find(from), from.size(), std::string("\"failRate\":") + number);
    std::string error;
    EXPECT_FALSE(ads::AdSettings::parse(bad, "ads.json", error));
    EXPECT_EQ(error, "ads.json: $: a number is too large") << number;
  }
}

TEST(AdSettingsFile, KeysAreMaskedForTheLog) {
  const std::string key(86, 'k');
  EXPECT_EQ(ads::masked(key).find(key), std::string::npos);
  // The first four characters stay readable in the log; the check above only rules out the whole
  // key.
  EXPECT_EQ(ads::masked(key).rfind("kkkk", 0), 0u);
}

struct MissingSettings : AdsScene {};

TEST_F(MissingSettings, TurnAdsOffWithOneWarningAndRequestsStillRecorded) {
  // Must come before `open()`, which brings up the manager that uses this path.
  AdsLovingManager::settingsFile = "/nonexistent/ads.json";
  open();
  // The manager exists even with ads off, so game code can go on calling it.
  ASSERT_TRUE(AdsLovingManager::Instance(ctx));
  int warnings = 0;
  for (auto& l : ctx.trace().linesOf("log"))
    if (l["level"] == "warning") {
      // The text is compared for every warning, so an unrelated warning fails the test as well.
      ++warnings;
      EXPECT_EQ(l["text"], "ads are off: /nonexistent/ads.json: cannot be read");
    }
  EXPECT_EQ(warnings, 1);
  ads().ShowInterstitial();
  ads().ShowBanner(ads::AdPosition::BottomCenter);
  // Gives anything delayed a second to reach the SDK before its call list is checked.
  frames(60);
  EXPECT_TRUE(sdk->calls.empty()) << "nothing reaches the SDK";
  // The request is traced before or apart from the SDK, so it appears although no SDK call
  // follows.
  EXPECT_EQ(count("ad", "call", "ShowInterstitial"), 1);
}

TEST_F(AdsScene, NoKeyOrTokenIsLoggedInFull) {
  open();
  frames(2);
  const auto& s = *ads().settings();
  for (auto& l : ctx.trace().linesOf("log")) {
    const std::string text = l["text"];
    // Only the full value is searched for, so a masked key with its first characters showing
    // passes.
    EXPECT_EQ(text.find(s.sdkKey), std::string::npos) << text;
    EXPECT_EQ(text.find(s.appToken), std::string::npos) << text;
  }
}

}  // namespace
