// A label longer than its box is drawn smaller, so that no text spills out of its label, and
// changes back when a shorter text comes. (The recording painter measures every character
// half as wide as the font size and one line as tall as it.)
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "UiTestScene.h"

namespace uitest {
namespace {

struct FitCase {
  const char* name;
  std::string text;
  Vec2 box;
  float fontSize;
  float drawnAtMost, drawnAtLeast;
};
void PrintTo(const FitCase& c, std::ostream* os) { *os << c.name; }

struct TextFit : UiScene, ::testing::WithParamInterface<FitCase> {};

TEST_P(TextFit, DrawsTheLabelAtASizeThatFits) {
  const FitCase& c = GetParam();
  auto* t = rect("label", nullptr, c.box)->gameObject().addComponent<Text>(c.text);
  t->fontSize = c.fontSize;
  RecordingPainter p = draw();
  ASSERT_EQ(p.labels.size(), 1u);
  EXPECT_LE(p.labels[0].style.size, c.drawnAtMost);
  EXPECT_GE(p.labels[0].style.size, c.drawnAtLeast);
  EXPECT_EQ(t->fontSize, c.fontSize) << "fitting changes the drawing, not the label";
}

INSTANTIATE_TEST_SUITE_P(Table, TextFit,
                         ::testing::Values(FitCase{"FitsAsItIs", "abcd", {200, 40}, 20, 20, 20},
                                           FitCase{
                                               "TwiceTooWideIsHalfTheSize", std::string(40, 'x'), {200, 40}, 20, 10, 9},
                                           FitCase{"BoxLowerThanALineStillTakesOne", "abcd", {200, 10}, 20, 20, 20},
                                           FitCase{"NeverBelowReadable", std::string(400, 'x'), {100, 40}, 20, 8, 8}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiScene, ShorterTextIsDrawnAtFullSizeAgain) {
  auto* t = rect("label", nullptr, {200, 40})->gameObject().addComponent<Text>(std::string(40, 'x'));
  t->fontSize = 20;
  EXPECT_LT(draw().labels.at(0).style.size, 20);
  t->setText("short");
  EXPECT_EQ(draw().labels.at(0).style.size, 20);
}

}  // namespace
}  // namespace uitest
