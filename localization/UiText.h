#pragma once
// Every other text a player can read on the game's screens: panel titles, button captions,
// questions, the game's name. Together with GameLanguage's tables this is every visible string
// of the game. The words live in content/texts.json beside GameLanguage's tables and are fetched
// through GameLanguage at the moment they are shown: English so far, and a translation added to
// the file for a language shows in that language (a label it leaves out stays English).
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
  // the timed run
  RunBottlesCaption,  // before the run's bottle count on the play bar
  RunBestCaption,     // before the best count on the play bar and the end panel
  TimeUpTitle,        // the end-of-run panel's title
  RunScoreCaption,    // over the run's count on the end panel
  NewBestMark,        // the end panel's mark for a beaten best
  // the timed mode's scene when it has no layouts to play
  TimedModeComingSoon,
};

class UiText {
 public:
  static constexpr int kLabelCount = 53;
  // The label in the current language (GameLanguage::label).
  static std::string text(UiLabel id);
  // The English words compiled in, used when the texts file cannot be read.
  static std::string english(UiLabel id);
  // The label's name in the texts file ("PausedTitle").
  static const char* nameOf(UiLabel id);
};
