// The ad manager over the scripted SDK: start-up order, load retries with their back-off, show
// requests, banner handlers, the reward callback and the revenue records.
#include <algorithm>
#include <ostream>

#include "AdsScene.h"
#include "monetization/BannerController.h"
#include "monetization/ShowInterstitial.h"
#include "platform/ads/Attribution.h"

namespace {

using ads::Format;
using ads::ScriptedSdk;

// A show that ends with the ad being closed, the event after which the manager loads the next one.
ScriptedSdk::ShowPlan closedByThePlayer() {
  ScriptedSdk::ShowPlan p;
  p.close = true;
  return p;
}
// A show that ends in a display error carrying `code`, which the manager repeats in its log line.
ScriptedSdk::ShowPlan failsToDisplay(std::string code) {
  ScriptedSdk::ShowPlan p;
  p.displayError = std::move(code);
  return p;
}

TEST_F(AdsScene, StartsTheSdkAndAsksForAVideoBeforeItHasStarted) {
  // Holds the start half done, so the calls made before and after the SDK is ready can be checked
  // apart.
  sdk->holdInitialization = true;
  open();
  // Comparing the whole list fixes the order too: the key goes in before `initialize`, and the
  // rewarded load does not wait for the start to finish.
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"setSdkKey", "initialize", "load Rewarded"}));
  EXPECT_EQ(sdk->sdkKey, ads().settings()->sdkKey);
  EXPECT_FALSE(ctx.service<ads::Attribution>().started());

  // Cleared so that the next list holds only what completion sets off. The rewarded load comes
  // again there, which makes two for one start.
  sdk->calls.clear();
  sdk->completeInitialization();
  frames(1);
  EXPECT_EQ(sdk->calls, (std::vector<std::string>{"load Interstitial", "load Rewarded", "load RewardedInterstitial",
                                                  "setBannerBackgroundColor", "createMRec BottomCenter"}));
  EXPECT_TRUE(ctx.service<ads::Attribution>().started());
  EXPECT_EQ(ctx.service<ads::Attribution>().environment(), "sandbox");
}

TEST_F(AdsScene, ALaterCopyOfTheManagerLeavesAndTheFirstStays) {
  open();
  AdsLovingManager* first = &ads();
  ASSERT_TRUE(ctx.loadSceneNow("Other"));
  // Gives the new scene's copy time to appear and leave. The same pointer must still be the
  // instance afterwards, so the first manager has to outlive the scene it came from.
  frames(2);
  EXPECT_EQ(AdsLovingManager::Instance(ctx), first);
  EXPECT_EQ(calls("initialize"), 1) << "the SDK is started once a run";
}

TEST_F(AdsScene, FailedLoadsWaitTwoToTheFailuresUpToSixtyFourSecondsAndASuccessStartsOver) {
  // Seven failures, a success, then (after the ad is shown and closed) one more failure.
  sdk->planLoads(Format::Interstitial, 7, {false, "NO_FILL", 0});
  // Plans for a format are used up in order, one per load, so the order of these calls is the
  // story the test tells.
  sdk->planLoad(Format::Interstitial, {true});
  sdk->planLoad(Format::Interstitial, {false, "NETWORK_ERROR", 0});
  sdk->planShow(Format::Interstitial, closedByThePlayer());
  open();
  const std::string failed = "Interstitial failed to load with error code: ";
  // The seven waits add up to 2 + 4 + 8 + 16 + 32 + 64 + 64 = 190 seconds, so 240 seconds of
  // frames reach the success with room to spare.
  frames(60 * 240);
  ASSERT_EQ(logged(failed + "NO_FILL"), 7);
  ASSERT_EQ(logged("Interstitial loaded"), 1);
  // The planned close makes the manager load again, and that load is the eighth failure. Its retry
  // is due after 2 seconds, within the 3 run below.
  ads().ShowInterstitial();
  frames(60 * 3);

  std::vector<long long> fails;
  for (auto& l : ctx.trace().linesOf("log"))
    if (l["text"].get<std::string>().starts_with(failed)) fails.push_back(l["frame"]);
  std::vector<long long> loads = framesOf("ad", "call", "LoadInterstitial");
  ASSERT_EQ(fails.size(), 8u);
  std::vector<long long> waited;
  for (long long f : fails) {
    // Finds the first load strictly after the failure, so the load that failed in that same frame
    // is not taken for its retry. The search relies on the frames being in ascending order, as the
    // trace records them.
    auto next = std::upper_bound(loads.begin(), loads.end(), f);
    // Must hold before the iterator is read: a failure with no later load would give the end of
    // the list.
    ASSERT_NE(next, loads.end());
    waited.push_back(*next - f);
  }
  // Frames of 1/60 s: a retry comes on the frame its delay has passed.
  const std::vector<long long> seconds = {2, 4, 8, 16, 32, 64, 64, 2};
  // Failure 3 should wait 8 * 60 = 480 frames, give or take one. Without the limit failure 7 would
  // wait 128 seconds; the last entry is 2 again because the success cleared the count.
  for (size_t i = 0; i < seconds.size(); ++i)
    EXPECT_NEAR(waited[i], seconds[i] * 60, 1) << "retry after failure " << i + 1;
  EXPECT_EQ(logged(failed + "NETWORK_ERROR"), 1);
}

