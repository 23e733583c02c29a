// Every text of every language drawn as the player sees it: each character has a glyph in the
// font its run is drawn with (Latin with diacritics, Cyrillic, Arabic, Chinese, Japanese), and
// every label of the main screens fits its box in every language.
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Content.h"
#include "core/ProcessState.h"
#include "localization/GameLanguage.h"
#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/SdlPainter.h"
#include "platform/engine/Text.h"
#include "platform/engine/TextShaper.h"
#include "scenes/LevelScene.h"
#include "scenes/MainMenuScene.h"

namespace {

using engine::FontFace;
using engine::TextShaper;
using L = GameLanguage::Language;

// The Debian fonts the game draws with, opened once.
class Fonts {
 public:
  // SDL_ttf counts its init calls, so this pair can live beside another user of the library that
  // makes its own.
  Fonts() { TTF_Init(); }
  ~Fonts() {
    // Fonts have to be closed before the library shuts down. An entry is null when its file could
    // not be opened.
    for (auto& [face, f] : open_)
      if (f) TTF_CloseFont(f);
    TTF_Quit();
  }
  // Opens a face on first request and keeps the result, even a null one, so a missing file is
  // tried once. The returned font still belongs to this object and must not be closed by the
  // caller.
  TTF_Font* get(FontFace face) {
    auto it = open_.find(face);
    if (it == open_.end()) it = open_.emplace(face, TTF_OpenFont(TextShaper::defaultFontPath(face), 24)).first;
    return it->second;
  }

