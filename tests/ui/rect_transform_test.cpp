// Layout of rect transforms: anchors, pivots, sizes, parent offsets and transform scale/rotation.
#include <ostream>

#include "UiTestScene.h"

namespace uitest {
namespace {

// Describes one rect and where it should land on a 1280x720 screen whose y grows upwards. The
// table feeds a parameterized test that builds a panel, places an item in it or on the canvas, and
// checks its screen rect, local rect and hit area. The later tests cover the helpers that change a
// rect (setSize, anchorTo, stretch) and unusual parents such as plain objects and nested canvases.
struct LayoutCase {
  const char* name;
  bool underPanel;  // else directly on the canvas
  // The anchors are fractions of the parent, and sizeDelta is added to the span between them: in
  // panel_stretch_inset, 400 - 20 gives 380 and 200 - 40 gives 160. The position leads from the
  // anchor to the pivot: in canvas_top_right, (1280, 720) less (5, 7) puts the top right corner at
  // (1275, 713).
  Vec2 anchorMin, anchorMax, pivot, sizeDelta, position;
  Vec2 scale{1, 1};
  float rotation = 0;
  // Scales the panel about its centre, which affects both the size and the offset of an item in
  // it: at one half, an offset of 100 moves the item 50 on screen.
  Vec2 panelScale{1, 1};
  Rect expected;  // screen rect
};
void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }

// The panel: 400x200, centred on the screen, moved by (100, 50): it spans x 540..940, y 310..510.
// clang-format off
const LayoutCase kLayouts[] = {
    // name                            panel  anchorMin   anchorMax   pivot       size        position    scale   rot  panelScale  expected
    {"canvas_centre",                  false, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50},  {0, 0},     {1, 1}, 0,   {1, 1},     {590, 335, 100, 50}},
    {"canvas_bottom_left",             false, {0, 0},     {0, 0},     {0, 0},     {100, 50},  {5, 7},     {1, 1}, 0,   {1, 1},     {5, 7, 100, 50}},
    {"canvas_top_right",               false, {1, 1},     {1, 1},     {1, 1},     {100, 50},  {-5, -7},   {1, 1}, 0,   {1, 1},     {1175, 663, 100, 50}},
    {"canvas_stretch",                 false, {0, 0},     {1, 1},     {.5f, .5f}, {0, 0},     {0, 0},     {1, 1}, 0,   {1, 1},     {0, 0, 1280, 720}},
    {"panel_centre",                   true,  {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50},  {0, 0},     {1, 1}, 0,   {1, 1},     {690, 385, 100, 50}},
    {"panel_bottom_left",              true,  {0, 0},     {0, 0},     {0, 0},     {100, 50},  {10, 20},   {1, 1}, 0,   {1, 1},     {550, 330, 100, 50}},
    {"panel_top_right",                true,  {1, 1},     {1, 1},     {1, 1},     {100, 50},  {-10, -20}, {1, 1}, 0,   {1, 1},     {830, 440, 100, 50}},
    {"panel_stretch_inset",            true,  {0, 0},     {1, 1},     {.5f, .5f}, {-20, -40}, {0, 0},     {1, 1}, 0,   {1, 1},     {550, 330, 380, 160}},
    {"panel_stretch_x_only",           true,  {0, .5f},   {1, .5f},   {.5f, .5f}, {0, 30},    {0, 10},    {1, 1}, 0,   {1, 1},     {540, 405, 400, 30}},
    {"pivot_top_left",                 true,  {.5f, .5f}, {.5f, .5f}, {0, 1},     {100, 50},  {0, 0},     {1, 1}, 0,   {1, 1},     {740, 360, 100, 50}},
    {"scale_about_centre",             true,  {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50},  {0, 0},     {2, 2}, 0,   {1, 1},     {640, 360, 200, 100}},
    {"scale_about_corner_pivot",       true,  {.5f, .5f}, {.5f, .5f}, {0, 0},     {100, 50},  {0, 0},     {2, 2}, 0,   {1, 1},     {740, 410, 200, 100}},
    {"rotated_quarter_turn",           true,  {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50},  {0, 0},     {1, 1}, 90,  {1, 1},     {715, 360, 50, 100}},
    {"scaled_parent_scales_offset",    true,  {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {100, 50},  {100, 0},   {1, 1}, 0,   {.5f, .5f}, {765, 397.5f, 50, 25}},
    {"anchor_in_scaled_parent_corner", true,  {1, 0},     {1, 0},     {.5f, .5f}, {20, 20},   {0, 0},     {1, 1}, 0,   {.5f, .5f}, {835, 355, 10, 10}},
};
// clang-format on

class RectLayout : public UiScene, public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectLayout, ScreenRectFollowsAnchorsPivotAndTransforms) {
  const LayoutCase& c = GetParam();
  RectTransform* panel = rect("panel", nullptr, {400, 200}, {100, 50});
  // At one half the panel spans 640..840 by 360..460, so its lower right corner, the anchor of the
  // last case, is (840, 360).
  panel->transform().setLocalScale({c.panelScale.x, c.panelScale.y, 1});
  // A null parent means the canvas; the panel then exists but has no part in the result.
  RectTransform* rt = rect("item", c.underPanel ? &panel->transform() : nullptr, c.sizeDelta);
  rt->anchorMin = c.anchorMin;
  rt->anchorMax = c.anchorMax;
  rt->pivot = c.pivot;
  rt->setAnchoredPosition(c.position);
  rt->transform().setLocalScale({c.scale.x, c.scale.y, 1});
  rt->transform().setLocalRotation(c.rotation);