TEST_F(AdsScene, TwoRequestsWithOneAdLoadedShowOneAndLoadForTheSecond) {
  open();
  // Lets the start-up load finish, so that exactly one ad is waiting.
  frames(1);
  ASSERT_TRUE(sdk->ready(Format::Interstitial));
  // Start-up has already asked for loads, so the test compares with this count and not with zero.
  const int loadsBefore = static_cast<int>(framesOf("ad", "call", "LoadInterstitial").size());
  ads().ShowInterstitial();
  ads().ShowInterstitial();
  // The first request uses up the ad. The second finds none and turns into a load, not a show kept
  // for later.
  EXPECT_EQ(calls("show Interstitial"), 1);
  EXPECT_EQ(static_cast<int>(framesOf("ad", "call", "LoadInterstitial").size()), loadsBefore + 1);
  EXPECT_EQ(count("ad", "call", "ShowInterstitial"), 2);
}

TEST_F(AdsScene, ThreeBannersAndOneImpressionReportTheRevenueOnce) {
  open();
  // Each request creates and shows a banner again. If each one also added its own handlers, the
  // single payment below would be recorded three times.
  for (int i = 0; i < 3; ++i) ads().ShowBanner(ads::AdPosition::BottomCenter);
  EXPECT_EQ(calls("showBanner"), 3);
  EXPECT_EQ(calls("createBanner BottomCenter"), 3);
  sdk->payRevenue(Format::Banner, 0.5, "menu");
  frames(1);
  auto records = ctx.trace().linesOf("attribution");
  // Stops here on a wrong count, since the checks below read the first record.
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0]["source"], ads().settings()->revenueSource);
  EXPECT_EQ(records[0]["revenue"], 0.5);
  EXPECT_EQ(records[0]["currency"], "USD");
  EXPECT_EQ(records[0]["network"], "Scripted");
  EXPECT_EQ(records[0]["unit"], ads().settings()->bannerUnit);
  EXPECT_EQ(records[0]["placement"], "menu");
  EXPECT_EQ(logged("Banner ad revenue paid"), 1);
}

TEST_F(AdsScene, ARewardWithNoCallbackChangesNothingAndAStoredOneIsKeptAfterUse) {
  open();
  // No callback has been set at this point, so the manager has to check for one before calling it;
  // the event is still logged.
  sdk->grantReward();
  frames(1);
  EXPECT_EQ(logged("Rewarded ad received reward"), 1);

  int rewards = 0;
  AdsLovingManager::onVideoSuccessReward = [&] { ++rewards; };
  sdk->grantReward();
  frames(1);
  // No new callback is set between the two grants. Had the manager cleared it after the first, the
  // count would stay at 1.
  sdk->grantReward();
  frames(1);
  EXPECT_EQ(rewards, 2) << "the callback stays until the next requester replaces it";
}

