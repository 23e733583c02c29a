// A level played headless from its file to its verdict.
#include "LevelScenario.h"

#include "gameplay/CameraFollow.h"

namespace {

using engine::Vec2;

// The level has three balls and a reserve. After the rename the order is Bird1, Bird10, Bird2,
// Bird3, so Bird3 becomes the reserve; in number order it would have been Bird10.
TEST_F(LevelScenario, BallsGoInPlainTextOrderAndTheLastIsTheReserve) {
  std::string json = smallLevel(3);
  // Rename the balls so text order differs from number order: Bird1 < Bird10 < Bird2 < Bird3.
  json.replace(json.find("\"Bird4\""), 7, "\"Bird10\"");
  load(json);
  frames(1);
  std::vector<std::string> names;
  for (auto& b : gm().birds) names.push_back(b->name());
  EXPECT_EQ(names, (std::vector<std::string>{"Bird1", "Bird10", "Bird2"}));
  ASSERT_TRUE(gm().rewardBall);
  EXPECT_EQ(gm().rewardBall->name(), "Bird3");
  EXPECT_FALSE(gm().rewardBall->activeSelf());
  // The total leaves the reserve ball out.
  EXPECT_EQ(Global::TotalbirdCount, 3);
}

TEST_F(LevelScenario, AShotEndsInTheFirstFrameMoreThanThreeSecondsAfterTheRelease) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  throwBall({-1.2f, -0.2f});  // a weak throw that misses
  ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  // Read only once the ball is known to be flying, so it holds this throw's release time.
  double released = sling().timeSinceThrown;
  while (GameManager::gameState == GameState::Playing) frames(1);
  double ended = ctx.time().time;
  EXPECT_GT(ended - released, 3.0);
  // The first frame past three seconds comes at most one frame late, about 3.017. The limit of 1.5
  // frames, 3.025, allows that and rejects a second late frame at 3.033.
  EXPECT_LT(ended - released, 3.0 + 1.5 / 60);
}

// The bottle list must hold the one bottle even though the build-up had it hidden. After the miss,
// the second ball is up (index 1, counted from 0) and the level must not be won.
TEST_F(LevelScenario, AMissBringsTheNextBallWhileTheBuildUpHidBottlesAtTheStart) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  ASSERT_EQ(gm().pigs.size(), 1u) << "the bottle the build-up was hiding is the level's";
  throwBall({1.2f, 0.1f});
  ASSERT_TRUE(untilReady());
  EXPECT_EQ(gm().currentBirdIndex, 1);
  EXPECT_NE(GameManager::gameState, GameState::Won);
}

TEST_F(LevelScenario, LastBallMissingGivesTheQuickLostPanelThenTheDelayedVerdict) {
  load(smallLevel(3));
  for (int shot = 0; shot < 3; ++shot) {
    ASSERT_TRUE(untilReady()) << "shot " << shot;
    throwBall({1.2f, 0.1f});  // pulled forward: thrown backwards, away from the bottle
  }
  // Camera home after the last shot: the quick check 0.1 s later, the verdict 3 s later.
  long long start = ctx.time().frameCount;
  // The wait is capped at 900 frames, 15 seconds, so a verdict that never comes fails at the
  // checks below instead of hanging.
  for (int i = 0; i < 900 && count("ad", "call", "ShowInterstitial") == 0; ++i) frames(1);
  // The search begins at the frame noted above, so earlier trace lines cannot be mistaken for this
  // ending. A negative result means no such line.
  long long lostAt = firstFrame("active", "obj", "gameFailed", start);
  long long adAt = firstFrame("ad", "call", "ShowInterstitial", start);
  ASSERT_GE(lostAt, 0);
  ASSERT_GE(adAt, 0);
  // The two delays start together, so their gap is 3.0 - 0.1 = 2.9 seconds, or 174 frames at 60 a
  // second.
  EXPECT_EQ(adAt - lostAt, 174) << "2.9 s between the quick lost panel and the verdict's interstitial";
  EXPECT_EQ(count("sound", "src", "LevFail"), 1) << "the verdict finds the lost panel up and stays silent";
  EXPECT_EQ(GameManager::gameState, GameState::Lost);
  EXPECT_TRUE(gm().gameFailed->activeSelf());
  EXPECT_EQ(gm().gameFailedMsg->text(), "Level Failed !");
}

// Level 9 is one of the slow levels: the same three misses as above, but with no early panel and a
// later verdict.
TEST_F(LevelScenario, SlowLevelsGiveOnlyTheVerdictAfterFiveAndAHalfSeconds) {
  load(smallLevel(9));
  for (int shot = 0; shot < 3; ++shot) {
    ASSERT_TRUE(untilReady()) << "shot " << shot;
    throwBall({1.2f, 0.1f});
  }
  while (GameManager::gameState != GameState::Lost) frames(1);
  // The camera is home now (the phase changed in its completion); nothing comes at 0.1 s.
  long long home = ctx.time().frameCount;
  // 186 frames is 3.1 seconds, past both moments at which an ordinary level would have shown
  // something. The next 160 bring the total to 346, beyond the 330 frames of 5.5 seconds.
  frames(6 + 60 * 3);
  EXPECT_FALSE(gm().gameFailed->activeSelf()) << "no quick lost panel on the slow levels";
  frames(160);
  EXPECT_TRUE(gm().gameFailed->activeSelf());
  long long adAt = firstFrame("ad", "call", "ShowInterstitial", home);
  EXPECT_NEAR(static_cast<double>(adAt - home), 330.0, 1.0) << "5.5 s after the camera came home";
}

