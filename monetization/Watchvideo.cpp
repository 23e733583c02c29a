#include "monetization/Watchvideo.h"

#include "gameplay/GameManager.h"
#include "monetization/AdsLovingManager.h"
#include "monetization/LevelFailWatchVideo.h"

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
  GameManager::TimerNum = 15;
  if (GameManager* gm = GameManager::Instant.get()) gm->VideoReward();
}