TEST_F(AdsScene, AShowWithNothingLoadedStartsALoadAndShowsNothing) {
  // Two failures are planned because start-up asks for a rewarded ad twice, before and after the
  // SDK is ready. A rewarded interstitial is asked for once, so one is enough.
  sdk->planLoads(Format::Rewarded, 2, {false, "NO_FILL", 0});
  sdk->planLoad(Format::RewardedInterstitial, {false, "NO_FILL", 0});
  open();
  frames(1);
  ASSERT_FALSE(sdk->ready(Format::Rewarded));
  const int loads = calls("load Rewarded");
  ads().ShowRewardedAd();
  EXPECT_EQ(calls("show Rewarded"), 0);
  // No frame runs between the request and this check, so the extra load comes from the request and
  // not from a back-off retry.
  EXPECT_EQ(calls("load Rewarded"), loads + 1);
  ads().ShowRewardedInterstitialAd();
  EXPECT_EQ(calls("show RewardedInterstitial"), 0) << "nor does a rewarded interstitial";
}

TEST_F(AdsScene, TheMRecToggles) {
  open();
  // The first call shows the MRec and the second hides it, which leaves the flag false.
  ads().ToggleMRecVisibility();
  ads().ToggleMRecVisibility();
  EXPECT_EQ(calls("showMRec"), 1);
  EXPECT_EQ(calls("hideMRec"), 1);
  EXPECT_FALSE(ads().isMRecShowing);
}

// ---- every SDK event: its log line and what the manager does next ----

struct EventCase {
  const char* label;
  Format format;
  // Acts on the SDK directly, so the manager learns of it only through its event handlers.
  std::function<void(ScriptedSdk&)> event;
  std::string line;
  const char* reload;  // the load the manager starts at once, or null
};
void PrintTo(const EventCase& c, std::ostream* os) { *os << c.label; }

// `AdsScene` is already a GoogleTest fixture, so only the parameter interface is added;
// `TestWithParam` would bring in a second `Test` base.
class AdEvents : public AdsScene, public ::testing::WithParamInterface<EventCase> {};

TEST_P(AdEvents, LogTheirLineAndReloadWhereTheyMust) {
  const EventCase& c = GetParam();
  open();
  frames(1);
  // Matters only to the rows whose event calls `show`; the others never use the plan.
  sdk->planShow(c.format, failsToDisplay("AD_DISPLAY_FAILED"));
  const long long before = static_cast<long long>(ctx.trace().lines().size());
  const int loads = c.reload ? count("ad", "call", c.reload) : 0;
  // The sum must stay the same: these reloads are not load failures, so they must not lengthen a
  // later wait.
  const int retries = ads().interstitialRetryAttempt + ads().rewardedRetryAttempt;
  c.event(*sdk);
  frames(1);
  EXPECT_EQ(logged(c.line), 1) << "log lines after " << before;
  if (c.reload) {
    // Only one frame has passed, while the shortest back-off is 2 seconds, or 120 frames, so a
    // load seen here was started at once.
    EXPECT_EQ(count("ad", "call", c.reload), loads + 1) << "reloaded at once";
  }
  EXPECT_EQ(ads().interstitialRetryAttempt + ads().rewardedRetryAttempt, retries) << "no back-off step";
}

