/*
 * Checks how text is cut into runs of one script, font and direction, and how those runs are
 * wrapped into lines. The run tests compare splitRuns() with tables of expected runs, and smaller
 * tests cover paragraph direction and the choice of font. The layout tests pass in a measuring
 * function that gives ten units per character, so no font is loaded and a line's capacity can be
 * worked out by hand. Runs come in visual order, leftmost first, while the text inside a run keeps
 * its reading order.
 */
#include "platform/engine/TextShaper.h"

#include <gtest/gtest.h>

#include <ostream>

namespace engine {

// Readable runs in failure messages (found by GoogleTest next to TextRun).
void PrintTo(const TextRun& r, std::ostream* os) {
  *os << "{\"" << r.text << "\" " << TextShaper::scriptTag(r.script) << " font" << static_cast<int>(r.font)
      << (r.direction == TextDirection::RightToLeft ? " rtl" : " ltr") << "}";
}

namespace {

constexpr auto L = TextDirection::LeftToRight;
constexpr auto R = TextDirection::RightToLeft;

// One row of the run table. A trailing space in a right-to-left run is still stored last, although
// it appears on the left of the word.
struct RunCase {
  const char* name;
  const char* text;
  bool bold;
  std::vector<TextRun> expected;  // visual order
};
// Labels the row by its name; the full text and runs are printed by the checks themselves.
void PrintTo(const RunCase& c, std::ostream* os) { *os << c.name; }

class RunSplitting : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunSplitting, GivesRunsInVisualOrder) {
  const RunCase& c = GetParam();
  std::vector<TextRun> runs = TextShaper::splitRuns(c.text, c.bold);
  // Stops here on a wrong count, since the loop below indexes both lists. The runs found are
  // printed to show where the split went wrong.
  ASSERT_EQ(runs.size(), c.expected.size()) << ::testing::PrintToString(runs);
  for (size_t i = 0; i < runs.size(); ++i) EXPECT_EQ(runs[i], c.expected[i]) << "run " << i;
}

// The first strong letter sets the paragraph direction, and that decides the order of the runs. In
// ArabicInsideLatinParagraph "Score: " comes first, but the number after the Arabic word belongs
// to the right-to-left stretch and so lands left of it. Spaces and Latin punctuation stay with a
// Latin or Arabic neighbour but never join a CJK or Hangul run, which is why the Korean case
// yields " 5" with its space. Bold changes the Sans face alone, and empty text gives no runs at
// all, not one empty run.
INSTANTIATE_TEST_SUITE_P(
    Table, RunSplitting,
    ::testing::Values(
        RunCase{"PureLatin", "Hello, world!", false, {{"Hello, world!", Script::Latin, FontFace::Sans, L}}},
        RunCase{"LatinWithNumber", "Level 12 of 3.5%", false, {{"Level 12 of 3.5%", Script::Latin, FontFace::Sans, L}}},
        // Digits after Arabic read left to right on their own, to the left of the word.
        RunCase{"ArabicWithDigits",
                "مستوى 12",
                false,
                {{"12", Script::Latin, FontFace::Sans, L}, {"مستوى ", Script::Arabic, FontFace::Sans, R}}},
        RunCase{"ArabicIndicDigits",
                "مستوى ١٢",
                false,
                {{"١٢", Script::Arabic, FontFace::Sans, L}, {"مستوى ", Script::Arabic, FontFace::Sans, R}}},
        RunCase{"ArabicWithLatinWord",
                "مرحبا Vantrelo",
                false,
                {{"Vantrelo", Script::Latin, FontFace::Sans, L}, {"مرحبا ", Script::Arabic, FontFace::Sans, R}}},
        RunCase{"ArabicTwoWordsAroundLatin",
                "العب Vantrelo الآن",
                false,
                {{" الآن", Script::Arabic, FontFace::Sans, R},
                 {"Vantrelo", Script::Latin, FontFace::Sans, L},
                 {"العب ", Script::Arabic, FontFace::Sans, R}}},
        RunCase{"ArabicPunctuationStaysInRun", "مرحبا!", false, {{"مرحبا!", Script::Arabic, FontFace::Sans, R}}},
        RunCase{"ArabicInsideLatinParagraph",
                "Score: مستوى 5",
                false,
                {{"Score: ", Script::Latin, FontFace::Sans, L},
                 {"5", Script::Latin, FontFace::Sans, L},
                 {"مستوى ", Script::Arabic, FontFace::Sans, R}}},
        RunCase{"HebrewWithYear",
                "שלום 2024",
                false,
                {{"2024", Script::Latin, FontFace::Sans, L}, {"שלום ", Script::Hebrew, FontFace::Sans, R}}},
        RunCase{"Chinese", "你好，世界", false, {{"你好，世界", Script::Han, FontFace::Cjk, L}}},
        RunCase{"JapaneseKanaAndKanji", "ひらがなと漢字", false, {{"ひらがなと漢字", Script::Kana, FontFace::Cjk, L}}},
        RunCase{"KoreanLeavesDigitsToTheLatinFont",
                "레벨 5",
                false,
                {{"레벨", Script::Hangul, FontFace::Hangul, L}, {" 5", Script::Latin, FontFace::Sans, L}}},
        RunCase{"Russian", "Привет, мир", false, {{"Привет, мир", Script::Cyrillic, FontFace::Sans, L}}},
        RunCase{"LatinThenCyrillic",
                "Level Уровень",
                false,
                {{"Level ", Script::Latin, FontFace::Sans, L}, {"Уровень", Script::Cyrillic, FontFace::Sans, L}}},
        // The CJK font lacks Latin punctuation, so neutrals never join a CJK run.
        RunCase{"MixedPunctuationFollowsNeighbours",
                "Level 3: 你好!",
                false,
                {{"Level 3: ", Script::Latin, FontFace::Sans, L},
                 {"你好", Script::Han, FontFace::Cjk, L},
                 {"!", Script::Latin, FontFace::Sans, L}}},
        RunCase{"MiddleDotBetweenScripts",
                "2026 · 你好",
                false,
                {{"2026 · ", Script::Latin, FontFace::Sans, L}, {"你好", Script::Han, FontFace::Cjk, L}}},
        RunCase{"ChinesePunctuationStaysChinese", "你好。", false, {{"你好。", Script::Han, FontFace::Cjk, L}}},
        RunCase{"PunctuationOnly", "?!", false, {{"?!", Script::Latin, FontFace::Sans, L}}},
        RunCase{"BoldLatinKeepsCjkFont",
                "Bold 你",
                true,
                {{"Bold ", Script::Latin, FontFace::SansBold, L}, {"你", Script::Han, FontFace::Cjk, L}}},
        RunCase{"Empty", "", false, {}}));

TEST(RunSplitting, MalformedUtf8BecomesReplacementCharacters) {
  // The literals are split because a hex escape takes in as many hex digits as follow, and b and c
  // are such digits.
  std::vector<TextRun> runs = TextShaper::splitRuns(
      "a\xff"
      "b\xe4\xbd"
      "c");
  ASSERT_EQ(runs.size(), 1u);
  // The lone byte and the cut-off three-byte sequence each become one U+FFFD, so two bad bytes in
  // a row can give a single character. The replacements do not break the Latin run either.
  EXPECT_EQ(runs[0].text,
            "a\xef\xbf\xbd"
            "b\xef\xbf\xbd"
            "c");
}

// Digits and spaces are not strong, so they are passed over: "12" before an Arabic word leaves the
// paragraph right to left. Text with no strong letter falls back to left to right.
TEST(RunSplitting, ParagraphDirectionComesFromFirstStrongLetter) {
  EXPECT_EQ(TextShaper::paragraphDirection("12 مستوى"), R);
  EXPECT_EQ(TextShaper::paragraphDirection("12 level مستوى"), L);
  EXPECT_EQ(TextShaper::paragraphDirection("123"), L);
  EXPECT_EQ(TextShaper::paragraphDirection(""), L);
}

struct FontCase {
  Script script;
  bool bold;
  FontFace expected;
};
// These rows have no name, so the label is built from the script tag, with "_bold" added where it
// applies.
void PrintTo(const FontCase& c, std::ostream* os) { *os << TextShaper::scriptTag(c.script) << (c.bold ? "_bold" : ""); }

class FontChoice : public ::testing::TestWithParam<FontCase> {};

TEST_P(FontChoice, PicksTheFaceThatHasTheScript) {
  EXPECT_EQ(TextShaper::fontFor(GetParam().script, GetParam().bold), GetParam().expected);
}

// Latin, Cyrillic, Greek, Arabic and Hebrew share the Sans faces and follow the bold flag. Han
// ignores it and stays on Cjk, which also serves Kana, while Hangul has a face of its own.
INSTANTIATE_TEST_SUITE_P(
    Table, FontChoice,
    ::testing::Values(FontCase{Script::Latin, false, FontFace::Sans}, FontCase{Script::Latin, true, FontFace::SansBold},
                      FontCase{Script::Cyrillic, false, FontFace::Sans},
                      FontCase{Script::Greek, true, FontFace::SansBold},
                      FontCase{Script::Arabic, false, FontFace::Sans},
                      FontCase{Script::Arabic, true, FontFace::SansBold},
                      FontCase{Script::Hebrew, false, FontFace::Sans}, FontCase{Script::Han, false, FontFace::Cjk},
                      FontCase{Script::Han, true, FontFace::Cjk}, FontCase{Script::Kana, false, FontFace::Cjk},
                      FontCase{Script::Hangul, false, FontFace::Hangul}));

// ---------------------------------------------------------------- wrapping

// Ten units per character, whatever the script: wrapping decisions are then easy to read.
float tenPerChar(const TextRun& r) { return 10.0f * static_cast<float>(TextShaper::decode(r.text).size()); }

// Joins the runs of a line from left to right. On a line that mixes directions this is not the
// reading order, so such lines are better checked run by run.
std::vector<std::string> lineTexts(const std::vector<TextLine>& lines) {
  std::vector<std::string> out;
  for (const TextLine& l : lines) {
    std::string s;
    for (const TextRun& r : l.runs) s += r.text;
    out.push_back(s);
  }
  return out;
}

using Lines = std::vector<std::string>;

TEST(TextLayout, WrapsAtSpacesAndDropsTheBreakingSpace) {
  // "one two" takes 70 of the 75 units and adding "three" would take 130. The space at the break
  // counts for neither line, so the widths are 70 and 50.
  auto lines = TextShaper::layout("one two three", 75, false, tenPerChar);
  EXPECT_EQ(lineTexts(lines), (Lines{"one two", "three"}));
  EXPECT_FLOAT_EQ(lines[0].width, 70);
  EXPECT_FLOAT_EQ(lines[1].width, 50);
}

TEST(TextLayout, NoWidthMeansNoWrapping) {
  // A width of 0 means unlimited here, not a line with no room.
  EXPECT_EQ(lineTexts(TextShaper::layout("one two three", 0, false, tenPerChar)), (Lines{"one two three"}));
}

TEST(TextLayout, NewlinesStartParagraphsAndKeepEmptyLines) {
  EXPECT_EQ(lineTexts(TextShaper::layout("a\n\nb", 0, false, tenPerChar)), (Lines{"a", "", "b"}));
  // A carriage return with its newline is one break: no empty line appears and no stray character
  // stays behind on "a".
  EXPECT_EQ(lineTexts(TextShaper::layout("a\r\nb", 100, false, tenPerChar)), (Lines{"a", "b"}));
}

TEST(TextLayout, CutsAWordWiderThanTheLine) {
  // Three characters take 30 of the 35 units and a fourth would need 40, so the word is cut after
  // every third one.
  EXPECT_EQ(lineTexts(TextShaper::layout("abcdefghij", 35, false, tenPerChar)), (Lines{"abc", "def", "ghi", "j"}));
  // Even a line narrower than one character takes one, so layout always ends.
  EXPECT_EQ(lineTexts(TextShaper::layout("ab", 5, false, tenPerChar)), (Lines{"a", "b"}));
}

TEST(TextLayout, BreaksBetweenCjkCharactersButNotBeforeClosingPunctuation) {
  EXPECT_EQ(lineTexts(TextShaper::layout("你好世界你好", 25, false, tenPerChar)), (Lines{"你好", "世界", "你好"}));
  // Two characters fit, but breaking after them would put the full stop at the start of a line.
  // The break moves one character earlier, and the first line stays shorter than it could be.
  EXPECT_EQ(lineTexts(TextShaper::layout("你好。世界", 25, false, tenPerChar)), (Lines{"你", "好。", "世界"}));
}

TEST(TextLayout, RightToLeftLinesKeepReadingOrderTopToBottom) {
  auto lines = TextShaper::layout("مرحبا بكم في اللعبة", 60, false, tenPerChar);
  ASSERT_EQ(lines.size(), 3u);
  // The second line is exactly 60 wide and still fits, so the limit is inclusive. Lines are cut in
  // reading order, which keeps the first words on top.
  EXPECT_EQ(lineTexts(lines), (Lines{"مرحبا", "بكم في", "اللعبة"}));
  for (const TextLine& l : lines)
    for (const TextRun& r : l.runs) EXPECT_EQ(r.direction, R);
}

TEST(TextLayout, WrappedArabicLineKeepsItsDigitsLeftToRight) {
  // The paragraph is right to left even on a line that starts with digits.
  auto lines = TextShaper::layout("مستوى 12 رائع", 80, false, tenPerChar);
  ASSERT_EQ(lines.size(), 2u);
  ASSERT_EQ(lines[0].runs.size(), 2u);
  // The first line holds 8 characters, exactly 80 units. Index 0 is its left end, so the number
  // stored after the word comes before it here.
  EXPECT_EQ(lines[0].runs[0].text, "12");
  EXPECT_EQ(lines[0].runs[0].direction, L);
  EXPECT_EQ(lines[0].runs[1].direction, R);
}

}  // namespace
}  // namespace engine