  // For a turned item this is the upright box around it: 100x50 after a quarter turn gives 50x100
  // about the same centre.
  expectRectNear(rt->screenRect(), c.expected);
  Rect local = rt->rect();
  // The local rect has its origin at the pivot. With pivot (0, 1) and size 100x50 it starts at (0,
  // -50).
  EXPECT_NEAR(local.x, -c.pivot.x * local.w, 1e-3f);
  EXPECT_NEAR(local.y, -c.pivot.y * local.h, 1e-3f);
  // The middle of the expected rect is inside for any pivot, while the two points below miss the
  // left and top edges by one unit.
  Vec2 inside{c.expected.x + c.expected.w / 2, c.expected.y + c.expected.h / 2};
  EXPECT_TRUE(rt->contains(inside));
  EXPECT_FALSE(rt->contains({c.expected.x - 1, inside.y}));
  EXPECT_FALSE(rt->contains({inside.x, c.expected.y + c.expected.h + 1}));
}

// The case names become part of the test names, so they must be unique and use just letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Cases, RectLayout, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

using RectHelpers = UiScene;

TEST_F(RectHelpers, ContainsFollowsTheRotatedShapeNotItsBoundingBox) {
  RectTransform* rt = rect("bar", nullptr, {200, 20});
  rt->transform().setLocalRotation(45);
  // Both points are about 42 from the centre and inside the upright box, which reaches about 78
  // each way. The first lies along the 200 long bar; the second is 42 off an axis with a half
  // thickness of 10.
  EXPECT_TRUE(rt->contains(kCentre + Vec2{30, 30}));    // along the turned bar
  EXPECT_FALSE(rt->contains(kCentre + Vec2{30, -30}));  // inside the box around it, off the bar
}

TEST_F(RectHelpers, ScaledToNothingContainsNothing) {
  RectTransform* rt = rect("popIn", nullptr, {200, 100});
  rt->transform().setLocalScale({0, 0, 1});
  // Even the pivot point counts as outside: a zero scale cannot be inverted to bring the point
  // into local space.
  EXPECT_FALSE(rt->contains(kCentre));
}

