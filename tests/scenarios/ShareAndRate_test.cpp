// The menu's ways out of the game, run headless: sharing the store page (the clipboard and a
// toast on a desktop, the share sheet on Android), and the store link behind the rate-now
// button, the paid-edition link and RateUs, read from the device lines of the trace.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "core/ProcessState.h"
#include "platform/ShareAndRate.h"
#include "platform/device/Device.h"
#include "platform/engine/Button.h"
#include "platform/engine/Context.h"
#include "platform/engine/PrefStore.h"
#include "platform/engine/Text.h"
#include "scenes/MainMenuScene.h"

namespace {

// Both links carry the same package id. The link cases expect this one as the requested "url" on
// either platform, and only the "opened" field tells Android from desktop.
constexpr const char* kStoreLink = "market://details?id=com.vantrelo.game";
constexpr const char* kStorePage = "https://play.google.com/store/apps/details?id=com.vantrelo.game";

// Each test opens the menu, presses buttons by name and then reads back what the trace recorded,
// so nothing has to reach a real clipboard, share sheet or store.
struct Menu : ::testing::Test {
  engine::Context ctx;
  void SetUp() override {
    // Reset here and again in TearDown, so process-wide state neither leaks in from an earlier
    // test nor out to a later one.
    resetProcessState();
    ctx.trace().capture(true);
    ctx.log().setEcho(false);
    registerMainMenuScene(ctx);
  }
  void TearDown() override { resetProcessState(); }
  void open() {
    ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
    ctx.runFrame(1.0f / 60);
  }
  void press(const std::string& name) {
    ASSERT_TRUE(engine::Button::clickNamed(ctx, name)) << name;
    ctx.runFrame(1.0f / 60);
  }
  // Returns a copy taken at the time of the call; after further presses, call it again to see the
  // new lines.
  std::vector<nlohmann::ordered_json> device() { return ctx.trace().linesOf("device"); }
  device::Device& dev() { return ctx.service<device::Device>(); }
  // Index of the first trace line matching, -1 if none.
  long indexOf(const std::string& ev, const std::string& key, const std::string& value) {
    const auto& lines = ctx.trace().lines();
    // The lines are const, and nlohmann's const operator[] must not be given a missing key, hence
    // the contains() test before the value is read. "ev" is read without one, so every trace line
    // must have it.
    for (size_t i = 0; i < lines.size(); ++i)
      if (lines[i]["ev"] == ev && lines[i].contains(key) && lines[i][key] == value) return static_cast<long>(i);
    return -1;
  }
};

TEST_F(Menu, ShareOnADesktopCopiesTheStorePageAndSaysSo) {
  open();
  press("OnAndroidTextSharingClick");
  auto lines = device();
  // The exact count also shows that opening the menu writes no device line of its own.
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["call"], "clipboard");
  EXPECT_EQ(lines[0]["text"], kStorePage) << "the body, then the package id, with nothing between";
  EXPECT_EQ(lines[1]["call"], "toast");
  engine::GameObject* toast = ctx.find("toastText");
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->getComponent<engine::Text>()->text(), lines[1]["text"].get<std::string>());

  // The toast goes by itself, and a second share is a second copy.
  for (int i = 0; i < 60 * 3; ++i) ctx.runFrame(1.0f / 60);
  EXPECT_EQ(ctx.find("toast"), nullptr);
  press("OnAndroidTextSharingClick");
  // The trace is never cleared in between: two lines from the first share plus two from the second
  // make 4.
  EXPECT_EQ(device().size(), 4u);
}

TEST_F(Menu, ShareOnAndroidStartsTheShareSheetWithTheGamesNameAndPage) {
  dev().setPlatform(device::Device::Platform::Android);
  open();
  press("OnAndroidTextSharingClick");
  auto lines = device();
  ASSERT_EQ(lines.size(), 1u);
  // Inner lists made up of pairs that start with a string become JSON objects. ordered_json also
  // compares keys in order, so the fields must stay in the order the device writes them.
  const nlohmann::ordered_json expected = {
      {"call", "startActivity"},
      {"chooser", "Share Via"},
      {"intent",
       {{"class", "android.content.Intent"},
        {"action", "android.intent.action.SEND"},
        {"type", "text/plain"},
        {"extras", {{"android.intent.extra.SUBJECT", "Vantrelo"}, {"android.intent.extra.TEXT", kStorePage}}}}}};
  // Work on a copy without the fields that place the line in the run; what remains is compared
  // whole, so an extra or missing field fails too.
  nlohmann::ordered_json got = lines[0];
  got.erase("frame");
  got.erase("t");
  got.erase("ev");
  EXPECT_EQ(got, expected);
  EXPECT_EQ(ctx.find("toast"), nullptr) << "Android's sheet needs no toast";
}