 private:
  std::map<FontFace, TTF_Font*> open_;
};

// The characters of `text` that the font of their run cannot draw, as "U+XXXX in face N".
std::string missingGlyphs(Fonts& fonts, const std::string& text, bool bold) {
  // An empty result means everything can be drawn, which is why the tests compare with an empty
  // string and get the list of gaps as their failure message.
  std::string out;
  size_t start = 0;
  // Lines are taken one at a time so that the newline is never looked up as a glyph. The last line
  // ends at the text's size, which puts start one past it and stops the loop: "ab" gives end 2,
  // then start 3.
  while (start <= text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    for (const engine::TextRun& run : TextShaper::splitRuns(std::string_view(text).substr(start, end - start), bold)) {
      TTF_Font* f = fonts.get(run.font);
      // A font that did not open is reported like a missing glyph, so an absent font file fails
      // the test instead of passing unnoticed.
      if (!f) {
        out += " (font " + std::string(TextShaper::defaultFontPath(run.font)) + " missing)";
        continue;
      }
      for (char32_t c : TextShaper::decode(run.text)) {
        // The ordinary space and the ideographic space (U+3000) leave no mark, so a font without
        // them loses nothing visible.
        if (c == U' ' || c == 0x3000) continue;
        if (!TTF_GlyphIsProvided32(f, c)) {
          char buf[48];
          std::snprintf(buf, sizeof buf, " U+%04X in face %d", static_cast<unsigned>(c), static_cast<int>(run.font));
          out += buf;
        }
      }
    }
    start = end + 1;
  }
  return out;
}

// Both forms are needed: the text tables are asked by enum value, while the command line language
// is set by code.
struct LanguageCase {
  L language;
  const char* code;
};
void PrintTo(const LanguageCase& c, std::ostream* os) { *os << GameLanguage::nameOf(c.language); }

// Both suites below run over this list, so a language gets its glyph and fit checks only once it
// has a row here.
const LanguageCase kLanguages[] = {
    {L::English, "en"}, {L::Arabic, "ar"},  {L::Chinese, "zh"},  {L::Dutch, "nl"},  {L::French, "fr"},
    {L::German, "de"},  {L::Italian, "it"}, {L::Japanese, "ja"}, {L::Polish, "pl"}, {L::Portuguese, "pt"},
    {L::Russian, "ru"}, {L::Spanish, "es"}, {L::Turkish, "tr"},
};

// The language choice is process-wide, so state is reset on both sides of a test to keep one case
// from leaking into the next.
struct EveryText : ::testing::TestWithParam<LanguageCase> {
  void SetUp() override { resetProcessState(); }
  void TearDown() override { resetProcessState(); }
};

TEST_P(EveryText, HasAGlyphForEveryCharacter) {
  Fonts fonts;
  const L language = GetParam().language;
  // Walks the ids by number, so they must run from 0 to kTextCount - 1 without gaps. The language
  // is passed in directly and the current one is left alone.
  for (int i = 0; i < GameLanguage::kTextCount; ++i) {
    const std::string t = GameLanguage::textIn(static_cast<TextId>(i), language);
    // Weight takes part in choosing each run's font, so a character present in the regular face
    // may still be absent from the bold one.
    for (bool bold : {false, true})
      EXPECT_EQ(missingGlyphs(fonts, t, bold), "") << GameLanguage::nameOf(static_cast<TextId>(i));
  }
  // Each language in the list must have a hint for these three levels; a missing one ends the test
  // here.
  for (int level : {25, 27, 28}) {
    auto hint = GameLanguage::waterWarningIn(level, language);
    ASSERT_TRUE(hint);
    EXPECT_EQ(missingGlyphs(fonts, *hint, false), "") << "water hint of level " << level;
  }
}

// The labels of a built screen, drawn with the game's painter in `language`.
struct Screens : ::testing::TestWithParam<LanguageCase> {
  engine::Context ctx;
  // Declared after the context it is built on, so it is destroyed first.
  std::unique_ptr<engine::RenderSystem> system;
  void SetUp() override {
    resetProcessState();
    ctx.log().setEcho(false);
    system = std::make_unique<engine::RenderSystem>(ctx, engine::RenderBackend::Offscreen, engine::FontFiles{});
    std::string error;
    // A fatal failure in SetUp keeps the test body from running, so the body can use the painter
    // without checking the start again.
    ASSERT_TRUE(system->start(&error)) << error;
    ctx.setRenderer(system.get());
    registerMainMenuScene(ctx);
    LevelScene::registerAll(ctx, contentRoot() / "levels");
    GameLanguage::setCommandLineLanguage(GetParam().code);
  }
  void TearDown() override { resetProcessState(); }
};

TEST_P(Screens, EveryLabelFitsItsBoxAndHasItsGlyphs) {
  Fonts fonts;
  engine::SdlPainter& painter = *system->painter();
  // Counts the texts measured, so a run that finds no labels fails at the end instead of passing
  // with nothing checked.
  int checked = 0;
  for (const char* scene : {"MainMenu", "LEVEL1", "LEVEL2"}) {
    ASSERT_TRUE(ctx.loadSceneNow(scene));
    for (int i = 0; i < 3; ++i) ctx.runFrame(1.0f / 60);
    for (const auto& go : ctx.objects()) {
      const auto* rt = go->getComponent<engine::RectTransform>();
      for (engine::Text* t : go->getComponents<engine::Text>()) {
        // Without a rect there is no box to fit, and an empty text has nothing to draw.
        if (t->text().empty() || !rt) continue;
        std::vector<std::string> shown{t->text()};
        // The won panel's title also carries the three world-end congratulations.
        if (go->name() == "txt")
          for (TextId end : {TextId::ForestWorldCompleted, TextId::DesertWorldCompleted, TextId::SnowWorldCompleted})
            shown.push_back(GameLanguage::text(end));
        for (const std::string& text : shown) {
          ++checked;
          const std::string where = std::string(scene) + "/" + go->name() + " \"" + text + "\"";
          EXPECT_EQ(missingGlyphs(fonts, text, t->bold), "") << where;
          // As the label draws itself: its style, fitted to its box.
          const engine::Rect box = rt->screenRect();
          engine::TextStyle s = t->style();
          s.size = painter.fitTextSize(text, s, box);
          // Shrinking may go down to 12, or to the label's own size if that is smaller: a 28 label
          // may drop to 12, but a 10 label must stay at 10.
          EXPECT_GE(s.size, std::min(t->fontSize, 12.0f)) << where << " is drawn too small to read";
          // The box width is handed over as the wrapping width only for labels that wrap; others
          // are measured with 0 and must fit on their own.
          const engine::Vec2 m = painter.measureText(text, s, s.wrap ? box.w : 0);
          const float oneLine = painter.measureText("Ag", s, 0).y;
          EXPECT_LE(m.x, box.w + 0.5f) << where << " is wider than its label";
          EXPECT_LE(m.y, std::max(box.h, oneLine) + 0.5f) << where << " is taller than its label";
        }
      }
    }
  }
  EXPECT_GT(checked, 0);
}

// The language's name is used as the test name, so it may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(Languages, EveryText, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(GameLanguage::nameOf(info.param.language)); });
INSTANTIATE_TEST_SUITE_P(Languages, Screens, ::testing::ValuesIn(kLanguages),
                         [](const auto& info) { return std::string(GameLanguage::nameOf(info.param.language)); });

}  // namespace