// The display-failed rows call `show` and get their code from the plan made in the test. Rows with
// a null reload check just the log line and the retry counters.
INSTANTIATE_TEST_SUITE_P(
    Events, AdEvents,
    ::testing::Values(
        EventCase{"InterstitialDisplayFailed", Format::Interstitial,
                  [](ScriptedSdk& s) { s.show(Format::Interstitial, "x"); },
                  "Interstitial failed to display with error code: AD_DISPLAY_FAILED", "LoadInterstitial"},
        EventCase{"InterstitialDismissed", Format::Interstitial, [](ScriptedSdk& s) { s.close(Format::Interstitial); },
                  "Interstitial dismissed", "LoadInterstitial"},
        EventCase{"RewardedDisplayFailed", Format::Rewarded, [](ScriptedSdk& s) { s.show(Format::Rewarded, "x"); },
                  "Rewarded ad failed to display with error code: AD_DISPLAY_FAILED", "LoadRewardedAd"},
        EventCase{"RewardedDismissed", Format::Rewarded, [](ScriptedSdk& s) { s.close(Format::Rewarded); },
                  "Rewarded ad dismissed", "LoadRewardedAd"},
        EventCase{"RewardedClicked", Format::Rewarded, [](ScriptedSdk& s) { s.click(Format::Rewarded); },
                  "Rewarded ad clicked", nullptr},
        EventCase{"RewardedRevenue", Format::Rewarded, [](ScriptedSdk& s) { s.payRevenue(Format::Rewarded, 0.02); },
                  "Rewarded ad revenue paid", nullptr},
        EventCase{"RewardedInterstitialDismissed", Format::RewardedInterstitial,
                  [](ScriptedSdk& s) { s.close(Format::RewardedInterstitial); }, "Rewarded interstitial ad dismissed",
                  "LoadRewardedInterstitialAd"},
        EventCase{"RewardedInterstitialReward", Format::RewardedInterstitial,
                  [](ScriptedSdk& s) { s.grantReward(Format::RewardedInterstitial); },
                  "Rewarded interstitial ad received reward", nullptr},
        EventCase{"RewardedInterstitialClicked", Format::RewardedInterstitial,
                  [](ScriptedSdk& s) { s.click(Format::RewardedInterstitial); }, "Rewarded interstitial ad clicked",
                  nullptr},
        EventCase{"BannerClicked", Format::Banner, [](ScriptedSdk& s) { s.click(Format::Banner); }, "Banner ad clicked",
                  nullptr},
        EventCase{"MRecRevenue", Format::MRec, [](ScriptedSdk& s) { s.payRevenue(Format::MRec, 0.01); },
                  "MRec ad revenue paid", nullptr}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(AdsScene, BannerAndMRecLoadFailuresAreOnlyLogged) {
  sdk->planLoad(Format::MRec, {false, "NO_FILL", 0});
  open();
  sdk->load(Format::MRec, "m");
  // 70 seconds is longer than the longest back-off of 64, so a retry on that scheme would have
  // shown up by now.
  frames(60 * 70);
  EXPECT_EQ(logged("MRec ad failed to load with error code: NO_FILL"), 1);
  EXPECT_EQ(calls("load MRec"), 1) << "no retry";
}

}  // namespace

namespace {

// ---- the scene components that ask for ads by being switched on ----

TEST_F(AdsScene, ABannerControllerShowsTheBannerWhileItsObjectIsActive) {
  open();
  engine::GameObject* screen = ctx.createObject("shopScreen");
  screen->addComponent<BannerController>();
  frames(1);
  // Switching the object off hides the banner and switching it on asks again, both without waiting
  // for a frame: two shows and one hide in all.
  screen->setActive(false);
  screen->setActive(true);
  EXPECT_EQ(framesOf("ad", "call", "ShowBanner").size(), 2u);
  EXPECT_EQ(framesOf("ad", "call", "HideBanner").size(), 1u);
  // Hiding destroys the banner instead of keeping it, so the next show has to create a new one.
  EXPECT_EQ(calls("destroyBanner"), 1);
}

TEST_F(AdsScene, AShowInterstitialComponentAsksEachTimeItsObjectComesUp) {
  open();
  frames(1);
  engine::GameObject* go = ctx.createObject("levelEnd");
  go->addComponent<ShowInterstitial>();
  // The object is switched off and on with no frame between, so no new ad is ready when the second
  // request comes.
  go->setActive(false);
  go->setActive(true);
  EXPECT_EQ(count("ad", "call", "ShowInterstitial"), 2);
  EXPECT_EQ(calls("show Interstitial"), 1) << "the second finds none loaded";
}

TEST_F(AdsScene, RequestsWithoutAManagerAreSkipped) {
  // `open()` is left out on purpose here, so no manager exists and both components have to check
  // for one. Not even a request is traced, unlike a run whose manager is there with ads off.
  engine::GameObject* go = ctx.createObject("levelEnd");
  go->addComponent<ShowInterstitial>();
  go->addComponent<BannerController>();
  frames(1);
  EXPECT_TRUE(ctx.trace().linesOf("ad").empty());
}

}  // namespace
