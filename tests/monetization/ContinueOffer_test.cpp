// The continue offer in a real level scene over the scripted SDK: made at the first loss,
// revived by a reward with 15 seconds, gone for the rest of the scene, back after a replay,
// withdrawn by its ring, declined, and safe against a reward that comes too late.
#include <algorithm>
#include <memory>
#include <ostream>

#include "monetization/LevelFailWatchVideo.h"
#include "platform/ads/Mediation.h"
#include "platform/ads/ScriptedSdk.h"
#include "presentation/RadialProgress.h"
#include "scenarios/LevelScenario.h"
#include "scenes/OfferTemplates.h"

namespace {

using ads::Format;

constexpr const char* kWatch = "WatchVideoPanel/TaskOnClick";

struct ContinueOffer : LevelScenario {
  ads::ScriptedSdk* sdk = nullptr;

  void SetUp() override {
    LevelScenario::SetUp();
    // install() takes ownership, so sdk is a borrowed pointer into the mediation service. The swap
    // comes before open(), so the level's first ad loads already go to the scripted SDK.
    sdk = static_cast<ads::ScriptedSdk*>(&ctx.service<ads::Mediation>().install(std::make_unique<ads::ScriptedSdk>()));
    ctx.registerScene("Elsewhere", [](engine::Context& c) { c.createObject("nothing"); });
  }
  void open() {
    load(smallLevel(3));
    frames(2);  // the manager has started and the first ads have loaded
  }
  // The level clock runs out: the lost panel opens.
  void loseByClock() {
    GameManager::TimerNum = 0.05f;
    frames(10);
  }
  bool on(const char* name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    return go && go->activeInHierarchy();
  }
  int calls(const std::string& call) const {
    int n = 0;
    for (const auto& c : sdk->calls) n += c == call;
    return n;
  }
  // Presses the offer's button without checking that a video opened, so the no-fill case can use
  // it too. Granting the reward or closing the video is left to the test.
  void watch() {
    ASSERT_TRUE(engine::Button::clickNamed(ctx, kWatch));
    frames(1);
  }
};

TEST_F(ContinueOffer, TheFirstLossShowsTheOfferOverTheLostPanelAndTakesTheBannerAway) {
  open();
  EXPECT_FALSE(ctx.findIncludingInactive("WatchVideoPanel")) << "made only when the level is lost";
  const long long lostAt = ctx.time().frameCount;
  loseByClock();
  ASSERT_TRUE(on("gameFailed"));
  EXPECT_TRUE(on("WatchVideoPanel"));
  EXPECT_TRUE(on("rewardText"));
  // The comparison also fails on -1, firstFrame's answer when no line matches.
  EXPECT_EQ(firstFrame("text", "obj", "rewardText", lostAt) >= lostAt, true);
  EXPECT_NE(firstFrame("ad", "call", "HideBanner", lostAt), -1);
  EXPECT_EQ(LevelFailWatchVideo::instance->gameObject().name(), "gameFailed");
}

TEST_F(ContinueOffer, ARewardOnAClockLossClosesThePanelAndGivesFifteenSeconds) {
  open();
  loseByClock();
  watch();
  EXPECT_EQ(calls("show Rewarded"), 1);
  sdk->grantReward();
  const long long rewardAt = ctx.time().frameCount;
  frames(1);
  EXPECT_FALSE(on("WatchVideoPanel"));
  EXPECT_TRUE(on("pauseBtn"));
  EXPECT_TRUE(on("replayBtn"));
  EXPECT_EQ(GameManager::gameState, GameState::Playing);
  // One frame has run since the reward: 15 - 1/60 is about 14.98.
  EXPECT_GT(GameManager::TimerNum, 14.9f);
  EXPECT_LE(GameManager::TimerNum, 15.0f);
  EXPECT_NE(firstFrame("ad", "call", "ShowBanner", rewardAt), -1) << "the banner comes back";
  frames(90);
  // 91 frames after the reward is about 1.52 seconds, which leaves 13.48 on the clock.
  EXPECT_EQ(gm().TimeText->text(), "00 : 13") << "and the clock runs down again";
  // The lost panel and its backdrop leave with their exit; by now they are off.
  EXPECT_FALSE(on("gameFailed"));
  EXPECT_FALSE(on("blackBg"));
}

TEST_F(ContinueOffer, ASecondLossInTheSceneShowsTheLostPanelWithoutTheOffer) {
  open();
  loseByClock();
  watch();
  sdk->grantReward();
  frames(90);  // the lost panel leaves with its exit
  ASSERT_FALSE(on("gameFailed"));
  loseByClock();
  EXPECT_TRUE(on("gameFailed"));
  EXPECT_FALSE(on("WatchVideoPanel"));
  int offers = 0;
  // Walks the object list rather than asking for one by name, so a second hidden panel would be
  // counted too; objects already marked for destruction are left out.
  for (const auto& go : ctx.objects()) offers += go->name() == "WatchVideoPanel" && !go->destroyRequested();
  EXPECT_EQ(offers, 1) << "made once in the scene";
}

TEST_F(ContinueOffer, AReplayBringsTheOfferBack) {
  open();
  loseByClock();
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "gameFailed/Load"));
  // The replay loads its scene over some frames, so the loop waits for the second LEVEL3 line and
  // gives up after 300; the ASSERT then tells a timeout from success.
  for (int i = 0; i < 300 && count("scene", "name", "LEVEL3") < 2; ++i) frames(1);
  ASSERT_EQ(count("scene", "name", "LEVEL3"), 2);
  frames(2);
  EXPECT_FALSE(on("WatchVideoPanel"));
  loseByClock();
  EXPECT_TRUE(on("WatchVideoPanel"));
}

