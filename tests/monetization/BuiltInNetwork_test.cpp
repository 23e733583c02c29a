// What a desktop player sees: the game's own network with its settings from content/ads.json.
// The interstitial's close button waits three seconds; the rewarded clip grants the reward only
// when played to its end; every impression pays one revenue record.
#include "platform/ads/BuiltInNetwork.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "monetization/LevelFailWatchVideo.h"
#include "platform/ads/Attribution.h"
#include "platform/ads/Mediation.h"
#include "scenarios/LevelScenario.h"

namespace {

// Runs the real level on the ad network the fixture already has: nothing here installs another
// SDK, and network() relies on the installed one being a BuiltInNetwork.
struct HouseAds : LevelScenario {
  void open() {
    load(smallLevel(3));
    frames(90);  // loads take a second on this network
  }
  void loseByClock() {
    // 0.05 seconds is three frames at 60 a second, so the clock passes zero within these four.
    GameManager::TimerNum = 0.05f;
    frames(4);
  }
  bool on(const char* name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    return go && go->activeInHierarchy();
  }
  ads::BuiltInNetwork& network() { return *ctx.service<ads::Mediation>().sdkAs<ads::BuiltInNetwork>(); }
  void closeInterstitial() {
    // The close button does not show until three seconds are over, so the press must wait. A
    // failed ASSERT here leaves this helper, not the calling test.
    frames(60 * 3);
    ASSERT_TRUE(engine::Button::clickNamed(ctx, "closeAd"));
    frames(1);
  }
};

TEST_F(HouseAds, TheInterstitialCanBeClosedAfterThreeSeconds) {
  open();
  loseByClock();
  ASSERT_TRUE(on("adInterstitial")) << "the level's end brings the card";
  // The card opened during loseByClock(), so it has been up for at most 174 frames here, short of
  // 180; ten more bring it to 180 or past.
  frames(60 * 3 - 10);
  EXPECT_FALSE(on("closeAd"));
  EXPECT_FALSE(engine::Button::pressable(ctx, "closeAd"));
  frames(10);
  EXPECT_TRUE(on("closeAd"));
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "closeAd"));
  frames(1);
  EXPECT_FALSE(on("adInterstitial"));
  EXPECT_EQ(count("log", "text", "Interstitial dismissed"), 1);
  EXPECT_TRUE(on("WatchVideoPanel")) << "the offer waits under the card";
}

TEST_F(HouseAds, AVideoWatchedToTheEndRevivesTheLevel) {
  open();
  loseByClock();
  closeInterstitial();
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "WatchVideoPanel/TaskOnClick"));
  frames(1);
  ASSERT_TRUE(on("adRewardedVideo"));
  const int secs = static_cast<int>(network().settings().videoSeconds);
  EXPECT_EQ(ctx.findIncludingInactive("adCountdown")->getComponent<engine::Text>()->text(), std::to_string(secs));
  // One frame passed after the press, so this stops nine frames before the clip's end; the next
  // twelve go three past it.
  frames(60 * secs - 10);
  EXPECT_TRUE(on("gameFailed")) << "no reward before the end";
  frames(12);
  EXPECT_FALSE(on("adRewardedVideo"));
  // The revival sets the clock to 15 seconds, and a few frames may have run off it since.
  EXPECT_GT(GameManager::TimerNum, 14.5f);
  frames(70);  // the lost panel leaves with its exit before it is off
  EXPECT_FALSE(on("gameFailed"));
  auto records = ctx.trace().linesOf("attribution");
  ASSERT_GE(records.size(), 2u) << "the card and the clip each paid";
  EXPECT_EQ(records[0]["unit"], "3f9a1c7e5b2d8a64");
  EXPECT_EQ(records[1]["unit"], "a81e4c29f07b3d56");
}

TEST_F(HouseAds, AVideoClosedEarlyGivesNoReward) {
  open();
  loseByClock();
  closeInterstitial();
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "WatchVideoPanel/TaskOnClick"));
  frames(60);
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "closeAd"));
  frames(60 * 8);
  EXPECT_EQ(count("log", "text", "Rewarded ad received reward"), 0);
  EXPECT_EQ(count("log", "text", "Rewarded ad dismissed"), 1);
  EXPECT_TRUE(on("gameFailed"));
}

TEST(AttributionFile, EveryRecordIsOneLineInTheDataFolder) {
  engine::Context ctx;
  ctx.log().setEcho(false);
  // The process id keeps runs at the same time out of each other's folder.
  auto dir = std::filesystem::temp_directory_path() / ("vantrelo-attr-" + std::to_string(::getpid()));
  std::filesystem::remove_all(dir);
  auto& a = ctx.service<ads::Attribution>();
  a.setDataFolder(dir);
  a.start("token_abcdefgh", "sandbox");
  // 0.25 and 0.5 are exact in binary, so the revenue read back from JSON can be compared with
  // plain equality.
  a.trackAdRevenue({"src", 0.25, "USD", "net", "unit1", "place"});
  a.trackAdRevenue({"src", 0.5, "USD", "net", "unit2", ""});
  // The file is read while the service is still alive, so a record must be on disk as soon as it
  // is tracked.
  std::ifstream in(dir / "attribution.jsonl");
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["revenue"], 0.25);
  EXPECT_EQ(lines[0]["unit"], "unit1");
  EXPECT_EQ(lines[0]["placement"], "place");
  EXPECT_EQ(lines[0]["environment"], "sandbox");
  EXPECT_EQ(lines[1]["currency"], "USD");
  std::filesystem::remove_all(dir);
}

}  // namespace
