#pragma once
// Every text the game shows in more than one language, fetched by identifier at the moment it
// is shown. The language is worked out again on every lookup (the command line's --lang, else
// the device's system language), so a text fetched after the language changed follows it;
// texts already on screen stay as they are.
//
// The texts live in content/texts.json, where a translator can read and change them. The file
// is checked when it is first needed: every identifier with all thirteen languages. A file that
// cannot be used is reported once (file, JSON path, problem) and the game goes on in English
// from the copy compiled in here, never with a half-read table.
//
// Texts are plain UTF-8; a '\n' is a line break inside the text, and every space is meant,
// including the five in "Level     Completed !". Arabic is stored in reading order.
#include <array>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "core/ProcessState.h"

// One identifier per text. The last five are fixed English in every language.
enum class TextId {
  SkipLevelPrompt,       // the skip-level video offer
  LevelFailedTitle,      // lost panel: shots used up or a bottle collision
  WaterFailTitle,        // lost panel: a bottle in the water
  LevelClearedTitle,     // won panel
  ForestWorldCompleted,  // won panel on the last nature level
  DesertWorldCompleted,  // won panel on the last desert level
  SnowWorldCompleted,    // won panel on the last snow level
  ContinuePrompt,        // the continue video offer
  HowToPlayTitle,
  WorldLabel,    // second line of a world card
  WaterWarning,  // the sentence of the water hint, without its arrows (see waterWarning)
  NatureWorldName,
  DesertWorldName,
  SnowWorldName,
  DesertLockedHint,
  SnowLockedHint,
};

enum class UiLabel;

class GameLanguage {
 public:
  // The thirteen languages texts are chosen in.
  enum class Language {
    English,
    Arabic,
    Chinese,
    Dutch,
    French,
    German,
    Italian,
    Japanese,
    Polish,
    Portuguese,
    Russian,
    Spanish,
    Turkish
  };
  static constexpr int kLanguageCount = 13;
  static constexpr int kTranslatedCount = static_cast<int>(TextId::WaterWarning) + 1;
  static constexpr int kTextCount = static_cast<int>(TextId::SnowLockedHint) + 1;

  // The language of the next text fetched.
  static Language current();
  // Whether the device (or --lang) names one of the thirteen. The water hint keeps the text it
  // was authored with when it does not; every other text falls back to English.
  static bool knowsCurrent();
  // --lang CODE ("de", "zh", "pt_BR"); empty: the system language. Read at every lookup.
  static void setCommandLineLanguage(std::string code);

  static std::string text(TextId id);
  // `id` in `language`, whatever the device says.
  static std::string textIn(TextId id, Language language);
  // The English form whatever the device language: a few steps put it on screen on purpose
  // (the lost panel's title before any loss, the early won panel's title).
  static std::string english(TextId id);
  // An interface label (UiText) in the current language; English where the file has none.
  static std::string label(UiLabel id);
  // The won panel's title for `level`: the world-completed text on the last level of a world
  // (LevelRules::isWorldEnd), the level-cleared text on any other.
  static std::string levelClearedText(int level);
  // The whole water hint of the levels that have one (LevelRules::waterHintArrowGroups): the
  // sentence with arrow lines pointing down at the water, in the current language. None on
  // other levels and for languages outside the thirteen: there the hint keeps its authored text.
  static std::optional<std::string> waterWarning(int level);
  static std::optional<std::string> waterWarningIn(int level, Language language);

  // The texts file: read on first use from contentRoot()/texts.json, or now from `file`. Returns
  // the problem ("" when the file is good); a bad file leaves the English copy in use.
  static std::string loadTexts(const std::filesystem::path& file);
  // The same for text already in memory; `file` is only used in messages.
  static std::string parseTexts(std::string_view text, const std::filesystem::path& file);
  // The problem of the file in use ("" when it is good), loading it first if needed.
  static std::string textsProblem();

  static const char* nameOf(Language language);  // "German"
  static const char* nameOf(TextId id);          // "SkipLevelPrompt"

  // Back to a fresh process: no --lang, the file read again on next use.
  static void reset();
};

inline const ProcessState::Registration gameLanguageState{"GameLanguage", &GameLanguage::reset};
