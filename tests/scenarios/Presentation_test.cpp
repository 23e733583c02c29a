// The small presentation pieces on the scenes that carry them: the slow sprite fade (the glow
// behind a level's waiting ball), the image fade-in (the main menu's sky), the hint line of a
// level that waits for three bottles, and the splash title bent along an arc.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "core/Content.h"
#include "platform/engine/Canvas.h"
#include "platform/engine/Image.h"
#include "platform/engine/RectTransform.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "presentation/CurvedText.h"
#include "presentation/Fadein.h"
#include "presentation/Fadeout.h"
#include "presentation/HintActive.h"
#include "scenes/HintLine.h"
#include "scenes/MainMenuScene.h"
#include "scenes/SplashScene.h"

namespace {

using engine::Vec2;

// ---- the slow sprite fade ------------------------------------------------------------------

struct FadeCase {
  const char* name;
  float seconds;  // after the fade started
  // Expected alpha, worked out as 1 - seconds / 12.
  float alpha;
};
// GoogleTest finds this overload by argument type and prints the case's name in place of the
// struct's raw bytes.
void PrintTo(const FadeCase& c, std::ostream* os) { *os << c.name; }

// A scene of one sprite with a Fadeout on it, so nothing else can touch the colour. The fixture
// serves both TEST_P and TEST_F; GetParam() may be called only in the former, since a plain TEST_F
// has no parameter set.
struct SlowFade : LevelScenario, ::testing::WithParamInterface<FadeCase> {
  // Null until loadSceneNow runs the builder in SetUp, which writes the new component here. The
  // game object owns the sprite, so the test only borrows it.
  engine::SpriteRenderer* sprite = nullptr;
  void SetUp() override {
    LevelScenario::SetUp();
    ctx.registerScene("Fade", [this](engine::Context& c) {
      engine::GameObject* go = c.createObject("sign");
      sprite = go->addComponent<engine::SpriteRenderer>();
      // Three different channels, so a fade that swapped or overwrote one would show: 0x33 is 0.2,
      // 0x66 is 0.4 and 0x99 is 0.6 of full.
      sprite->color = engine::Color::rgb(0x336699);
      go->addComponent<Fadeout>();
    });
    ASSERT_TRUE(ctx.loadSceneNow("Fade"));
  }
};

TEST_P(SlowFade, GoesLinearlyFromOpaqueOverTwelveSecondsKeepingItsColour) {
  const FadeCase& c = GetParam();
  frames(1);  // the fade starts with the scene's first frame
  // Seconds become frames at 60 a second, rounded rather than cut: 3 s is 180 frames, after which
  // 1 - 3/12 = 0.75 is left.
  frames(static_cast<int>(std::lround(c.seconds * 60)));
  // One frame takes 1/720, about 0.0014, off the alpha, so the tolerance forgives two frames of
  // difference in when the fade began, but not three.
  EXPECT_NEAR(sprite->color.a, c.alpha, 0.003f);
  EXPECT_NEAR(sprite->color.r, 0x33 / 255.0f, 1e-6) << "red, green and blue stay";
  EXPECT_NEAR(sprite->color.b, 0x99 / 255.0f, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Times, SlowFade,
                         ::testing::Values(FadeCase{"at_start", 0, 1}, FadeCase{"a_quarter", 3, 0.75f},
                                           FadeCase{"half_way", 6, 0.5f}, FadeCase{"three_quarters", 9, 0.25f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SlowFade, StopsJustAboveZeroOnceTheTwelveSecondsAreOver) {
  frames(1);
  frames(12 * 60);
  // Kept to compare exactly five seconds later: the fade must stop writing the alpha, not creep on
  // towards zero.
  const float last = sprite->color.a;
  EXPECT_GT(last, 0) << "never quite gone";
  EXPECT_LT(last, 0.01f);
  frames(5 * 60);
  EXPECT_EQ(sprite->color.a, last) << "keeps its last alpha";
  auto* fade = ctx.find("sign")->getComponent<Fadeout>();
  EXPECT_EQ(fade->fadeTime, 12);
  fade->startFading(2);  // a restart fades from opaque again, over the new time
  // One second into the new two-second fade is half way, so alpha is 1 - 1/2. A frame is worth
  // 1/120 here, which is why the tolerance is wider than in the timed cases.
  frames(60);
  EXPECT_NEAR(sprite->color.a, 0.5f, 0.01f);
}

TEST_F(LevelScenario, TheGlowBehindTheWaitingBallFadesOverTheLevelsFirstTwelveSeconds) {
  load(smallLevel(3));
  engine::GameObject* glow = ctx.find("startGlow");
  ASSERT_NE(glow, nullptr);
  auto* look = glow->getComponent<engine::SpriteRenderer>();
  // Only x and y are compared, which leaves the glow free to lie at another depth than the ball.
  Vec2 wait = ctx.find("birdWaitPosition")->transform().position().xy();
  EXPECT_NEAR((glow->transform().position().xy() - wait).length(), 0, 1e-4) << "where the ball rests";
  frames(6 * 60);
  EXPECT_NEAR(look->color.a, 0.5f, 0.01f);
  // Thirteen seconds in all, a second beyond the end of the fade, so a frame or two of difference
  // at the start does not matter.
  frames(7 * 60);
  EXPECT_LT(look->color.a, 0.01f);
}

// ---- the image fade-in ---------------------------------------------------------------------

struct SkyCase {
  const char* name;
  int frames;  // after the menu's first frame
  // Both ends count as inside. Equal bounds pin the alpha to one exact value.
  float lo, hi;
};
void PrintTo(const SkyCase& c, std::ostream* os) { *os << c.name; }

struct MenuSky : LevelScenario, ::testing::WithParamInterface<SkyCase> {
  // Reads the alpha the image is drawn with. A missing object gives -1, which lies below every
  // case's lower bound and so fails there too.
  float alphaOf(const char* name) {
    engine::GameObject* go = ctx.findIncludingInactive(name);
    EXPECT_NE(go, nullptr) << name;
    return go ? go->getComponent<engine::Image>()->drawColor().a : -1;
  }
};

// Twenty steps of 0.05, one every 0.05 s (three frames): about a second from nothing to whole.
TEST_P(MenuSky, SunAndCloudsFadeInTogetherAndNothingElseFades) {
  const SkyCase& c = GetParam();
  registerMainMenuScene(ctx);
  ASSERT_TRUE(ctx.loadSceneNow("MainMenu"));
  // The extra frame is the menu's first, in which the first step is already taken: with c.frames
  // at 0 the alpha is 0.05, not 0.
  frames(1 + c.frames);
  const float sun = alphaOf("sun");
  EXPECT_GE(sun, c.lo);
  EXPECT_LE(sun, c.hi);
  // Compared exactly, not within a tolerance: all four pictures must have taken the same steps in
  // the same frames.
  for (const char* cloud : {"cloud0", "cloud1", "cloud2"}) EXPECT_EQ(alphaOf(cloud), sun) << cloud;
  for (const char* other : {"farHills", "nearHills", "tree"}) EXPECT_EQ(alphaOf(other), 1) << other;
}

// Thirty frames add ten steps to the first one, 11 x 0.05 = 0.55, and the bounds allow one step
// either way. The twentieth step falls 57 frames after the first, so at 60 the alpha must be
// exactly 1, with no rounding left over from the sum.
INSTANTIATE_TEST_SUITE_P(Times, MenuSky,
                         ::testing::Values(SkyCase{"first_step", 0, 0.05f, 0.05f},
                                           SkyCase{"half_a_second", 30, 0.5f, 0.6f},
                                           SkyCase{"whole_after_twenty_steps", 60, 1, 1},
                                           SkyCase{"stays_whole", 180, 1, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- the hint line -------------------------------------------------------------------------

struct HintCase {
  const char* name;
  // Names of the bottles taken away before the line is looked at.
  std::vector<const char*> gone;
  bool shown;
};
void PrintTo(const HintCase& c, std::ostream* os) { *os << c.name; }

struct Hint : LevelScenario, ::testing::WithParamInterface<HintCase> {
  // Level 214: three bottles on the mesa's top, one at its foot; the line points at the foot.
  void open() {
    std::string error;
    auto level = LevelFile::load(contentRoot() / "levels" / "LEVEL214.json", error);
    ASSERT_TRUE(level) << error;
    ASSERT_TRUE(level->hintLine);
    // The registered builder outlives this function, so the lambda shares ownership of the level
    // instead of referring to a local that would be gone.
    auto shared = std::make_shared<LevelFile>(std::move(*level));
    ctx.registerScene("LEVEL214", [shared](engine::Context& c) { LevelScene::build(c, *shared); });
    ASSERT_TRUE(ctx.loadSceneNow("LEVEL214"));
    frames(1);
  }
  bool lineShown() {
    // The line starts switched off, so the search has to include inactive objects.
    engine::GameObject* line = ctx.findIncludingInactive("hintLine");
    EXPECT_NE(line, nullptr);
    return line && line->activeInHierarchy();
  }
  // Counts how often the line was switched on, from the trace's "active" records. Each comparison
  // adds 0 or 1, and switching off is not counted.
  int lineSwitches() {
    int n = 0;
    for (auto& l : ctx.trace().linesOf("active")) n += l["obj"] == "hintLine" && l["on"] == true;
    return n;
  }
};

TEST_P(Hint, ShowsOnlyOnceAllThreeOfItsBottlesAreGone) {
  const HintCase& c = GetParam();
  open();
  EXPECT_FALSE(lineShown());
  // Destroying the bottles directly leaves physics out of it, so exactly the named ones are
  // missing.
  for (const char* name : c.gone) ctx.destroy(ctx.findIncludingInactive(name));
  frames(2);
  EXPECT_EQ(lineShown(), c.shown);
  // firstTime is still true while the hint waits and turns false once it has shown the line, so it
  // must be the opposite of the expected result.
  EXPECT_EQ(ctx.find("hintActive")->getComponent<HintActive>()->firstTime, !c.shown);
}

// The fourth case also removes three bottles but leaves bottle3 standing. A hint that merely
// counted missing bottles would pass the other cases and fail this one.
INSTANTIATE_TEST_SUITE_P(Bottles, Hint,
                         ::testing::Values(HintCase{"none_gone", {}, false}, HintCase{"one_gone", {"bottle2"}, false},
                                           HintCase{"two_of_three_gone", {"bottle1", "bottle3"}, false},
                                           HintCase{
                                               "the_fourth_does_not_count", {"bottle1", "bottle2", "bottle4"}, false},
                                           HintCase{"all_three_gone", {"bottle1", "bottle2", "bottle3"}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Hint, TheMesaThrowOfTheStoredPlanBringsTheLineAndItStaysForTheRestOfTheLevel) {
  open();
  ASSERT_TRUE(untilReady());
  const float a = 25 * engine::kDeg2Rad;  // the plan's first throw clears the mesa's top
  // A vector 1.5 long pointing left and down, 25 degrees below the horizontal: about (-1.36,
  // -0.63).
  throwBall(Vec2{-std::cos(a), -std::sin(a)} * 1.5f);
  // Waits at most 600 frames, ten seconds, and stops at the first frame with the line on, so the
  // check on bottle4 sees the moment it appears.
  ASSERT_TRUE([&] {
    for (int i = 0; i < 600 && !lineShown(); ++i) frames(1);
    return lineShown();
  }()) << "the three bottles on the mesa came down";
  EXPECT_TRUE(ctx.findIncludingInactive("bottle4")) << "shown while the bottle it points at still stands";
  frames(600);
  EXPECT_TRUE(lineShown());
  EXPECT_EQ(lineSwitches(), 1) << "shown once, never hidden and shown again";
}

TEST(HintLineDashes, FollowTheLineWithEqualDashesAndEndOnTheHead) {
  const std::vector<Vec2> line{{0, 0}, {3.4f, 0}, {3.4f, 1.6f}};  // 5 long, one corner
  auto dashes = HintLine::dashes(line, 0.4f, 0.3f);
  // Dashes are laid back from the head, one every 0.4 + 0.3 = 0.7. Seven take up 4.9 of the 5, and
  // the remaining 0.1 at the start becomes the eighth, short dash.
  ASSERT_EQ(dashes.size(), 8u) << "5 / 0.7 gives seven whole dashes and a short first one";
  EXPECT_NEAR((dashes.back().back() - Vec2{3.4f, 1.6f}).length(), 0, 1e-5) << "the last dash ends at the head";
  float inked = 0;
  for (const auto& d : dashes) {
    float len = 0;
    // A dash is a list of points, not just two ends, so its length is summed over its pieces.
    for (size_t i = 1; i < d.size(); ++i) len += (d[i] - d[i - 1]).length();
    inked += len;
    EXPECT_LE(len, 0.4f + 1e-4f);
  }
  // 2.8 of whole dashes plus 0.1 of the short one makes 2.9.
  EXPECT_NEAR(inked, 7 * 0.4f + (5 - 7 * 0.7f), 1e-4) << "seven dashes and what is left at the start";
  // The dash across the corner bends with it.
  bool corner = false;
  // Measured along the line, the third dash from the head runs from 3.2 to 3.6 and the corner lies
  // at 3.4. It needs the corner as a point of its own, or it would cut straight across.
  for (const auto& d : dashes)
    for (Vec2 p : d) corner = corner || (p - Vec2{3.4f, 0}).length() < 1e-5;
  EXPECT_TRUE(corner);
}

// ---- the curved label ----------------------------------------------------------------------

struct BendCase {
  const char* name;
  // The vertex as laid out flat, and where the bend should put it.
  Vec2 in, out;
};
void PrintTo(const BendCase& c, std::ostream* os) { *os << c.name; }
struct Bend : ::testing::TestWithParam<BendCase> {};

// With the defaults the circumference is 100 pi (314.16) and the circle's radius 50; a quarter of
// the circumference to the right is a quarter turn clockwise, down the circle's right side.
constexpr float kQuarter = 314.159265f / 4;

TEST_P(Bend, MovesEachVertexOntoTheCircleAndKeepsItsColourAndTexture) {
  const BendCase& c = GetParam();
  engine::Context ctx;
  engine::GameObject* go = ctx.createObject("label");
  auto* label = go->addComponent<CurvedText>("abc");
  // A single hand-made vertex is enough, as each is bent by its own position. The two texture
  // coordinates differ, so swapping them would show.
  std::vector<engine::Vertex> v{{c.in, engine::Color::rgb(0x123456, 0.5f), {0.25f, 0.75f}}};
  label->modifyMesh(v);
  EXPECT_NEAR(v[0].pos.x, c.out.x, 1e-3);
  EXPECT_NEAR(v[0].pos.y, c.out.y, 1e-3);
  EXPECT_EQ(v[0].color.a, 0.5f);
  EXPECT_EQ(v[0].uv.x, 0.25f);
  EXPECT_EQ(v[0].uv.y, 0.75f);
}

// The turn is x / circumference of a full circle, and the distance from the centre at (0, -50) is
// 50 + y. For a quarter turn right at y = 10 that is 60 out to the right, level with the centre:
// (60, -50).
INSTANTIATE_TEST_SUITE_P(Vertices, Bend,
                         ::testing::Values(BendCase{"origin_stays", {0, 0}, {0, 0}},
                                           BendCase{"above_origin_stays", {0, 10}, {0, 10}},
                                           BendCase{"quarter_right_turns_down_the_right", {kQuarter, 0}, {50, -50}},
                                           BendCase{"quarter_left_turns_down_the_left", {-kQuarter, 0}, {-50, -50}},
                                           BendCase{"half_way_round_is_the_bottom", {2 * kQuarter, 0}, {0, -100}},
                                           BendCase{"higher_up_lies_further_out", {kQuarter, 10}, {60, -50}},
                                           BendCase{"lower_down_lies_further_in", {-kQuarter, -20}, {-30, -50}}),
                         [](const auto& info) { return std::string(info.param.name); });

struct WidthCase {
  const char* name;
  float radius, scaleFactor, wrapAngle;
  // Expected width, 2 pi x radius x scaleFactor x wrapAngle / 360. For the splash title: 6911.5 x
  // 52 / 360 = 998.33.
  float width;
};
void PrintTo(const WidthCase& c, std::ostream* os) { *os << c.name; }
struct CurvedWidth : LevelScenario, ::testing::WithParamInterface<WidthCase> {};

TEST_P(CurvedWidth, TheRectSpansWrapAngleDegreesOfTheCircumference) {
  const WidthCase& c = GetParam();
  CurvedText* label = nullptr;
  // Captures the test's locals by reference, so the scene must be built before the test returns,
  // as loadSceneNow does here.
  ctx.registerScene("Label", [&](engine::Context& k) {
    engine::GameObject* canvas = k.createObject("canvas");
    canvas->addComponent<engine::Canvas>();
    engine::GameObject* go = k.createObject("label", &canvas->transform());
    // Starts at a width that no row expects, so the label must have set its own; the 80 must
    // survive.
    go->addComponent<engine::RectTransform>()->setSize(400, 80);
    label = go->addComponent<CurvedText>("Curved");
    label->radius = c.radius;
    label->scaleFactor = c.scaleFactor;
    label->wrapAngle = c.wrapAngle;
  });
  ASSERT_TRUE(ctx.loadSceneNow("Label"));
  frames(1);
  engine::Rect r = label->gameObject().getComponent<engine::RectTransform>()->rect();
  EXPECT_NEAR(r.w, c.width, 0.01f);
  EXPECT_EQ(r.h, 80) << "the height stays";
  // The correction is written back to the fields themselves: even the rows with a zero radius or a
  // negative scale must read positive afterwards.
  EXPECT_GT(label->radius, 0);
  EXPECT_GT(label->scaleFactor, 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, CurvedWidth,
                         ::testing::Values(WidthCase{"half_circle_of_the_defaults", 0.5f, 100, 180, 157.08f},
                                           WidthCase{"whole_circle_of_the_defaults", 0.5f, 100, 360, 314.16f},
                                           WidthCase{"splash_title", 11, 100, 52, 998.33f},
                                           // A radius of nothing is made a thousandth: 2 pi x 0.1 wide.
                                           WidthCase{"no_radius", 0, 100, 360, 0.6283f},
                                           WidthCase{"negative_scale", 0.5f, -3, 360, 0.00314f}),
                         [](const auto& info) { return std::string(info.param.name); });

// No frame runs between a change and the next reading, so the value must come from the present
// fields: 2 pi x radius x scaleFactor.
TEST(CurvedCircumference, FollowsRadiusAndScaleFactorWhenTheyChange) {
  engine::Context ctx;
  auto* label = ctx.createObject("label")->addComponent<CurvedText>("x");
  EXPECT_NEAR(label->circumference(), 314.159f, 0.01f);
  label->radius = 1;
  EXPECT_NEAR(label->circumference(), 628.319f, 0.01f);
  label->scaleFactor = 10;
  EXPECT_NEAR(label->circumference(), 62.832f, 0.01f);
}

// The splash drawn for real: the title's letters rise to the middle and fall away to both ends.
struct SplashPicture : LevelScenario {
  // Owned here, while the context is handed only a raw pointer to it.
  std::unique_ptr<engine::RenderSystem> system;
  void SetUp() override {
    LevelScenario::SetUp();
    system = std::make_unique<engine::RenderSystem>(ctx, engine::RenderBackend::Offscreen);
    std::string error;
    ASSERT_TRUE(system->start(&error)) << error;
    ctx.setRenderer(system.get());
  }
  void TearDown() override {
    // The context must let go of the renderer before it is destroyed, and the renderer, built on
    // the context, must go before the base fixture tears down.
    ctx.setRenderer(nullptr);
    system.reset();
    LevelScenario::TearDown();
  }
};

TEST_F(SplashPicture, TheTitleArchesOverItsMiddle) {
  registerSplashScene(ctx);
  registerMainMenuScene(ctx);
  ASSERT_TRUE(ctx.loadSceneNow("Splash"));
  frames(40);  // the white flash has gone
  auto* title = ctx.find("title")->getComponent<CurvedText>();
  ASSERT_NE(title, nullptr);
  // Only the title's own pixels: drawn against the scene with and without it.
  auto with = system->captureFrame();
  // No frame is run between the two captures, so nothing else moves and every differing pixel
  // belongs to the title.
  title->setEnabled(false);
  auto without = system->captureFrame();
  ASSERT_TRUE(with && without);
  // The lowest pixel of the title in each column (y down in the picture).
  std::vector<int> bottom(static_cast<size_t>(with->width), -1);
  // Rows are visited from the top down and later ones overwrite, so each column ends with its
  // lowest differing pixel, or -1 if it has none.
  for (int y = 0; y < with->height; ++y)
    for (int x = 0; x < with->width; ++x)
      if (with->at(x, y) != without->at(x, y)) bottom[static_cast<size_t>(x)] = y;
  // Trims the empty columns at both sides, leaving the title's first and last inked column.
  int first = 0, last = with->width - 1;
  while (first < last && bottom[static_cast<size_t>(first)] < 0) ++first;
  while (last > first && bottom[static_cast<size_t>(last)] < 0) --last;
  ASSERT_GT(last - first, 300) << "the title is drawn";
  // The largest y over a band of columns. A single column could fall in a gap between letters and
  // read -1.
  auto lowest = [&](int from, int to) {
    int m = -1;
    for (int x = from; x <= to; ++x) m = std::max(m, bottom[static_cast<size_t>(x)]);
    return m;
  };
  // Each end band is a tenth of the title's width and the middle one twice that. The check above
  // for more than 300 columns keeps a band at 30 or more.
  const int mid = (first + last) / 2, span = (last - first) / 10;
  const int middle = lowest(mid - span, mid + span);
  // With y running down, a larger value lies lower in the picture: the ends must hang more than 20
  // pixels below the middle.
  EXPECT_GT(lowest(first, first + span), middle + 20) << "the left end falls away";
  EXPECT_GT(lowest(last - span, last), middle + 20) << "the right end falls away";
  EXPECT_LT(std::abs(lowest(first, first + span) - lowest(last - span, last)), 12) << "evenly on both sides";
}

}  // namespace
