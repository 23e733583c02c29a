// The language's words inside a level: the water hint drawn in the level on the levels that have
// one, and the two video offers' labels with the font each language needs.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "LevelScenario.h"
#include "localization/GameLanguage.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextMesh.h"

namespace {

// Padding is given as a count so the expected arrow layouts can be checked column by column. The
// count is cast to an unsigned size, so it must not be negative.
std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

// The name becomes the last part of the test's name, so it must be unique in the table and hold
// only letters, digits or underscores.
struct HintCase {
  const char* name;
  int level;
  const char* lang;
  std::string expected;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

struct WaterHintInLevel : LevelScenario, ::testing::WithParamInterface<HintCase> {};

// The hint stands in the level's file with the words it was authored with.
TEST_P(WaterHintInLevel, TakesTheLanguagesHintAndFadesAway) {
  // The language is set before the load, because the hint's words are read after a single frame
  // and nothing sets the language again.
  GameLanguage::setCommandLineLanguage(GetParam().lang);
  load(smallLevel(GetParam().level, 1, R"(,"waterHint":{"text":"authored hint","position":[0,2]})"));
  frames(1);
  engine::GameObject* hint = ctx.find("waterHint");
  ASSERT_TRUE(hint);
  auto* mesh = hint->getComponent<engine::TextMesh>();
  ASSERT_TRUE(mesh);
  EXPECT_EQ(mesh->text, GetParam().expected);
  EXPECT_EQ(mesh->sortingLayer, engine::SortingLayers::Foreground);
  EXPECT_EQ(mesh->sortingOrder, 50);
  // With the frame above, 301 frames have run: about 5.02 of ten seconds, so a steady fade leaves
  // an alpha near 0.498.
  frames(300);  // five seconds of the ten
  EXPECT_NEAR(mesh->getColor().a, 0.5f, 0.02f);
  // That makes 631 frames, about 10.5 seconds, just past the end of the fade. The mesh is read
  // again afterwards, so the hint has to outlive its fade.
  frames(330);
  EXPECT_LT(mesh->getColor().a, 0.02f);
}

const std::string kEnglish = "Bottles should not fall in water";
const std::string kDutch = "Flessen mogen niet in water vallen";
const std::string kLayoutOne = "\n" + sp(20) + "↓↓↓\n" + sp(21) + "↓↓";
// Two groups of arrows start at columns 12 and 40 (12 + 3 + 25); below, they start at 13 and 41,
// one column in. The 27 trailing spaces are part of the exact comparison.
const std::string kLayoutTwo = "\n" + sp(12) + "↓↓↓" + sp(25) + "↓↓↓" + sp(27) + "\n" + sp(13) + "↓↓" + sp(26) + "↓↓";

// The last two rows cover the fallback: Korean on level 27, and level 26 in German, keep the text
// from the level's file.
INSTANTIATE_TEST_SUITE_P(Levels, WaterHintInLevel,
                         ::testing::Values(HintCase{"Level27Dutch", 27, "nl", kDutch + kLayoutOne},
                                           HintCase{"Level27English", 27, "en", kEnglish + kLayoutTwo},
                                           HintCase{"Level25Dutch", 25, "nl", kDutch + kLayoutOne},
                                           HintCase{"Level28Russian", 28, "ru",
                                                    "Бутылки не должны падать в воду" + kLayoutOne},
                                           HintCase{"Level27Korean", 27, "ko", "authored hint"},
                                           HintCase{"Level26KeepsItsText", 26, "de", "authored hint"}),
                         [](const auto& info) { return std::string(info.param.name); });

struct OfferCase {
  const char* lang;
  float skipSize, continueSize;  // the scene's own sizes are 22 and 28
};
void PrintTo(const OfferCase& c, std::ostream* os) { *os << c.lang; }

struct OfferLabels : LevelScenario, ::testing::WithParamInterface<OfferCase> {};

// The expected words come from the same language table the labels use, so this checks which text
// each label picks, not its wording. The sizes are checked against fixed numbers.
TEST_P(OfferLabels, TakeTheLanguagesWordsAndFontSize) {
  GameLanguage::setCommandLineLanguage(GetParam().lang);
  load(smallLevel(5));
  // The labels act when they first come to life, as their panels open.
  ctx.findIncludingInactive("gameFailed")->setActive(true);
  ctx.findIncludingInactive("rewardCanvas")->setActive(true);
  frames(1);
  auto* skip = ctx.findIncludingInactive("skipLevelText")->getComponent<engine::Text>();
  auto* cont = ctx.findIncludingInactive("rewardPrompt")->getComponent<engine::Text>();
  EXPECT_EQ(skip->text(), GameLanguage::text(TextId::SkipLevelPrompt));
  EXPECT_EQ(cont->text(), GameLanguage::text(TextId::ContinuePrompt));
  EXPECT_EQ(skip->fontSize, GetParam().skipSize);
  EXPECT_EQ(cont->fontSize, GetParam().continueSize);
  EXPECT_TRUE(skip->bold);
  EXPECT_TRUE(cont->bold);
}

// English, German, Spanish, Turkish, Chinese and Korean keep the scene's 22 and 28; each other row
// changes at least one size.
INSTANTIATE_TEST_SUITE_P(Languages, OfferLabels,
                         ::testing::Values(OfferCase{"en", 22, 28}, OfferCase{"fr", 28, 25}, OfferCase{"de", 22, 28},
                                           OfferCase{"ja", 23, 28}, OfferCase{"ru", 22, 25}, OfferCase{"ar", 22, 25},
                                           OfferCase{"pl", 22, 25}, OfferCase{"pt", 22, 25}, OfferCase{"it", 22, 23},
                                           OfferCase{"nl", 22, 20}, OfferCase{"es", 22, 28}, OfferCase{"tr", 22, 28},
                                           OfferCase{"zh", 22, 28}, OfferCase{"ko", 22, 28}),
                         [](const auto& info) { return std::string(info.param.lang); });

}  // namespace
