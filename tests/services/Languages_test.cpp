// Which language a text is chosen in, the texts of the thirteen languages where their spaces and
// line breaks are easy to lose, the water hint's layouts, and a texts file that cannot be used.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/Content.h"
#include "core/ProcessState.h"
#include "localization/GameLanguage.h"
#include "localization/UiText.h"

namespace {

using L = GameLanguage::Language;
namespace fs = std::filesystem;

// The locale variables a desktop reads, set for one test and put back after it.
struct Locale : ::testing::Test {
  // TearDown pairs this list with saved by index, so both must keep the same order.
  static constexpr const char* kVars[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
  // An empty optional means the variable was not set, which is different from being set to an
  // empty text.
  std::vector<std::optional<std::string>> saved;
  void SetUp() override {
    // Tests that set just a locale variable need no command-line language left from an earlier
    // test, because that one would win.
    resetProcessState();
    for (const char* v : kVars) {
      const char* now = std::getenv(v);
      // The value is copied before unsetenv, as the pointer from getenv need not stay valid once
      // the environment changes.
      saved.push_back(now ? std::optional<std::string>(now) : std::nullopt);
      unsetenv(v);
    }
  }
  void TearDown() override {
    // Runs over what was really saved, so a SetUp that stopped early cannot lead to variables it
    // never recorded.
    for (size_t i = 0; i < saved.size(); ++i) {
      if (saved[i])
        setenv(kVars[i], saved[i]->c_str(), 1);
      else
        unsetenv(kVars[i]);
    }
    // Some tests here load a bad texts file, while others expect the shipped texts without loading
    // them, so that state must not outlive its test.
    resetProcessState();
  }
};

struct ResolveCase {
  const char* name;
  std::string lang;     // LANG
  std::string cmdLine;  // --lang
  L expected;
  // False when English is merely the fallback; en_GB and C.UTF-8 give true, sv_SE and no locale at
  // all give false.
  bool known;
};
void PrintTo(const ResolveCase& c, std::ostream* os) { *os << c.name; }

// Locale is already a ::testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second Test base.
struct Resolution : Locale, ::testing::WithParamInterface<ResolveCase> {};

TEST_P(Resolution, PicksTheGameLanguage) {
  const ResolveCase& c = GetParam();
  // An empty lang leaves LANG unset, as SetUp made it, instead of setting it to an empty text.
  if (!c.lang.empty()) setenv("LANG", c.lang.c_str(), 1);
  // Called for an empty text too, which has to count as no choice: with de_DE and "" the result is
  // still German.
  GameLanguage::setCommandLineLanguage(c.cmdLine);
  EXPECT_EQ(GameLanguage::current(), c.expected);
  EXPECT_EQ(GameLanguage::knowsCurrent(), c.known);
  // Ties the plain lookup to the resolved language; for a fallback case such as ko_KR both sides
  // are the English text.
  EXPECT_EQ(GameLanguage::text(TextId::WorldLabel), GameLanguage::textIn(TextId::WorldLabel, c.expected));
}

// Chinese is matched by the bare "zh" alone in these rows: zh_CN, zh_SG, zh-Hans, zh_TW and zh_HK
// all end in English and count as not known. A command-line language that is not known does not
// give way to the locale either: ru_RU with "ko" gives English, not Russian.
INSTANTIATE_TEST_SUITE_P(
    Table, Resolution,
    ::testing::Values(ResolveCase{"GermanLocale", "de_DE.UTF-8", "", L::German, true},
                      ResolveCase{"FrenchCanada", "fr_CA.UTF-8", "", L::French, true},
                      ResolveCase{"BrazilianPortuguese", "pt_BR.UTF-8", "", L::Portuguese, true},
                      ResolveCase{"ArabicEgypt", "ar_EG.UTF-8", "", L::Arabic, true},
                      ResolveCase{"Turkish", "tr_TR.UTF-8", "", L::Turkish, true},
                      ResolveCase{"PlainChineseIsChinese", "zh", "", L::Chinese, true},
                      ResolveCase{"SimplifiedChineseGetsEnglish", "zh_CN.UTF-8", "", L::English, false},
                      ResolveCase{"SingaporeChineseGetsEnglish", "zh_SG", "", L::English, false},
                      ResolveCase{"HansScriptGetsEnglish", "zh-Hans", "", L::English, false},
                      ResolveCase{"TraditionalChineseGetsEnglish", "zh_TW.UTF-8", "", L::English, false},
                      ResolveCase{"HongKongChineseGetsEnglish", "zh_HK", "", L::English, false},
                      ResolveCase{"KoreanGetsEnglish", "ko_KR.UTF-8", "", L::English, false},
                      ResolveCase{"SwedishGetsEnglish", "sv_SE.UTF-8", "", L::English, false},
                      ResolveCase{"EnglishIsKnown", "en_GB.UTF-8", "", L::English, true},
                      ResolveCase{"CLocaleIsEnglish", "C.UTF-8", "", L::English, true},
                      ResolveCase{"NoLocaleAtAll", "", "", L::English, false},
                      ResolveCase{"CommandLineWins", "de_DE.UTF-8", "ja", L::Japanese, true},
                      ResolveCase{"CommandLineZhIsChinese", "en_US.UTF-8", "zh", L::Chinese, true},
                      ResolveCase{"CommandLineZhCnIsEnglish", "de_DE.UTF-8", "zh_CN", L::English, false},
                      ResolveCase{"CommandLineKorean", "ru_RU.UTF-8", "ko", L::English, false}),
    [](const auto& info) { return std::string(info.param.name); });

// Each step leaves the weaker variables set, so the new one has to beat them and not just fill a
// gap. LANGUAGE holds a list parted by colons, and "pl:de" gives Polish.
TEST_F(Locale, VariablesAreReadInTheirOrder) {
  setenv("LANG", "fr_FR.UTF-8", 1);
  EXPECT_EQ(GameLanguage::current(), L::French);
  setenv("LC_MESSAGES", "it_IT.UTF-8", 1);
  EXPECT_EQ(GameLanguage::current(), L::Italian) << "LC_MESSAGES before LANG";
  setenv("LC_ALL", "es_ES.UTF-8", 1);
  EXPECT_EQ(GameLanguage::current(), L::Spanish) << "LC_ALL before LC_MESSAGES";
  setenv("LANGUAGE", "pl:de", 1);
  EXPECT_EQ(GameLanguage::current(), L::Polish) << "the first entry of LANGUAGE first";
}

// A language remembered from the first lookup would fail at the second. The last step also shows
// the command line winning over an LANG that is still set to Russian.
TEST_F(Locale, EveryLookupReadsTheLanguageAgain) {
  setenv("LANG", "de_DE.UTF-8", 1);
  EXPECT_EQ(GameLanguage::text(TextId::WorldLabel), "Welt");
  setenv("LANG", "ru_RU.UTF-8", 1);
  EXPECT_EQ(GameLanguage::text(TextId::WorldLabel), "Мир");
  GameLanguage::setCommandLineLanguage("nl");
  EXPECT_EQ(GameLanguage::text(TextId::WorldLabel), "Wereld");
}

// The entries whose spaces, line breaks or oddities a careless edit of the file would lose.
struct ExactCase {
  const char* name;
  TextId id;
  L language;
  std::string expected;
};
void PrintTo(const ExactCase& c, std::ostream* os) { *os << c.name; }
struct ExactText : Locale, ::testing::WithParamInterface<ExactCase> {};

// textIn is given its language outright, so neither the locale nor the command line plays a part
// in these cases.
TEST_P(ExactText, IsExactlyAsWritten) {
  EXPECT_EQ(GameLanguage::textIn(GetParam().id, GetParam().language), GetParam().expected);
}

// World names and lock hints are the same in each language tested: asking for NatureWorldName in
// Russian gives "Africa". The German row for WaterFailTitle equals its LevelFailedTitle, while the
// English pair differs by the " !" at the end.
INSTANTIATE_TEST_SUITE_P(
    Table, ExactText,
    ::testing::Values(
        ExactCase{"EnglishClearedHasFiveSpaces", TextId::LevelClearedTitle, L::English, "Level     Completed !"},
        ExactCase{"EnglishSnowEndIsTheClearedText", TextId::SnowWorldCompleted, L::English, "Level     Completed !"},
        ExactCase{"EnglishWaterTitleHasNoMark", TextId::WaterFailTitle, L::English, "Level Failed"},
        ExactCase{"GermanWaterTitleIsTheFailedTitle", TextId::WaterFailTitle, L::German, "Level gescheitert"},
        ExactCase{"GermanFailedTitle", TextId::LevelFailedTitle, L::German, "Level gescheitert"},
        ExactCase{"TurkishHowToPlay", TextId::HowToPlayTitle, L::Turkish, "Seviye Temizlendi"},
        ExactCase{"EnglishHowToPlayEndsWithASpace", TextId::HowToPlayTitle, L::English, "How to Play "},
        ExactCase{"ArabicSnowEndStartsWithASpace", TextId::SnowWorldCompleted, L::Arabic,
                  " تهانينا! \n جميع المستويات تطهيرها \n في سنو وورلد."},
        ExactCase{"ArabicContinueHasADoubleSpace", TextId::ContinuePrompt, L::Arabic, " شاهد  الفيديولمواصلة اللعب"},
        ExactCase{"ChineseContinueIsOneLine", TextId::ContinuePrompt, L::Chinese, "观看视频 继续玩.."},
        ExactCase{"GermanForestEndKeepsItsSpaces", TextId::ForestWorldCompleted, L::German,
                  "Herzliche Glückwünsche! \n Du hast alle Wald \n World Levels beendet."},
        ExactCase{"JapaneseSkipBreaksOnce", TextId::SkipLevelPrompt, L::Japanese,
                  "レベルをスキップするために\nビデオを見る"},
        ExactCase{"ItalianSkipHasASpaceBeforeTheBreak", TextId::SkipLevelPrompt, L::Italian,
                  "Guarda il video \nper saltare il livello"},
        ExactCase{"PolishWorldLabel", TextId::WorldLabel, L::Polish, "Świat"},
        ExactCase{"WorldNamesStayEnglish", TextId::NatureWorldName, L::Russian, "Africa"},
        ExactCase{"LockHintsStayEnglish", TextId::SnowLockedHint, L::Japanese,
                  "Get minimum of 40 stars in Egypt World to unlock this world . . ."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Locale, EveryTranslatedTextHasAllThirteenLanguages) {
  // Must hold before the loops mean anything, because a texts file with a problem leaves the game
  // with English texts.
  ASSERT_EQ(GameLanguage::textsProblem(), "");
  // The casts need the translated identifiers to be numbered from 0 without gaps, ahead of any
  // that exist in English alone, and the languages from 0 with English first.
  for (int i = 0; i < GameLanguage::kTranslatedCount; ++i)
    for (int l = 0; l < GameLanguage::kLanguageCount; ++l) {
      const std::string t = GameLanguage::textIn(static_cast<TextId>(i), static_cast<L>(l));
      EXPECT_FALSE(t.empty()) << GameLanguage::nameOf(static_cast<TextId>(i));
      // No translation reads like the English: one that fell back to English would show here.
      if (l != 0) {
        EXPECT_NE(t, GameLanguage::textIn(static_cast<TextId>(i), L::English))
            << GameLanguage::nameOf(static_cast<TextId>(i)) << " in " << GameLanguage::nameOf(static_cast<L>(l));
      }
    }
}

TEST_F(Locale, LevelClearedTitleOfTheLastLevelOfEachWorld) {
  // With a language other than English chosen, the title must follow the current language as well
  // as the level number.
  GameLanguage::setCommandLineLanguage("es");
  EXPECT_EQ(GameLanguage::levelClearedText(150), GameLanguage::textIn(TextId::ForestWorldCompleted, L::Spanish));
  EXPECT_EQ(GameLanguage::levelClearedText(224), GameLanguage::textIn(TextId::DesertWorldCompleted, L::Spanish));
  EXPECT_EQ(GameLanguage::levelClearedText(36), GameLanguage::textIn(TextId::SnowWorldCompleted, L::Spanish));
  // 12 and 24 are included to show that the end of a block of numbers does not by itself bring the
  // world text; 35 and 149 stand just before a last level.
  for (int level : {1, 12, 24, 35, 149, 213})
    EXPECT_EQ(GameLanguage::levelClearedText(level), "Nivel completado") << level;
}

// ---------------------------------------------------------------- the water hint

std::string sp(int n) { return std::string(static_cast<size_t>(n), ' '); }

struct WaterCase {
  const char* name;
  int level;
  L language;
  std::string expected;
};
// Prints the case name in place of the bytes of a struct that holds a std::string.
void PrintTo(const WaterCase& c, std::ostream* os) { *os << c.name; }
struct WaterHint : Locale, ::testing::WithParamInterface<WaterCase> {};

TEST_P(WaterHint, LinesUpTheArrowsOverTheWater) {
  // The level and language are passed in directly, so the result does not depend on what the
  // machine is set to. A missing hint stops the test here, before it is dereferenced.
  auto w = GameLanguage::waterWarningIn(GetParam().level, GetParam().language);
  ASSERT_TRUE(w);
  // The whole text is compared, not its lines, so a stray break or space at the end fails too.
  EXPECT_EQ(*w, GetParam().expected);
}

const std::string kEnglish = "Bottles should not fall in water";
// Starts with the break that ends the sentence and has none at its own end, so it can be appended
// to any one-line sentence. The triple covers columns 20-22 and the pair 21-22, counted from 0.
const std::string kLayoutOne = "\n" + sp(20) + "↓↓↓\n" + sp(21) + "↓↓";
// Two groups of arrows: 12 spaces and 3 arrows reach column 14, 25 more spaces put the second
// triple at 40-42. Below, 13 + 2 + 26 puts the second pair at 41-42. The 27 spaces after the
// second triple belong to the expected text.
const std::string kLayoutTwo = "\n" + sp(12) + "↓↓↓" + sp(25) + "↓↓↓" + sp(27) + "\n" + sp(13) + "↓↓" + sp(26) + "↓↓";
// This sentence already takes two lines, which is why the German cases below add one row of arrows
// and not two.
const std::string kGerman = "Flaschen sollten nichtins Wasser\n" + sp(19) + "fallen";

// Each expected hint is three lines tall: a one-line sentence with two rows of arrows, or a
// two-line sentence with one row. The level alone does not decide the layout: at level 27 English
// and Chinese take the two groups, Dutch the single one. With one row, level 27 has no spaces
// after its last arrow.
INSTANTIATE_TEST_SUITE_P(
    Table, WaterHint,
    ::testing::Values(
        WaterCase{"EnglishLevel25", 25, L::English, kEnglish + kLayoutOne},
        WaterCase{"EnglishLevel28", 28, L::English, kEnglish + kLayoutOne},
        WaterCase{"EnglishLevel27", 27, L::English, kEnglish + kLayoutTwo},
        WaterCase{"DutchLevel27TakesLayoutOne", 27, L::Dutch, "Flessen mogen niet in water vallen" + kLayoutOne},
        WaterCase{"GermanLevel25OneArrowLine", 25, L::German, kGerman + "\n" + sp(20) + "↓↓↓"},
        WaterCase{"GermanLevel27OneArrowLine", 27, L::German, kGerman + "\n" + sp(12) + "↓↓↓" + sp(25) + "↓↓↓"},
        WaterCase{
            "FrenchLevel27", 27, L::French,
            "Les bouteilles ne devraient pas\n" + sp(10) + "tomber dans l'eau\n" + sp(12) + "↓↓↓" + sp(25) + "↓↓↓"},
        WaterCase{"ItalianLevel28", 28, L::Italian,
                  "Le bottiglie non dovrebbero cadere\n" + sp(19) + "in acqua\n" + sp(20) + "↓↓↓"},
        WaterCase{"ChineseLevel27", 27, L::Chinese, sp(10) + "瓶不应该落入水中" + kLayoutTwo},
        WaterCase{"TurkishLevel25", 25, L::Turkish, "Şişeler suya düşmemelidir" + kLayoutOne}),
    [](const auto& info) { return std::string(info.param.name); });

// waterWarning, unlike text, does not fall back to English when the language is not known; it
// returns nothing.
TEST_F(Locale, WaterHintOnlyOnItsLevelsAndOnlyInKnownLanguages) {
  setenv("LANG", "ko_KR.UTF-8", 1);
  EXPECT_FALSE(GameLanguage::waterWarning(25)) << "a language the game does not know keeps the authored hint";
  setenv("LANG", "zh_TW.UTF-8", 1);
  EXPECT_FALSE(GameLanguage::waterWarning(27));
  setenv("LANG", "en_US.UTF-8", 1);
  // The optional is compared with the string directly, and an empty optional is unequal to any
  // string, so no separate check is needed.
  EXPECT_EQ(GameLanguage::waterWarning(25), kEnglish + kLayoutOne);
  // The locale is still en_US here, so the level is the reason for getting nothing.
  for (int level : {1, 24, 26, 29, 36}) EXPECT_FALSE(GameLanguage::waterWarning(level)) << level;
}

// ---------------------------------------------------------------- a texts file that cannot be used

std::string goodFile() {
  // Read as binary so the bytes come through unchanged. If the file cannot be opened the result is
  // an empty string, and replaced() then reports its search text as not found.
  std::ifstream in(contentRoot() / "texts.json", std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Changes the first match and leaves later ones alone, so the search text has to meet the intended
// entry first.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const size_t at = text.find(from);
  // If the shipped file no longer holds the search text, this marker is written in its place. It
  // is not JSON, so the case fails visibly instead of testing an unchanged good file.
  if (at == std::string::npos) return "(not found: " + from + ")";
  return text.replace(at, from.size(), to);
}

struct BadCase {
  const char* name;
  // Both are pieces of raw JSON, quotes and commas included; an empty "to" deletes the piece.
  std::string from, to;  // one change to the good file
  std::string problem;   // what the error says after the file's name
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
struct BadFile : Locale, ::testing::WithParamInterface<BadCase> {};

TEST_P(BadFile, IsOneClearErrorAndTheGameGoesOnInEnglish) {
  // The case name is part of the file name, so cases do not write over each other's file.
  const fs::path file = fs::path(::testing::TempDir()) / (std::string("texts-") + GetParam().name + ".json");
  {
    // The inner block closes the stream, so the text is fully on disk before loadTexts reads it.
    std::ofstream out(file, std::ios::binary);
    out << replaced(goodFile(), GetParam().from, GetParam().to);
  }
  // German is chosen so that an English text afterwards shows the fallback and not the chosen
  // language.
  GameLanguage::setCommandLineLanguage("de");
  const std::string problem = GameLanguage::loadTexts(file);
  EXPECT_EQ(problem, file.string() + ": " + GetParam().problem + "; the texts are shown in English");
  // The problem is also kept after the call, for code that did not do the loading itself.
  EXPECT_EQ(GameLanguage::textsProblem(), problem);
  // Nothing of the bad file is used: every text is the English one.
  EXPECT_EQ(GameLanguage::text(TextId::WorldLabel), "World");
  EXPECT_EQ(GameLanguage::text(TextId::LevelClearedTitle), "Level     Completed !");
  // Interface labels go back to English together with the texts, even when the problem lies in
  // another section of the file.
  EXPECT_EQ(GameLanguage::label(UiLabel::PausedTitle), "Paused");
  fs::remove(file);
}

INSTANTIATE_TEST_SUITE_P(
    Table, BadFile,
    ::testing::Values(
        BadCase{"MissingLanguage", "      \"German\": \"Welt\",\n", "", "/texts/WorldLabel/German: missing"},
        BadCase{"EmptyText", "\"German\": \"Welt\"", "\"German\": \"\"", "/texts/WorldLabel/German: is empty"},
        BadCase{"NotAText", "\"German\": \"Welt\"", "\"German\": 7",
                "/texts/WorldLabel/German: must be a text in double quotes"},
        BadCase{"MisspeltLanguage", "\"German\": \"Welt\"", "\"Germen\": \"Welt\"",
                "/texts/WorldLabel/Germen: is not a known name"},
        BadCase{"UnknownText", "\"WorldLabel\": {", "\"WorldLabl\": {", "/texts/WorldLabel: missing"},
        BadCase{"MissingFixedText", "\"SnowWorldName\": \"Snowy\",", "", "/english/SnowWorldName: missing"},
        BadCase{"InterfaceWithoutEnglish", "\"PausedTitle\": {\"English\": \"Paused\"}", "\"PausedTitle\": {}",
                "/interface/PausedTitle/English: missing"},
        BadCase{"WrongFormat", "\"format\": 1", "\"format\": 2", "/format: must be 1"},
        BadCase{"BrokenJson", "\"format\": 1,", "\"format\": 1", "line 3, column 9: not valid JSON"},
        BadCase{"NumberBeyondADouble", "\"format\": 1", "\"format\": 1e999", "/: a number is too large"},
        // A misspelt name is echoed on the problem's one line, however it is written.
        BadCase{"NameWithALineBreak", "\"German\": \"Welt\"", "\"Ger\\nman\": \"Welt\"",
                "/texts/WorldLabel/Ger?man: is not a known name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Locale, MissingFileIsOneClearErrorAndEnglish) {
  const fs::path file = fs::path(::testing::TempDir()) / "no-such-texts.json";
  GameLanguage::setCommandLineLanguage("ru");
  const std::string problem = GameLanguage::loadTexts(file);
  // rfind from position 0 can match at the start alone, so this is a "starts with" check; whatever
  // follows "cannot be read" is left open.
  EXPECT_EQ(problem.rfind(file.string() + ": cannot be read", 0), 0u) << problem;
  EXPECT_EQ(GameLanguage::text(TextId::HowToPlayTitle), "How to Play ");
}

// However long a misspelt name, the problem stays one readable line, cut between characters.
TEST_F(Locale, ProblemWithALongNameIsCutToAReadableLength) {
  const fs::path file = fs::path(::testing::TempDir()) / "texts-long-name.json";
  {
    std::string name;
    // The letter takes two bytes in UTF-8, so the name is 4000 bytes long.
    for (int i = 0; i < 2000; ++i) name += "ж";
    std::ofstream out(file, std::ios::binary);
    out << replaced(goodFile(), "\"German\": \"Welt\"", "\"" + name + "\": \"Welt\"");
  }
  const std::string problem = GameLanguage::loadTexts(file);
  const std::string tail = "...; the texts are shown in English";
  // Without this, the subtraction below could wrap round to a huge position and substr would
  // throw.
  ASSERT_GT(problem.size(), tail.size());
  EXPECT_EQ(problem.rfind(file.string() + ": /texts/WorldLabel/ж", 0), 0u) << problem;
  EXPECT_EQ(problem.substr(problem.size() - tail.size()), tail);
  // At most 300 bytes, with the file's path counted among them, may stand before the dots.
  EXPECT_LE(problem.size(), 300 + tail.size());
  // The two bytes before the dots must be one whole letter; a cut in mid-character would leave its
  // first byte alone at the end.
  EXPECT_EQ(problem.substr(problem.size() - tail.size() - 2, 2), "ж");
  EXPECT_EQ(GameLanguage::text(TextId::WorldLabel), "World");
  fs::remove(file);
}

// An empty string is how loadTexts says that nothing is wrong.
TEST_F(Locale, ShippedFileIsGood) { EXPECT_EQ(GameLanguage::loadTexts(contentRoot() / "texts.json"), ""); }

}  // namespace
