#include "localization/GameLanguage.h"

std::string GameLanguage::text(TextId id) {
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
  switch (level) {
    case 150: return text(TextId::ForestWorldCompleted);
    case 224: return text(TextId::DesertWorldCompleted);
    case 36: return text(TextId::SnowWorldCompleted);
    default: return text(TextId::LevelClearedTitle);
  }
}

std::optional<std::string> GameLanguage::waterWarning(int level) {
  const std::string spaces20(20, ' ');
  const std::string sentence = text(TextId::WaterWarning);
  // The arrows are lined up by hand over each level's water, hence the counted spaces.
  if (level == 25 || level == 28) return sentence + "\n" + spaces20 + "↓↓↓\n" + std::string(21, ' ') + "↓↓";
  if (level == 27)
    return sentence + "\n" + std::string(12, ' ') + "↓↓↓" + std::string(25, ' ') + "↓↓↓" + std::string(27, ' ') +
           "\n" + std::string(13, ' ') + "↓↓" + std::string(26, ' ') + "↓↓";
  return std::nullopt;
}
