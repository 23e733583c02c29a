#pragma once
// Every text the game shows in more than one language, fetched by identifier at the moment it
// is shown (nothing is cached, so a text fetched after the device language changed follows it).
// English for now: the other languages come in behind the same calls.
//
// Texts are plain UTF-8; a '\n' is a line break inside the text, and every space is meant,
// including the five in "Level     Completed !".
#include <optional>
#include <string>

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

class GameLanguage {
 public:
  static std::string text(TextId id);
  // The English form whatever the device language: a few steps put it on screen on purpose
  // (the lost panel's title before any loss, the early won panel's title).
  static std::string english(TextId id);
  // The won panel's title for `level`: the world-completed text on the last level of a world
  // (LevelRules::isWorldEnd), the level-cleared text on any other.
  static std::string levelClearedText(int level);
  // The whole water hint of the levels that have one (LevelRules::waterHintArrowGroups): the
  // sentence with arrow lines pointing down at the water. None on other levels, whose hint keeps
  // the text it was authored with.
  static std::optional<std::string> waterWarning(int level);
};
