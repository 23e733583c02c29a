#include "localization/GameLanguage.h"

#include "core/LevelRules.h"
#include "core/Levels.h"

// Only English so far: every language reads the English tables until the translations come.
std::string GameLanguage::text(TextId id) { return english(id); }

std::string GameLanguage::english(TextId id) {
  switch (id) {
    case TextId::SkipLevelPrompt: return "Watch video to\n skip level";
    case TextId::LevelFailedTitle: return "Level Failed !";
    case TextId::WaterFailTitle: return "Level Failed";
    case TextId::LevelClearedTitle: return "Level     Completed !";
    // English has no congratulation of its own: the last level of a world reads like any other.
    case TextId::ForestWorldCompleted: return "Level     Completed !";
    case TextId::DesertWorldCompleted: return "Level     Completed !";
    case TextId::SnowWorldCompleted: return "Level     Completed !";
    case TextId::ContinuePrompt: return "Watch video to\n continue Playing..";
    case TextId::HowToPlayTitle: return "How to Play ";
    case TextId::WorldLabel: return "World";
    case TextId::WaterWarning: return "Bottles should not fall in water";
    case TextId::NatureWorldName: return "Africa";
    case TextId::DesertWorldName: return "Desert";
    case TextId::SnowWorldName: return "Snowy";
    case TextId::DesertLockedHint: return "Get minimum of 80 stars in Africa World to unlock this world . . .";
    case TextId::SnowLockedHint: return "Get minimum of 40 stars in Egypt World to unlock this world . . .";
  }
  return {};
}

std::string GameLanguage::levelClearedText(int level) {
  if (LevelRules::isWorldEnd(level)) {
    switch (Levels::worldOf(level)) {
      case Levels::World::Nature: return text(TextId::ForestWorldCompleted);
      case Levels::World::Desert: return text(TextId::DesertWorldCompleted);
      case Levels::World::Snow: return text(TextId::SnowWorldCompleted);
      case Levels::World::None: break;
    }
  }
  return text(TextId::LevelClearedTitle);
}

std::optional<std::string> GameLanguage::waterWarning(int level) {
  const std::string sentence = text(TextId::WaterWarning);
  // The arrows are lined up by hand over each level's water, hence the counted spaces.
  switch (LevelRules::waterHintArrowGroups(level)) {
    case 1: return sentence + "\n" + std::string(20, ' ') + "↓↓↓\n" + std::string(21, ' ') + "↓↓";
    case 2:
      return sentence + "\n" + std::string(12, ' ') + "↓↓↓" + std::string(25, ' ') + "↓↓↓" + std::string(27, ' ') +
             "\n" + std::string(13, ' ') + "↓↓" + std::string(26, ' ') + "↓↓";
    default: return std::nullopt;
  }
}
