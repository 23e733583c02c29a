/*
 * Supplies interface labels in two ways: a lookup in the player's language, handed on to
 * GameLanguage, and a compiled-in English table. A second table gives each label the name it has
 * in the texts file. Both tables are switches over the same enum, so a new label needs a case in
 * each, and the count checked at the end must grow with it. Nothing here keeps state, so the calls
 * can come in any order.
 */
#include "localization/UiText.h"

#include "localization/GameLanguage.h"

// Goes through GameLanguage so that the texts file and the current language decide the words;
// calling english() directly bypasses both.
std::string UiText::text(UiLabel id) { return GameLanguage::label(id); }

// The switch has no default on purpose of coverage: a compiler that warns about unhandled
// enumerators can then point at a label added without English words. The cases need not follow the
// enum's order, since each is matched by name.
std::string UiText::english(UiLabel id) {
  switch (id) {
    case UiLabel::SplashTitle: return "Vantrelo";
    case UiLabel::SplashTagline: return "Knock the bottles down!";
    // Capitals are stored as their own text, because nothing here changes case: the splash title
    // and this one are separate labels, and a change of the name has to reach both, as well as the
    // sentences that contain it.
    case UiLabel::MenuTitle: return "VANTRELO";
    case UiLabel::Play: return "PLAY";
    case UiLabel::TimeMode: return "TIME MODE";
    case UiLabel::Pro: return "PRO";
    case UiLabel::SelectWorld: return "SELECT WORLD";
    case UiLabel::LockedTitle: return "Locked";
    case UiLabel::Ok: return "OK";
    case UiLabel::RateUsTitle: return "Rate Us";
    // The line break is part of the text and sets where the question wraps, so a replacement needs
    // its own break to stay on two lines.
    case UiLabel::RateQuestion: return "Enjoying Vantrelo?\nTell us in the store!";
    case UiLabel::Later: return "Later";
    case UiLabel::RateNow: return "Rate Now";
    case UiLabel::ExitGameTitle: return "Exit";
    case UiLabel::ExitGameQuestion: return "Do you want to\nleave the game?";
    case UiLabel::ProTitle: return "Vantrelo Pro";
    case UiLabel::ProPitch: return "No ads, all worlds,\nthe same bottles to break.";
    case UiLabel::GetPro: return "Get Pro";
    case UiLabel::ShopTitle: return "Bottle Shop";
    // The multiplication sign, written as an escape so the source stays plain ASCII. It holds no
    // number: with 5 balls left, the count is shown after it as a separate value.
    case UiLabel::BallsLeftSign: return "\u00d7";
    case UiLabel::ShopSelect: return "Select";
    case UiLabel::ShopSelected: return "Selected";
    case UiLabel::ShopBadge: return "!";
    case UiLabel::NotEnoughCoins: return "Not enough coins";
    case UiLabel::ShareCopied: return "Link copied - paste it to share Vantrelo";
    case UiLabel::Loading: return "Loading . . .";
    case UiLabel::LevelCaption: return "LEVEL";
    // The seconds are fixed words, not computed from the reward, so a change to the reward's
    // length must be made here too.
    case UiLabel::ContinueSeconds: return "+15 s";
    case UiLabel::AdBadge: return "AD";
    case UiLabel::AdPromoTimedTitle: return "Beat the Clock!";
    // The 300 is typed into the sentence, and again in AdBannerLine, so both need editing if the
    // length of a timed run changes.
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
    case UiLabel::RunBottlesCaption: return "BOTTLES";
    case UiLabel::RunBestCaption: return "BEST";
    case UiLabel::TimeUpTitle: return "Time's up!";
    case UiLabel::RunScoreCaption: return "Bottles down";
    case UiLabel::NewBestMark: return "New best!";
    case UiLabel::TimedModeComingSoon: return "Timed mode: coming soon";
  }
  // Reached only by a value outside the enumerators, such as a bad cast from an int; the result is
  // then an empty string.
  return {};
}