TEST_F(RectHelpers, SetSizeOnAStretchedAxisKeepsTheAnchors) {
  RectTransform* panel = rect("panel", nullptr, {400, 200});
  RectTransform* rt = rect("bar", &panel->transform(), {0, 0});
  rt->anchorMin = {0, 0.5f};
  rt->anchorMax = {1, 0.5f};
  rt->setSize(300, 40);
  // The anchors already span the panel's 400 across, so a width of 300 is stored as -100. They
  // coincide vertically, so the height is stored as it is.
  EXPECT_EQ(rt->sizeDelta, (Vec2{-100, 40}));
  expectRectNear(rt->screenRect(), {490, 340, 300, 40});
}

TEST_F(RectHelpers, AnchorToACornerKeepsTheSizeAndOffsetsFromTheCorner) {
  RectTransform* rt = rect("badge", nullptr, {0, 0});
  // Margins of 10 make the rect 1260x700 through its anchors. Pulling the anchors together next
  // must turn that into a plain size, or the rect would collapse.
  rt->stretch(10, 10, 10, 10);
  rt->anchorTo(RectTransform::Anchor::TopRight, {-20, -30});
  expectRectNear(rt->screenRect(), {1280 - 20 - 1260, 720 - 30 - 700, 1260, 700});
  rt->setSize(64, 32);
  // The new size grows from the anchored corner: the top right stays at (1260, 690).
  expectRectNear(rt->screenRect(), {1280 - 20 - 64, 720 - 30 - 32, 64, 32});
}

TEST_F(RectHelpers, StretchWithMarginsInsetsEachSide) {
  RectTransform* rt = rect("frame", nullptr, {50, 50});
  // An off-centre pivot must not shift the result, as the margins alone fix the edges.
  rt->pivot = {0.2f, 0.7f};
  rt->stretch(10, 20, 30, 40);
  // The margins go left, bottom, right, top: the width is 1280 - 10 - 30 and the height 720 - 20 -
  // 40.
  expectRectNear(rt->screenRect(), {10, 20, 1240, 660});
}

TEST_F(RectHelpers, PlainObjectsFillTheirParentAndApplyTheirTransform) {
  RectTransform* panel = rect("panel", nullptr, {400, 200});
  GameObject* group = ctx.createObject("group", &panel->transform());
  group->transform().setLocalPosition({50, 0, 0});
  RectTransform* rt = rect("item", &group->transform(), {100, 100});
  rt->anchorTo(RectTransform::Anchor::Left);
  // The group has no rect of its own and takes the panel's, moved by 50. The panel's left edge is
  // at 440, so the item starts at 490.
  expectRectNear(rt->screenRect(), {440 + 50, 310, 100, 100});
}

TEST_F(RectHelpers, TheCanvasCoversTheScreenWhereverItsObjectIs) {
  // A root canvas ignores its own transform, so neither this move nor the scale below may show in
  // the layout.
  canvasObject->transform().setLocalPosition({500, -200, 0});
  canvasObject->transform().setLocalScale({3, 3, 1});
  RectTransform* rt = rect("corner", nullptr, {100, 100});
  rt->anchorTo(RectTransform::Anchor::BottomLeft);
  expectRectNear(rt->screenRect(), {0, 0, 100, 100});
}

TEST_F(RectHelpers, NestedCanvasIsLaidOutInsideItsParent) {
  RectTransform* panel = rect("panel", nullptr, {400, 200}, {100, 50});
  RectTransform* inner = rect("inner", &panel->transform(), {200, 100});
  // Adding a canvas here must not make the inner rect cover the screen, or the item would land at
  // (0, 0).
  inner->gameObject().addComponent<Canvas>();
  RectTransform* rt = rect("item", &inner->transform(), {20, 20});
  rt->anchorTo(RectTransform::Anchor::BottomLeft);
  // Inner canvas centred in the panel at (740, 410): spans 640..840 x 360..460.
  expectRectNear(rt->screenRect(), {640, 360, 20, 20});
}

}  // namespace
}  // namespace uitest
