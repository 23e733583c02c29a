#pragma once
// The phases of one level. Only Start to Lost are ever entered; the reward values are kept with
// their numbers because saved scene data and other components name them.
enum class GameState : int {
  Start = 0,
  BirdMovingToSlingshot = 1,
  Playing = 2,
  Won = 3,
  Lost = 4,
  RewardedBall = 5,
  skipLevelReward = 6,
  Rewared_Video_Started = 7,
  SkipRewared_Video_Started = 8,
  Rewared_Video_InCompleted = 9,
  SkipRewared_Video_InCompleted = 10,
};
