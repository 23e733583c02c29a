// What a canvas draws, in which order, and where.
#include "UiTestScene.h"

namespace uitest {
namespace {

using CanvasDraw = UiScene;

// Gives a rect a text that a RecordingPainter notes down when it is drawn, so draw order can be
// compared as a list of strings. Most tests here build a small tree of such labels, draw it and
// read back the order or the clip; others check a turned image's outline, the canvas order and the
// event service.
Text* label(RectTransform* rt, const std::string& text) { return rt->gameObject().addComponent<Text>(text); }

TEST_F(CanvasDraw, DrawsParentsBeforeChildrenAndSiblingsInOrder) {
  RectTransform* panel = rect("panel", nullptr, {400, 400});
  label(panel, "panel");
  label(rect("a", &panel->transform(), {10, 10}), "a");
  RectTransform* b = rect("b", &panel->transform(), {10, 10});
  label(b, "b");
  label(rect("b1", &b->transform(), {10, 10}), "b1");
  label(rect("c", &panel->transform(), {10, 10}), "c");
  label(rect("top", nullptr, {10, 10}), "top");
  EXPECT_EQ(draw().order, (std::vector<std::string>{"panel", "a", "b", "b1", "c", "top"}));

  // Moving b takes its child b1 along, since a subtree is drawn as a block.
  b->transform().setSiblingIndex(0);
  EXPECT_EQ(draw().order, (std::vector<std::string>{"panel", "b", "b1", "a", "c", "top"}));
}

TEST_F(CanvasDraw, SkipsInactiveSubtreesAndDisabledGraphicsOnly) {
  RectTransform* hidden = rect("hidden", nullptr, {10, 10});
  label(hidden, "hidden");
  label(rect("under_hidden", &hidden->transform(), {10, 10}), "under_hidden");
  // Deactivating an object hides its descendants too, while disabling a graphic, as below, leaves
  // the children drawn.
  hidden->gameObject().setActive(false);
  RectTransform* off = rect("off", nullptr, {10, 10});
  label(off, "off")->setEnabled(false);
  label(rect("under_off", &off->transform(), {10, 10}), "under_off");
  EXPECT_EQ(draw().order, (std::vector<std::string>{"under_off"}));
  canvas->setEnabled(false);
  EXPECT_TRUE(draw().order.empty());
}

TEST_F(CanvasDraw, NestedCanvasDrawsItsOwnSubtreeInItsOwnOrder) {
  RectTransform* popup = rect("popup", nullptr, {300, 300});
  popup->gameObject().addComponent<Canvas>()->setSortingOrder(5);
  label(popup, "popup");
  label(rect("inside", &popup->transform(), {10, 10}), "inside");
  label(rect("after", nullptr, {10, 10}), "after");
  RecordingPainter outer;
  // Drawing just the outer canvas leaves out the popup's subtree, which belongs to the nested
  // canvas.
  canvas->drawScreen(outer);
  EXPECT_EQ(outer.order, (std::vector<std::string>{"after"}));
  // The popup's sorting order of 5 puts it last, although it was created before "after".
  EXPECT_EQ(draw().order, (std::vector<std::string>{"after", "popup", "inside"}));
}

TEST_F(CanvasDraw, ClipsChildrenOfAClippingRectAndClearsTheClipAfterwards) {
  RectTransform* view = rect("view", nullptr, {200, 100});
  view->clipChildren = true;
  label(view, "view");
  label(rect("row", &view->transform(), {400, 20}), "row");
  label(rect("after", nullptr, {10, 10}), "after");
  RecordingPainter p = draw();
  ASSERT_EQ(p.labels.size(), 3u);
  // The clipping rect does not clip its own graphic, just what is below it.
  EXPECT_FALSE(p.labels[0].clip.has_value());
  ASSERT_TRUE(p.labels[1].clip.has_value());
  // A 200x100 view centred at (640, 360) starts at (540, 310).
  expectRectNear(*p.labels[1].clip, {540, 310, 200, 100});
  EXPECT_FALSE(p.labels[2].clip.has_value());
  EXPECT_FALSE(p.clip.has_value());
}

TEST_F(CanvasDraw, RotatedImageIsDrawnTurnedAboutItsPivot) {
  Image* img = image("needle", nullptr, {100, 20});
  img->transform().setLocalRotation(90);
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 1u);
  EXPECT_NEAR(p.tris[0].area(), 2000, 0.01);
  // The quarter turn swaps width and height around the centre (640, 360): 630..650 by 310..410.
  expectRectNear(p.tris[0].bounds(), {630, 310, 20, 100});
}

TEST_F(CanvasDraw, CanvasesAreOrderedBySortingOrderThenCreation) {
  GameObject* second = ctx.createObject("second");
  second->addComponent<Canvas>();
  GameObject* back = ctx.createObject("back");
  back->addComponent<Canvas>()->setSortingOrder(-1);
  auto order = Canvas::inDrawOrder(ctx);
  ASSERT_EQ(order.size(), 3u);
  EXPECT_EQ(&order[0]->gameObject(), back);
  // This canvas and second have equal sorting orders, so the earlier creation, in SetUp, comes
  // first.
  EXPECT_EQ(order[1], canvas);
  EXPECT_EQ(&order[2]->gameObject(), second);
}

TEST_F(CanvasDraw, ACanvasBringsTheEventService) { EXPECT_NE(ctx.findService<UIEvents>(), nullptr); }

}  // namespace
}  // namespace uitest