TEST_F(Menu, TheShareTextFollowsTheInstalledId) {
  device::DeviceSettings s;
  s.packageId = "org.example.other";
  dev().configure(s);
  open();
  press("OnAndroidTextSharingClick");
  EXPECT_EQ(device().at(0)["text"], "https://play.google.com/store/apps/details?id=org.example.other");
}

struct LinkCase {
  const char* name;
  device::Device::Platform platform;
  std::vector<std::string> presses;  // buttons pressed in order; empty: RateUs from code
  const char* opened;
};
// gtest finds this by argument-dependent lookup, so it must stay in the namespace of LinkCase;
// failures then show the case's name.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

struct StoreLinks : Menu, ::testing::WithParamInterface<LinkCase> {};

TEST_P(StoreLinks, OpenTheGamesOwnStorePage) {
  const LinkCase& c = GetParam();
  dev().setPlatform(c.platform);
  open();
  if (c.presses.empty()) {
    // Called directly with no frame run afterwards, so the openURL line must be written within the
    // call itself.
    ctx.findObjectOfType<ShareAndRate>()->RateUs();
  } else {
    for (const std::string& b : c.presses) press(b);
  }
  auto lines = device();
  // Two presses still give one line: opening the panel must not touch the device.
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0]["call"], "openURL");
  EXPECT_EQ(lines[0]["url"], kStoreLink) << "the store's scheme, details, and the id as the only key";
  EXPECT_EQ(lines[0]["opened"], c.opened);
}

INSTANTIATE_TEST_SUITE_P(
    Buttons, StoreLinks,
    ::testing::Values(
        LinkCase{"rate_now_desktop", device::Device::Platform::Desktop, {"RatePanelOpen", "rateNow"}, kStorePage},
        LinkCase{"rate_now_android", device::Device::Platform::Android, {"RatePanelOpen", "rateNow"}, kStoreLink},
        LinkCase{"pro_link_desktop", device::Device::Platform::Desktop, {"showProPopupPanel", "ProLink"}, kStorePage},
        LinkCase{"pro_link_android", device::Device::Platform::Android, {"showProPopupPanel", "ProLink"}, kStoreLink},
        LinkCase{"rate_us", device::Device::Platform::Desktop, {}, kStorePage}));

TEST_F(Menu, RateNowRemembersTheRatingAndClosesThePopup) {
  open();
  press("RatePanelOpen");
  press("rateNow");
  EXPECT_EQ(ctx.prefs().getString("RATED"), "Y");
  // The popup leaves with its exit before it is off.
  for (int i = 0; i < 120; ++i) ctx.runFrame(1.0f / 60);
  EXPECT_EQ(ctx.find("rateUsPopup"), nullptr);
}

TEST_F(Menu, TheProLinkReportsBeforeItOpensAndLogsAfter) {
  open();
  press("showProPopupPanel");
  press("ProLink");
  long playstore = -1;
  const auto& lines = ctx.trace().lines();
  // indexOf matches a single key, and this needs both name and params. The loop does not stop at a
  // match, so the last such report is the one that must precede the link.
  for (size_t i = 0; i < lines.size(); ++i)
    if (lines[i]["ev"] == "analytics" && lines[i]["name"] == " PRO " &&
        lines[i]["params"] == nlohmann::ordered_json{{"PRO", "PLAYSTORE"}})
      playstore = static_cast<long>(i);
  long link = indexOf("device", "call", "openURL");
  long logged = indexOf("log", "text", "PRO LINK CODE HERE");
  // Only this index needs a check against -1: with playstore at 0 or more, a missing link or log
  // line, being -1, fails one of the two comparisons below.
  ASSERT_GE(playstore, 0);
  EXPECT_LT(playstore, link);
  EXPECT_LT(link, logged);
}

}  // namespace