TEST_F(ContinueOffer, ARewardAfterTheLevelSceneEndedChangesNothing) {
  open();
  loseByClock();
  watch();
  // The scene goes while the video is still open, so the reward arrives with the lost panel and
  // the offer already gone.
  ASSERT_TRUE(ctx.loadSceneNow("Elsewhere"));
  frames(1);
  const float clock = GameManager::TimerNum;
  const size_t activeLines = ctx.trace().linesOf("active").size();
  sdk->grantReward();
  frames(2);
  EXPECT_EQ(GameManager::TimerNum, clock);
  EXPECT_EQ(ctx.trace().linesOf("active").size(), activeLines);
  EXPECT_EQ(count("log", "text", "Rewarded ad received reward"), 1) << "the reward did arrive";
}

TEST_F(ContinueOffer, WithNoVideoReadyThePressOnlyLoadsAndTheOfferStays) {
  // Planned before open(), because the first rewarded load is asked for there.
  sdk->planLoads(Format::Rewarded, 3, {false, "NO_FILL", 0});
  open();
  loseByClock();
  // Counted after the loss, so the difference below is the one load made by the press.
  const int loads = count("ad", "call", "LoadRewardedAd");
  watch();
  EXPECT_EQ(calls("show Rewarded"), 0);
  EXPECT_EQ(count("ad", "call", "LoadRewardedAd"), loads + 1);
  EXPECT_TRUE(on("WatchVideoPanel"));
  EXPECT_TRUE(on("gameFailed"));
}

TEST_F(ContinueOffer, AVideoClosedBeforeItsEndGivesNothingAndTheOfferStays) {
  open();
  loseByClock();
  watch();
  sdk->close(Format::Rewarded);
  frames(2);
  EXPECT_TRUE(on("gameFailed"));
  EXPECT_TRUE(on("WatchVideoPanel"));
  EXPECT_LT(GameManager::TimerNum, 0);
}

