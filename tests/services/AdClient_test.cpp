// The ad client shows nothing yet, but every request the game makes leaves its trace line.
#include "platform/ads/AdClient.h"

#include <functional>
#include <ostream>

#include "ServicesTestSupport.h"

namespace {

using ads::AdClient;
using nlohmann::json;

// Makes each listed AdClient request and compares the single "ad" trace line it leaves with the
// expected JSON. A case pairs a call with its keys, and a separate test checks that a rewarded
// request never runs its callback.
struct AdCase {
  const char* label;
  std::function<void(AdClient&)> call;
  json expected;  // the line's keys besides frame, t and ev
};
// GoogleTest finds this by argument type and prints the label in place of the struct's raw bytes.
void PrintTo(const AdCase& c, std::ostream* os) { *os << c.label; }

class AdClientTest : public ServicesTest, public ::testing::WithParamInterface<AdCase> {};

TEST_P(AdClientTest, EachCallLeavesItsTraceLine) {
  const AdCase& c = GetParam();
  c.call(ctx.service<AdClient>());
  auto lines = ctx.trace().linesOf("ad");
  ASSERT_EQ(lines.size(), 1u);
  json rest = lines[0];
  // These keys are dropped and the rest is compared whole, so an unexpected key fails too: a call
  // without a unit must leave no "unit" key.
  rest.erase("frame");
  rest.erase("t");
  rest.erase("ev");
  EXPECT_EQ(rest, c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Calls, AdClientTest,
    ::testing::Values(
        AdCase{"ShowInterstitial", [](AdClient& a) { a.ShowInterstitial(); }, {{"call", "ShowInterstitial"}}},
        AdCase{"LoadInterstitial", [](AdClient& a) { a.LoadInterstitial(); }, {{"call", "LoadInterstitial"}}},
        AdCase{"ShowBanner", [](AdClient& a) { a.ShowBanner(AdClient::BottomCenter); },
               {{"call", "ShowBanner"}, {"position", "BottomCenter"}}},
        AdCase{"HideBanner", [](AdClient& a) { a.HideBanner(); }, {{"call", "HideBanner"}}},
        AdCase{"ShowRewardedAd", [](AdClient& a) { a.ShowRewardedAd([] {}); }, {{"call", "ShowRewardedAd"}}},
        AdCase{"WithUnit", [](AdClient& a) { a.ShowInterstitial("inter"); },
               {{"call", "ShowInterstitial"}, {"unit", "inter"}}}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(ServicesTest, RewardedAdNeverGrantsARewardWithoutAVideo) {
  bool rewarded = false;
  ctx.service<AdClient>().ShowRewardedAd([&] { rewarded = true; });
  // 120 frames leave room for a delayed callback, not just an immediate one.
  frames(120);
  EXPECT_FALSE(rewarded);
}

}  // namespace
