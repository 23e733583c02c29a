// English texts by identifier, exactly as shown (spaces and line breaks are part of them).
#include "localization/GameLanguage.h"

#include <gtest/gtest.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compares the English texts the game hands out with literals written out here, so a changed space
// or line break in a stored text fails a test. The table of TextCase rows feeds one parameterised
// test through GameLanguage::text, and two plain tests cover what depends on the level number: the
// title after a cleared level and the warning about water. These lookups use the current language,
// so they rely on the global environment having set it to English before the tests run.
struct TextCase {
  const char* label;
  TextId id;
  std::string expected;
};
// GoogleTest finds this by argument type and prints the label; without it a failing case would be
// shown as raw bytes.
void PrintTo(const TextCase& c, std::ostream* os) { *os << c.label; }

// These are the English texts: the language is pinned, whatever the machine running the tests
// is set to.
struct InEnglish : ::testing::Environment {
  void SetUp() override { GameLanguage::setCommandLineLanguage("en"); }
};
// Registered while globals are initialised, since an environment has to be added before the tests
// start; GoogleTest then owns and deletes the object.
const auto* const inEnglish = ::testing::AddGlobalTestEnvironment(new InEnglish);

class GameLanguageText : public ::testing::TestWithParam<TextCase> {};

TEST_P(GameLanguageText, EnglishText) { EXPECT_EQ(GameLanguage::text(GetParam().id), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    English, GameLanguageText,
    ::testing::Values(TextCase{"LevelClearedTitle", TextId::LevelClearedTitle, "Level     Completed !"},
                      TextCase{"LevelFailedTitle", TextId::LevelFailedTitle, "Level Failed !"},
                      TextCase{"WaterFailTitle", TextId::WaterFailTitle, "Level Failed"},
                      TextCase{"ForestWorldCompleted", TextId::ForestWorldCompleted, "Level     Completed !"},
                      TextCase{"DesertWorldCompleted", TextId::DesertWorldCompleted, "Level     Completed !"},
                      TextCase{"SnowWorldCompleted", TextId::SnowWorldCompleted, "Level     Completed !"},
                      TextCase{"SkipLevelPrompt", TextId::SkipLevelPrompt, "Watch video to\n skip level"},
                      TextCase{"ContinuePrompt", TextId::ContinuePrompt, "Watch video to\n continue Playing.."},
                      TextCase{"HowToPlayTitle", TextId::HowToPlayTitle, "How to Play "},
                      TextCase{"WorldLabel", TextId::WorldLabel, "World"},
                      TextCase{"NatureWorldName", TextId::NatureWorldName, "Africa"},
                      TextCase{"DesertWorldName", TextId::DesertWorldName, "Desert"},
                      TextCase{"SnowWorldName", TextId::SnowWorldName, "Snowy"},
                      TextCase{"DesertLockedHint", TextId::DesertLockedHint,
                               "Get minimum of 80 stars in Africa World to unlock this world . . ."},
                      TextCase{"SnowLockedHint", TextId::SnowLockedHint,
                               "Get minimum of 40 stars in Egypt World to unlock this world . . ."}),
    [](const auto& info) { return std::string(info.param.label); });

TEST(GameLanguage, LevelClearedTextPicksTheWorldCompletedTextOnLastLevels) {
  // In English they all read the same, so compare with the identifiers' own texts.
  EXPECT_EQ(GameLanguage::levelClearedText(150), GameLanguage::text(TextId::ForestWorldCompleted));
  EXPECT_EQ(GameLanguage::levelClearedText(224), GameLanguage::text(TextId::DesertWorldCompleted));
  EXPECT_EQ(GameLanguage::levelClearedText(36), GameLanguage::text(TextId::SnowWorldCompleted));
  // 149, 223 and 35 each sit one below a last level, so an off-by-one in the choice would land
  // here; 0 gets the ordinary title as well.
  for (int level : {1, 12, 113, 149, 223, 35, 0})
    EXPECT_EQ(GameLanguage::levelClearedText(level), "Level     Completed !") << level;
}

// getline drops the break, and a break at the very end adds no empty entry: "a" and "a\n" both
// give one line.
std::vector<std::string> lines(const std::string& s) {
  std::vector<std::string> out;
  std::stringstream in(s);
  for (std::string l; std::getline(in, l, '\n');) out.push_back(l);
  return out;
}

TEST(GameLanguage, WaterWarningLinesUpItsArrowsPerLevel) {
  const std::string sentence = "Bottles should not fall in water";
  const std::string a3 = "↓↓↓", a2 = "↓↓";
  for (int level : {25, 28}) {
    auto w = GameLanguage::waterWarning(level);
    ASSERT_TRUE(w) << level;
    EXPECT_EQ(lines(*w), (std::vector<std::string>{sentence, std::string(20, ' ') + a3, std::string(21, ' ') + a2}));
  }
  auto w27 = GameLanguage::waterWarning(27);
  ASSERT_TRUE(w27);
  // Counting columns from 0, the triples stand at 12-14 and 40-42 and the pairs below them at
  // 13-14 and 41-42. The middle line keeps 27 spaces after its last arrow.
  EXPECT_EQ(lines(*w27), (std::vector<std::string>{
                             sentence,
                             std::string(12, ' ') + a3 + std::string(25, ' ') + a3 + std::string(27, ' '),
                             std::string(13, ' ') + a2 + std::string(26, ' ') + a2}));
  // lines() would not show a final line break, so the last byte of the whole text is compared too.
  EXPECT_EQ(w27->back(), a2.back()) << "nothing follows the last arrow";
  for (int level : {1, 26, 29, 36}) EXPECT_FALSE(GameLanguage::waterWarning(level)) << level;
}

}  // namespace
