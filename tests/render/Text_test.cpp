// Text through SDL_ttf on the offscreen backend: scripts, boxes, alignment, missing fonts.
#include <gtest/gtest.h>

#include <ostream>
#include <set>

#include "OffscreenScene.h"
#include "platform/engine/SdlPainter.h"
#include "platform/engine/TextMesh.h"

namespace engine::test {
namespace {

// Ink is found by exact comparison with this packed value, so a pixel that differs from the
// background in even one channel step counts.
const uint32_t kBlack = argb(kBackground);

// When nothing falls inside the box, minX stays above maxX (99999 against -1). The first inside
// pixel replaces both.
struct Ink {
  int inside = 0, outside = 0;
  int minX = 99999, maxX = -1;  // reference x range of the ink inside the box
};

// Counts non-background pixels inside `box` (with a small margin for anti-aliasing) and elsewhere.
Ink inkIn(const Texture& f, Rect box, float margin = 3) {
  Ink ink;
  for (int y = 0; y < f.height; ++y)
    for (int x = 0; x < f.width; ++x) {
      if (f.at(x, y) == kBlack) continue;
      // Texture rows count down from the top while box coordinates count up from the bottom, so y
      // is flipped, and the half pixel takes the pixel's centre. With a height of 720, row 0 lies
      // at y = 719.5.
      Vec2 ref{static_cast<float>(x) + 0.5f, Input::kScreenHeight - static_cast<float>(y) - 0.5f};
      // Both ends are inclusive. A box at x = 400 of width 480 with margin 3 accepts centres from
      // 397 to 883.
      bool in = ref.x >= box.x - margin && ref.x <= box.x + box.w + margin && ref.y >= box.y - margin &&
                ref.y <= box.y + box.h + margin;
      if (in) {
        ++ink.inside;
        ink.minX = std::min(ink.minX, x);
        ink.maxX = std::max(ink.maxX, x);
      } else {
        ++ink.outside;
      }
    }
  return ink;
}

class TextScene : public OffscreenScene {
 protected:
  // Draws nothing itself: it sets what the probe paints, and the text appears in the next frame().
  // A second call replaces the first text instead of adding another.
  void show(std::string text, TextStyle style, Rect box) {
    if (!probe) probe = ctx.createObject("label")->addComponent<ScreenProbe>();
    // The captures are copies because the painter calls this after show() has returned and its
    // arguments are gone.
    probe->paint = [text, style, box](Painter& p) { p.text(text, style, box); };
  }
  ScreenProbe* probe = nullptr;
};

struct ScriptCase {
  const char* name;
  const char* text;
  bool bold;
};
// GoogleTest finds this by argument lookup and prints the name beside a failing row, which is
// otherwise identified by its index.
void PrintTo(const ScriptCase& c, std::ostream* os) { *os << c.name; }

class TextInScripts : public TextScene, public ::testing::WithParamInterface<ScriptCase> {};

TEST_P(TextInScripts, PutsInkInsideItsBoxOnly) {
  TextStyle style;
  style.size = 32;
  style.bold = GetParam().bold;
  const Rect box{400, 300, 480, 80};
  show(GetParam().text, style, box);
  auto f = frame();
  Ink ink = inkIn(*f, box);
  EXPECT_GT(ink.inside, 150) << "no glyphs were drawn";
  EXPECT_EQ(ink.outside, 0);
  // Ink alone would not reveal one failed font in the mixed row, since the other scripts still
  // leave pixels. A font file that cannot be loaded logs an error.
  EXPECT_EQ(ctx.log().count(Log::Level::Error), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, TextInScripts,
    ::testing::Values(ScriptCase{"Latin", "Level complete!", false}, ScriptCase{"LatinBold", "Level complete!", true},
                      ScriptCase{"Chinese", "你好世界", false}, ScriptCase{"ChineseBold", "关卡完成", true},
                      ScriptCase{"Japanese", "ひらがなと漢字", false}, ScriptCase{"Arabic", "مستوى 12", false},
                      ScriptCase{"Russian", "Уровень пройден", false}, ScriptCase{"Hebrew", "שלום 2024", false},
                      ScriptCase{"Mixed", "Level 3: 你好 مرحبا", false}));

// The string stores the digits last, but right-to-left layout puts them first from the left. With
// left alignment both texts start at x = 300, so the digits can be compared column by column.
TEST_F(TextScene, DigitsOfAnArabicLabelStandLeftOfTheWord) {
  TextStyle style;
  style.size = 40;
  style.align = TextAlign::Left;
  const Rect box{300, 300, 600, 80};
  show("12", style, box);
  auto digits = frame();
  show("مستوى 12", style, box);
  auto label = frame();
  // A width of 0 measures the text without wrapping.
  Vec2 w = system->painter()->measureText("12", style, 0);
  ASSERT_GT(w.x, 10);
  // The first columns of the label are exactly the digits drawn alone.
  int differing = 0, inked = 0;
  for (int y = 0; y < 720; ++y)
    for (int x = 300; x < 300 + static_cast<int>(w.x); ++x) {
      differing += digits->at(x, y) != label->at(x, y);
      // Guards the comparison below: two blank frames would also differ nowhere, but would leave
      // this at 0.
      inked += digits->at(x, y) != kBlack;
    }
  EXPECT_GT(inked, 50);
  EXPECT_EQ(differing, 0);
  // And the Arabic word comes after them, to the right.
  EXPECT_GT(inkIn(*label, box).maxX, 300 + static_cast<int>(w.x) + 20);
}

struct AlignCase {
  const char* name;
  TextAlign align;
  TextVAlign valign;
  // For a side alignment this is the anchor on the box's edge, and the test moves it inward by
  // half the measured text. LeftTop gives x = 200 + m.x / 2 and y = 500 - m.y / 2. Only a centred
  // axis uses the value as it stands.
  Vec2 expectedCentre;  // of the ink, approximately
};
void PrintTo(const AlignCase& c, std::ostream* os) { *os << c.name; }

class TextAlignment : public TextScene, public ::testing::WithParamInterface<AlignCase> {};

TEST_P(TextAlignment, PlacesTheTextWithinTheBox) {
  TextStyle style;
  style.size = 30;
  style.align = GetParam().align;
  style.valign = GetParam().valign;
  show("MMMM", style, {200, 200, 800, 300});
  auto f = frame();
  Vec2 m = system->painter()->measureText("MMMM", style, 0);
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < f->height; ++y)
    for (int x = 0; x < f->width; ++x)
      if (f->at(x, y) != kBlack) {
        sx += x + 0.5;
        sy += 720 - y - 0.5;
        ++n;
      }
  // Must stop the test here, because the averages below divide by n.
  ASSERT_GT(n, 0);
  Vec2 e = GetParam().expectedCentre;
  // The centre of the ink sits within the measured block, near the expected corner or side.
  EXPECT_NEAR(sx / n,
              e.x + (GetParam().align == TextAlign::Left    ? m.x / 2
                     : GetParam().align == TextAlign::Right ? -m.x / 2
                                                            : 0),
              8);
  EXPECT_NEAR(sy / n,
              e.y + (GetParam().valign == TextVAlign::Bottom ? m.y / 2
                     : GetParam().valign == TextVAlign::Top  ? -m.y / 2
                                                             : 0),
              10);
}

INSTANTIATE_TEST_SUITE_P(Table, TextAlignment,
                         ::testing::Values(AlignCase{"LeftTop", TextAlign::Left, TextVAlign::Top, {200, 500}},
                                           AlignCase{"CentreMiddle", TextAlign::Center, TextVAlign::Middle, {600, 350}},
                                           AlignCase{
                                               "RightBottom", TextAlign::Right, TextVAlign::Bottom, {1000, 200}}));

TEST_F(TextScene, WrapsToTheBoxWidthAndGrowsDownward) {
  TextStyle style;
  style.size = 24;
  style.align = TextAlign::Left;
  style.valign = TextVAlign::Top;
  const char* text = "the quick brown fox jumps over the lazy dog again and again";
  Vec2 oneLine = system->painter()->measureText(text, style, 0);
  Vec2 wrapped = system->painter()->measureText(text, style, 200);
  EXPECT_LE(wrapped.x, 200);
  EXPECT_GE(wrapped.y, 3 * oneLine.y);
  style.wrap = false;
  // With wrapping off the 200 limit is ignored, so the width equals the unlimited one exactly.
  EXPECT_EQ(system->painter()->measureText(text, style, 200).x, oneLine.x);
  // Has to be restored before show(), which copies the style.
  style.wrap = true;
  show(text, style, {100, 100, 200, 500});
  auto f = frame();
  Ink ink = inkIn(*f, {100, 100, 200, 500});
  EXPECT_GT(ink.inside, 300);
  // Catches a line that runs past the right edge as well as a block that grows upward from the
  // top.
  EXPECT_EQ(ink.outside, 0);
}

TEST_F(TextScene, LineSpacingSpreadsLines) {
  TextStyle style;
  Vec2 single = system->painter()->measureText("a\nb\nc", style, 0);
  style.lineSpacing = 2;
  Vec2 spread = system->painter()->measureText("a\nb\nc", style, 0);
  EXPECT_GT(spread.y, single.y * 1.5f);
}

TEST_F(TextScene, ColourOutlineAndShadow) {
  // Counts exact matches of packed ARGB, so blended edge pixels are left out and only fully solid
  // ones count.
  auto count = [](const Texture& f, uint32_t colour) {
    int n = 0;
    for (uint32_t p : f.pixels) n += p == colour;
    return n;
  };
  TextStyle style;
  style.size = 60;
  style.color = Color{1, 0, 0, 1};
  show("H", style, {500, 300, 200, 100});
  auto plain = frame();
  EXPECT_GT(count(*plain, 0xffff0000u), 100) << "solid letter pixels take the text colour";

  style.shadow = Color{0, 0, 1, 1};
  show("H", style, {500, 300, 200, 100});
  auto shadowed = frame();
  EXPECT_GT(count(*shadowed, 0xff0000ffu), 50) << "shadow peeks out below and to the right";
  EXPECT_GT(count(*shadowed, 0xffff0000u), 100) << "letters stay on top";

  // Without this the outlined letter would keep its blue shadow too.
  style.shadow.reset();
  style.outline = Color{0, 1, 0, 1};
  show("H", style, {500, 300, 200, 100});
  auto outlined = frame();
  EXPECT_GT(count(*outlined, 0xff00ff00u), 100);
  EXPECT_GT(count(*outlined, 0xffff0000u), 100);
}

TEST_F(TextScene, TranslucentTextReusesItsRenderedString) {
  TextStyle style;
  show("Fade", style, {500, 300, 200, 100});
  frame();
  // Taken after the first frame, when the string has already been rendered. If the alpha were part
  // of the cache key, the three fades below would raise the count.
  size_t cached = system->painter()->cachedTextCount();
  for (float a : {0.8f, 0.5f, 0.2f}) {
    style.color = Color::white().withAlpha(a);
    show("Fade", style, {500, 300, 200, 100});
    frame();
  }
  EXPECT_EQ(system->painter()->cachedTextCount(), cached);
}

TEST_F(TextScene, RenderedStringCacheStaysBounded) {
  auto* counter = ctx.createObject("score")->addComponent<ScreenProbe>();
  int n = 0;
  // Captures n by reference, and n is the loop counter below, so the painted string changes from
  // frame to frame. The loop runs 40 values past the limit to force the cache to drop entries.
  counter->paint = [&n](Painter& p) { p.text(std::to_string(n), TextStyle{}, {0, 0, 200, 50}); };
  for (n = 0; n < static_cast<int>(SdlPainter::kTextCacheLimit) + 40; ++n) ctx.runFrame(1.0f / 60);
  EXPECT_LE(system->painter()->cachedTextCount(), SdlPainter::kTextCacheLimit);
}

class MissingFonts : public TextScene {
 protected:
  FontFiles fonts() const override {
    return {"/nonexistent/Sans.ttf", "/nonexistent/Sans-Bold.ttf", "/nonexistent/Cjk.ttf", "/nonexistent/Hangul.ttf"};
  }
};

TEST_F(MissingFonts, LogOnceForEachFileAndSkipTheText) {
  // Capture must be on before the first frame, or the error lines read back below would not be
  // recorded.
  ctx.trace().capture(true);
  TextStyle style;
  show("Hello", style, {400, 300, 400, 100});
  auto f = frame();
  const int errors = ctx.log().count(Log::Level::Error);
  frame();
  frame();
  // The box is the whole screen, so ink anywhere would be counted.
  EXPECT_EQ(inkIn(*f, {0, 0, 1280, 720}).inside, 0);
  EXPECT_GE(errors, 1);
  EXPECT_EQ(ctx.log().count(Log::Level::Error), errors) << "no new errors on later frames";
  std::set<std::string> named;
  for (const auto& line : ctx.trace().linesOf("log")) {
    std::string text = line["text"];
    size_t at = text.find("/nonexistent/");
    ASSERT_NE(at, std::string::npos) << text;
    // Cuts from the path's start to the next colon, or to the end of the line if there is none,
    // since substr clamps an oversized length.
    named.insert(text.substr(at, text.find(':', at) - at));
  }
  // The set drops duplicates, so a file reported twice would leave it smaller than the error
  // count.
  EXPECT_EQ(static_cast<int>(named.size()), errors) << "each file is reported once";
  EXPECT_EQ(system->painter()->measureText("Hello", style, 0).x, 0);
}

TEST_F(TextScene, MissingCjkFontStillDrawsLatin) {
  // Destroys the old system first. The assignment alone would build the new one while the old one
  // was still alive.
  system.reset();
  system = std::make_unique<RenderSystem>(ctx, RenderBackend::Offscreen, FontFiles{"", "", "/nonexistent/Cjk.ttf", ""});
  std::string error;
  ASSERT_TRUE(system->start(&error));
  TextStyle style;
  show("Level 你好", style, {400, 300, 400, 100});
  auto f = frame();
  EXPECT_GT(inkIn(*f, {400, 300, 400, 100}).inside, 50);
  // The log belongs to the context and outlives the replaced system, so this also requires that
  // the first system logged no error.
  EXPECT_EQ(ctx.log().count(Log::Level::Error), 1);
}

TEST_F(TextScene, TextMeshStandsAtItsWorldPositionAndScalesWithTheCamera) {
  GameObject* go = ctx.createObject("score");
  go->transform().setPosition({-4, 2, 0});
  auto* mesh = go->addComponent<TextMesh>();
  mesh->text = "+1";
  mesh->characterSize = 1;
  mesh->color = Color{1, 1, 0, 1};
  // The view is twice the orthographic size high. At size 5 that is 10 units over 720 pixels, or
  // 72 pixels for a character size of 1.
  EXPECT_NEAR(mesh->styleFor(*camera).size, 72, 1e-3);
  auto f = frame();
  Vec2 s = screenOf({-4, 2});
  // A 100 by 100 box centred on the projected position, so text drawn elsewhere shows up as
  // outside ink.
  Ink ink = inkIn(*f, {s.x - 50, s.y - 50, 100, 100});
  EXPECT_GT(ink.inside, 100);
  EXPECT_EQ(ink.outside, 0);
  camera->orthographicSize = 10;  // twice as much world: half the size on screen
  // No frame is needed in between, because the style is worked out from the camera passed in: 720
  // / 20 = 36.
  EXPECT_NEAR(mesh->styleFor(*camera).size, 36, 1e-3);
}

}  // namespace
}  // namespace engine::test