TEST_F(ContinueOffer, TheRingWithdrawsTheOfferWhenFullAndTheLostPanelStays) {
  open();
  loseByClock();
  const long long lostAt = ctx.time().frameCount;
  // Up to ten frames of the offer's time went by in loseByClock(), so the ring is still at least
  // 20 frames short here; the next 60 take it at least 30 past full.
  frames(static_cast<int>(OfferTemplates::kOfferSeconds * 60) - 30);
  EXPECT_TRUE(on("WatchVideoPanel")) << "not before the ring is full";
  frames(60);
  EXPECT_FALSE(on("WatchVideoPanel"));
  EXPECT_FALSE(on("rewardText"));
  EXPECT_TRUE(on("gameFailed"));
  EXPECT_NE(firstFrame("ad", "call", "ShowBanner", lostAt), -1);
  loseByClock();
  EXPECT_FALSE(on("WatchVideoPanel")) << "and it does not come back in this scene";
}

// The ring withdraws the offer only once its value has passed 100.
struct RingCase {
  const char* label;
  // The ring counts from 0 to 100, and speed is in those units per second.
  float start, speed;
  int frames;
  bool withdrawn;
};
void PrintTo(const RingCase& c, std::ostream* os) { *os << c.label; }

class OfferRing : public ContinueOffer, public ::testing::WithParamInterface<RingCase> {};

TEST_P(OfferRing, WithdrawsTheOfferOnlyPastFull) {
  const RingCase& c = GetParam();
  open();
  loseByClock();
  auto* ring = ctx.findIncludingInactive("WatchVideoPanel")->getComponent<RadialProgress>();
  ASSERT_TRUE(ring);
  ring->currentValue = c.start;
  ring->speed = c.speed;
  frames(c.frames);
  EXPECT_EQ(!on("WatchVideoPanel"), c.withdrawn);
  EXPECT_TRUE(on("gameFailed"));
  // In the first row, 294 frames at speed 20 give a value of 98, so the bar stands at 0.98.
  if (!c.withdrawn) {
    EXPECT_NEAR(ring->LoadingBar->fillAmount, std::min(100.0f, ring->currentValue) / 100, 1e-4);
  }
}

// At speed 20 the ring needs 100 / 20 = 5 seconds, and the first two rows sit six frames either
// side of that. A value of exactly 100 does not grow further, or the third row would pass full in
// its 60 frames.
INSTANTIATE_TEST_SUITE_P(Rows, OfferRing,
                         ::testing::Values(RingCase{"speed20_before_five_seconds", 0, 20, 60 * 5 - 6, false},
                                           RingCase{"speed20_after_five_seconds", 0, 20, 60 * 5 + 6, true},
                                           RingCase{"exactly_full_stays", 100, 20, 60, false},
                                           RingCase{"just_past_full_goes", 100.5f, 0, 2, true}),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(ContinueOffer, DecliningShowsTheLostPanelOnceAndReportsIt) {
  ctx.prefs().setInt("SOUND", 1);
  open();
  // No level is lost here; the canvas is opened by hand, so the lost panel below comes from the
  // skip button and not from the clock.
  gm().rewardCanvas->setActive(true);
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "skipRewardVideo"));
  frames(1);
  EXPECT_TRUE(on("gameFailed"));
  EXPECT_TRUE(on("star0"));
  EXPECT_FALSE(on("pauseBtn"));
  EXPECT_FALSE(on("rewardCanvas"));
  auto events = ctx.trace().linesOf("analytics");
  int skips = 0;
  // The event name carries a space at both ends and is matched exactly; the value 3 is the number
  // of the loaded level.
  for (auto& e : events)
    if (e["name"] == " SkipReward ") {
      ++skips;
      EXPECT_EQ(e["params"]["SkipReward"], 3);
    }
  EXPECT_EQ(skips, 1);
  EXPECT_EQ(count("sound", "src", "LevFail"), 1);

  gm().skipRewardVideo();  // the lost panel is up already: nothing more
  frames(1);
  EXPECT_EQ(count("sound", "src", "LevFail"), 1);
  int after = 0;
  for (auto& e : ctx.trace().linesOf("analytics")) after += e["name"] == " SkipReward ";
  EXPECT_EQ(after, 1);
}

}  // namespace