// These strings are the labels' keys in the texts file, so changing one without changing the file
// separates the label from its entry. They match the enumerators' spelling letter for letter. The
// pointers refer to string literals, which live as long as the program, so a caller may keep them
// and must not free them.
const char* UiText::nameOf(UiLabel id) {
  switch (id) {
    case UiLabel::SplashTitle: return "SplashTitle";
    case UiLabel::SplashTagline: return "SplashTagline";
    case UiLabel::MenuTitle: return "MenuTitle";
    case UiLabel::Play: return "Play";
    case UiLabel::TimeMode: return "TimeMode";
    case UiLabel::Pro: return "Pro";
    case UiLabel::SelectWorld: return "SelectWorld";
    case UiLabel::LockedTitle: return "LockedTitle";
    case UiLabel::Ok: return "Ok";
    case UiLabel::RateUsTitle: return "RateUsTitle";
    case UiLabel::RateQuestion: return "RateQuestion";
    case UiLabel::Later: return "Later";
    case UiLabel::RateNow: return "RateNow";
    case UiLabel::ExitGameTitle: return "ExitGameTitle";
    case UiLabel::ExitGameQuestion: return "ExitGameQuestion";
    case UiLabel::ProTitle: return "ProTitle";
    case UiLabel::ProPitch: return "ProPitch";
    case UiLabel::GetPro: return "GetPro";
    case UiLabel::ShopTitle: return "ShopTitle";
    case UiLabel::ShopSelect: return "ShopSelect";
    case UiLabel::ShopSelected: return "ShopSelected";
    case UiLabel::ShopBadge: return "ShopBadge";
    case UiLabel::NotEnoughCoins: return "NotEnoughCoins";
    case UiLabel::ShareCopied: return "ShareCopied";
    case UiLabel::Loading: return "Loading";
    case UiLabel::LevelCaption: return "LevelCaption";
    case UiLabel::ContinueTitle: return "ContinueTitle";
    case UiLabel::PausedTitle: return "PausedTitle";
    case UiLabel::SoundCaption: return "SoundCaption";
    case UiLabel::MusicCaption: return "MusicCaption";
    case UiLabel::ExitLevelTitle: return "ExitLevelTitle";
    case UiLabel::ExitLevelQuestion: return "ExitLevelQuestion";
    case UiLabel::Done: return "Done";
    case UiLabel::BallsLeftSign: return "BallsLeftSign";
    case UiLabel::ContinueSeconds: return "ContinueSeconds";
    case UiLabel::AdBadge: return "AdBadge";
    case UiLabel::AdPromoTimedTitle: return "AdPromoTimedTitle";
    case UiLabel::AdPromoTimedPitch: return "AdPromoTimedPitch";
    case UiLabel::AdPromoDesertTitle: return "AdPromoDesertTitle";
    case UiLabel::AdPromoDesertPitch: return "AdPromoDesertPitch";
    case UiLabel::AdPromoSnowTitle: return "AdPromoSnowTitle";
    case UiLabel::AdPromoSnowPitch: return "AdPromoSnowPitch";
    case UiLabel::AdVideoTitle: return "AdVideoTitle";
    case UiLabel::AdVideoRewardIn: return "AdVideoRewardIn";
    case UiLabel::AdBannerLine: return "AdBannerLine";
    case UiLabel::Yes: return "Yes";
    case UiLabel::No: return "No";
    case UiLabel::RunBottlesCaption: return "RunBottlesCaption";
    case UiLabel::RunBestCaption: return "RunBestCaption";
    case UiLabel::TimeUpTitle: return "TimeUpTitle";
    case UiLabel::RunScoreCaption: return "RunScoreCaption";
    case UiLabel::NewBestMark: return "NewBestMark";
    case UiLabel::TimedModeComingSoon: return "TimedModeComingSoon";
  }
  // An empty string rather than null, so a caller can build a std::string from the result even for
  // a value outside the enum.
  return "";
}

// Enumerators count up from 0 with no explicit values, so the last one plus 1 is the number of
// labels: 52 + 1 = 53. Adding a label before TimedModeComingSoon without raising kLabelCount stops
// the build. The check relies on that label staying last, so new ones belong above it.
static_assert(static_cast<int>(UiLabel::TimedModeComingSoon) + 1 == UiText::kLabelCount,
              "UiText::kLabelCount counts every label");
