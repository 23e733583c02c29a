#pragma once
// Every other text a player can read on the game's screens: panel titles, button captions,
// questions, the game's name. Together with GameLanguage's tables this is every visible string
// of the game, so a translation finds them all here. English only so far: the other languages
// come in behind `UiText::text`, fetched at the moment the text is shown, as GameLanguage does.
//
// Texts are plain UTF-8; a '\n' is a line break inside the text.
#include <string>

enum class UiLabel {
  // the game's name
  SplashTitle,    // the splash screen
  SplashTagline,  // the line under it
  MenuTitle,      // the main menu's home screen
  // the main menu
  Play,
  TimeMode,
  Pro,
  SelectWorld,
  LockedTitle,
  Ok,
  RateUsTitle,
  RateQuestion,
  Later,
  RateNow,
  ExitGameTitle,
  ExitGameQuestion,
  ProTitle,
  ProPitch,
  GetPro,
  ShopTitle,
  ShopSelect,        // an owned skin's choose label
  ShopSelected,      // … of the chosen skin
  ShopBadge,         // on the shop button while a skin can be bought
  NotEnoughCoins,    // the toast of a purchase the coins do not cover
  ShareCopied,       // the toast after the desktop's share put the link on the clipboard
  Loading,
  // the level's panels and controls
  LevelCaption,  // before the level number on the won and lost panels
  ContinueTitle,
  PausedTitle,
  SoundCaption,
  MusicCaption,
  ExitLevelTitle,
  ExitLevelQuestion,
  Done,           // the tutorial's button
  BallsLeftSign,  // before the count of balls left
  // the continue offer and the game's own ads
  ContinueSeconds,      // what the reward gives: "+15 s"
  AdBadge,              // the small mark on every ad
  AdPromoTimedTitle,    // an interstitial promoting the timed mode
  AdPromoTimedPitch,
  AdPromoDesertTitle,   // an interstitial promoting the desert world
  AdPromoDesertPitch,
  AdPromoSnowTitle,     // an interstitial promoting the snow world
  AdPromoSnowPitch,
  AdVideoTitle,         // the rewarded clip
  AdVideoRewardIn,      // before the seconds left of the clip
  AdBannerLine,         // the banner strip
  // shared
  Yes,
  No,
  // the timed mode's scene, until the mode is built
  TimedModeComingSoon,
};

class UiText {
 public:
  static std::string text(UiLabel id);
};
