#include "localization/UiText.h"

std::string UiText::text(UiLabel id) {
  switch (id) {
    case UiLabel::SplashTitle: return "Vantrelo";
    case UiLabel::SplashTagline: return "Knock the bottles down!";
    case UiLabel::MenuTitle: return "VANTRELO";
    case UiLabel::Play: return "PLAY";
    case UiLabel::TimeMode: return "TIME MODE";
    case UiLabel::Pro: return "PRO";
    case UiLabel::SelectWorld: return "SELECT WORLD";
    case UiLabel::LockedTitle: return "Locked";
    case UiLabel::Ok: return "OK";
    case UiLabel::RateUsTitle: return "Rate Us";
    case UiLabel::RateQuestion: return "Enjoying Vantrelo?\nTell us in the store!";
    case UiLabel::Later: return "Later";
    case UiLabel::RateNow: return "Rate Now";
    case UiLabel::ExitGameTitle: return "Exit";
    case UiLabel::ExitGameQuestion: return "Do you want to\nleave the game?";
    case UiLabel::ProTitle: return "Vantrelo Pro";
    case UiLabel::ProPitch: return "No ads, all worlds,\nthe same bottles to break.";
    case UiLabel::GetPro: return "Get Pro";
    case UiLabel::ShopTitle: return "Bottle Shop";
    case UiLabel::BallsLeftSign: return "\u00d7";
    case UiLabel::ShopSelect: return "Select";
    case UiLabel::ShopSelected: return "Selected";
    case UiLabel::ShopBadge: return "!";
    case UiLabel::NotEnoughCoins: return "Not enough coins";
    case UiLabel::ShareCopied: return "Link copied - paste it to share Vantrelo";
    case UiLabel::Loading: return "Loading . . .";
    case UiLabel::LevelCaption: return "LEVEL";
    case UiLabel::ContinueSeconds: return "+15 s";
    case UiLabel::AdBadge: return "AD";
    case UiLabel::AdPromoTimedTitle: return "Beat the Clock!";
    case UiLabel::AdPromoTimedPitch: return "300 seconds, endless bottles.\nHow many can you knock down?";
    case UiLabel::AdPromoDesertTitle: return "The Desert Awaits";
    case UiLabel::AdPromoDesertPitch: return "Sun-baked towers and tricky swings.\nCollect stars to open it!";
    case UiLabel::AdPromoSnowTitle: return "Brave the Snow";
    case UiLabel::AdPromoSnowPitch: return "Icy stacks on frozen peaks.\nThe last world is waiting.";
    case UiLabel::AdVideoTitle: return "Watch to continue";
    case UiLabel::AdVideoRewardIn: return "Reward in";
    case UiLabel::AdBannerLine: return "Timed Mode: 300 seconds of flying bottles!";
    case UiLabel::ContinueTitle: return "Continue?";
    case UiLabel::PausedTitle: return "Paused";
    case UiLabel::SoundCaption: return "Sound";
    case UiLabel::MusicCaption: return "Music";
    case UiLabel::ExitLevelTitle: return "Exit Level";
    case UiLabel::ExitLevelQuestion: return "Do you want to leave\nthis level?";
    case UiLabel::Done: return "Done";
    case UiLabel::Yes: return "Yes";
    case UiLabel::No: return "No";
    case UiLabel::TimedModeComingSoon: return "Timed mode: coming soon";
  }
  return {};
}
