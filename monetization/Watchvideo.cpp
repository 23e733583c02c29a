#include "monetization/Watchvideo.h"

#include <algorithm>

#include "gameplay/GameManager.h"
#include "monetization/AdsLovingManager.h"
#include "monetization/LevelFailWatchVideo.h"
#include "progress/MyGameManager.h"

void Watchvideo::TaskOnClick() {
  AdsLovingManager::onVideoSuccessReward = nullptr;
  engine::Ref<Watchvideo> self(this);
  AdsLovingManager::onVideoSuccessReward = [self] {
    if (Watchvideo* w = self.get()) w->Reward();
  };
  if (AdsLovingManager* m = AdsLovingManager::Instance(context())) m->ShowRewardedAd();
}

void Watchvideo::Reward() {
  if (LevelFailWatchVideo* offer = LevelFailWatchVideo::instance.get()) offer->HideDialogue();
  // A level plays on with 15 seconds. A timed run's clock is the whole run's, and the player
  // watched the clip to go on, not to lose the rest of the run: there it never goes down.
  constexpr float kRewardSeconds = 15;
  MyGameManager* holder = MyGameManager::Instance(context());
  const bool timedRun = holder && holder->PlayMode == MyGameManager::Modetype::Timer;
  GameManager::TimerNum = timedRun ? std::max(GameManager::TimerNum, kRewardSeconds) : kRewardSeconds;
  if (GameManager* gm = GameManager::Instant.get()) gm->VideoReward();
}