struct ClockCase {
  float seconds;
  const char* shown;
};
void PrintTo(const ClockCase& c, std::ostream* os) { *os << c.seconds; }
struct Clock : ::testing::TestWithParam<ClockCase> {};

TEST_P(Clock, ShowsMinutesAndSeconds) { EXPECT_EQ(GameManager::clockText(GetParam().seconds), GetParam().shown); }

// Seconds are cut, not rounded: 599.9 is 9 minutes and 59.9 seconds and shows as 09 : 59. Times
// below zero show as zero.
INSTANTIATE_TEST_SUITE_P(Level, Clock,
                         ::testing::Values(ClockCase{3.5f, "00 : 03"}, ClockCase{605, "10 : 05"}, ClockCase{59, "00 : 59"},
                                           ClockCase{599.9f, "09 : 59"}, ClockCase{600, "10 : 00"},
                                           ClockCase{-0.5f, "00 : 00"}, ClockCase{0, "00 : 00"}));

TEST_F(LevelScenario, TheClockRunningOutLosesTheLevelOnceWithAnInterstitialFirst) {
  load(smallLevel(3));
  frames(1);
  // 0.05 seconds is about three frames, so the ten run below go well past the end and would reveal
  // a second loss.
  GameManager::TimerNum = 0.05f;
  frames(10);
  auto lines = ctx.trace().lines();
  // Positions in the trace are compared, not frame numbers, since both events may fall in the same
  // frame. Each index keeps the first match, and -1 means none was found.
  long long adIndex = -1, panelIndex = -1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (adIndex < 0 && lines[i]["ev"] == "ad") adIndex = static_cast<long long>(i);
    if (panelIndex < 0 && lines[i]["ev"] == "active" && lines[i]["obj"] == "gameFailed" && lines[i]["on"] == true)
      panelIndex = static_cast<long long>(i);
  }
  ASSERT_GE(adIndex, 0);
  ASSERT_GE(panelIndex, 0);
  EXPECT_LT(adIndex, panelIndex);
  EXPECT_EQ(count("ad", "call", "ShowInterstitial"), 1) << "the lost panel opens once";
  EXPECT_FALSE(gm().pauseBtn->activeSelf());
  EXPECT_EQ(gm().TimeText->text(), "00 : 00");
}

TEST_F(LevelScenario, TheClockStopsWhileAPanelIsShownButNotForTheExitPopup) {
  load(smallLevel(3));
  frames(1);
  GameManager::TimerNum = 50;
  gm().gameOverPanel->setActive(true);
  frames(30);
  EXPECT_FLOAT_EQ(GameManager::TimerNum, 50);
  gm().gameOverPanel->setActive(false);
  frames(30);
  EXPECT_NEAR(GameManager::TimerNum, 49.5f, 1e-3);
}

// An empty scene is registered so the jump has somewhere to land. Time is stopped beforehand to
// prove that leaving restores it; otherwise the next scene would start frozen.
TEST_F(LevelScenario, BackKeyWithAPanelUpGoesToLevelSelectionAtTimeScaleOne) {
  ctx.registerScene("LEVEL_SELECT_new", [](engine::Context&) {});
  load(smallLevel(3));
  frames(1);
  // The hidden pause button is what makes the back key leave at once; in the next test it stays
  // visible and the same key opens the popup.
  gm().pauseBtn->setActive(false);
  ctx.setTimeScale(0);
  engine::InputEvent back;
  back.kind = engine::InputEvent::Kind::Back;
  ctx.input().queueEvent(back);
  frames(1);
  EXPECT_EQ(ctx.activeScene().name, "LEVEL_SELECT_new");
  EXPECT_EQ(ctx.timeScale(), 1.0f);
}

TEST_F(LevelScenario, BackKeyDuringPlayOpensTheExitPopupAndStopsTime) {
  load(smallLevel(3));
  frames(1);
  engine::InputEvent back;
  back.kind = engine::InputEvent::Kind::Back;
  ctx.input().queueEvent(back);
  frames(1);
  EXPECT_EQ(ctx.timeScale(), 0.0f);
  EXPECT_TRUE(ctx.find("ExitPopup"));
}

// Two seconds pass without the level leaving its start state, so it is the button, not a delay,
// that lets play begin.
TEST_F(LevelScenario, LevelOneWaitsForTheTutorial) {
  load(smallLevel(1, 1, R"(,"tutorial":{})"));
  frames(120);
  EXPECT_EQ(GameManager::gameState, GameState::Start);
  ASSERT_TRUE(engine::Button::clickNamed(ctx, "doneSelected"));
  EXPECT_TRUE(untilReady());
}

TEST_F(LevelScenario, AWinningThrowOpensTheWonPanelAndSavesStars) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  // The ball flies opposite to the pull, so down and left sends it up and right. 0.966 and 0.259
  // are the cosine and sine of 15 degrees, giving a pull of about (-1.39, -0.37), 1.44 long.
  throwBall({-1.44f * 0.966f, -1.44f * 0.259f});  // 15 degrees up, nearly a full pull
  // About 6.7 seconds, enough for the flight, the fall and the opening of the panel.
  frames(400);
  ASSERT_EQ(Global::count, 1);
  EXPECT_TRUE(gm().gameOverPanel->activeSelf());
  // The 3 in the key is the level's number; the value 3 is the stars earned.
  EXPECT_EQ(ctx.prefs().getInt("level3"), 3) << "won with the first of three balls";
}

}  // namespace
