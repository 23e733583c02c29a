// Scroll views: dragging, coasting, springing back, normalized positions, clipping, and
// buttons inside them.
#include <ostream>

#include "UiTestScene.h"
#include "platform/engine/ScrollRect.h"

namespace uitest {
namespace {

// Builds a horizontal scroll view with two buttons in its content and acts out drags, flings and
// taps on it. A drag moves the content directly, and release leaves a velocity that later frames
// wear down or spring back from an edge. The tests follow the content through x(), the normalized
// position and the recorded change notices, and check that clicks and drawing respect the view.
class ScrollScene : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    // The view spans 440..840 x 210..510; the content is three views wide, left edges aligned.
    Image* bg = image("levels", nullptr, {400, 300});
    RectTransform* view = rect("viewport", &bg->transform(), {0, 0});
    // Without margins this fills the background, so the zero size given above does not matter.
    view->stretch();
    content = rect("content", &view->transform(), {1200, 300});
    // With the content anchored on the left, its anchored x is 0 at the start and goes negative as
    // it scrolls.
    content->anchorTo(RectTransform::Anchor::Left);
    content->gameObject().addComponent<Image>()->setColor(Color::clear());
    scroll = bg->gameObject().addComponent<ScrollRect>();
    scroll->content = content;
    scroll->viewport = view;
    scroll->vertical = false;
    scroll->onValueChanged.push_back([this](Vec2 n) { changes.push_back(n); });
    first = button("PlayGame:1", &content->transform(), {100, 100});
    first->gameObject().getComponent<RectTransform>()->anchorTo(RectTransform::Anchor::Left, {100, 0});
    first->fadeDuration = 0;
    hidden = button("PlayGame:5", &content->transform(), {100, 100});
    hidden->gameObject().getComponent<RectTransform>()->anchorTo(RectTransform::Anchor::Left, {450, 0});
    // Lets one frame run with the parts connected before a test sends input.
    frames();
  }
  // Runs from 0 at the start to -800 at the end, the 1200 of the content less the 400 of the view.
  float x() const { return content->anchoredPosition().x; }

  ScrollRect* scroll = nullptr;
  RectTransform* content = nullptr;
  Button* first = nullptr;   // spans 540..640 x 310..410 at rest
  Button* hidden = nullptr;  // 890..990: right of the view, clipped
  std::vector<Vec2> changes;
};

TEST_F(ScrollScene, DraggingMovesTheContentWithThePointerAlongScrollingAxesOnly) {
  drag({700, 400}, {500, 300}, 10);
  EXPECT_TRUE(scroll->isDragging());
  // The drag takes hold once past the threshold (the first 20 px step), then follows exactly.
  EXPECT_FLOAT_EQ(x(), -180);
  // The pointer also went down by 100, which a view without vertical scrolling must ignore.
  EXPECT_FLOAT_EQ(content->anchoredPosition().y, 0);
  EXPECT_FALSE(changes.empty());
  up();
  EXPECT_FALSE(scroll->isDragging());
}

TEST_F(ScrollScene, ShortMovementsBelowTheThresholdDoNotScroll) {
  // The 6 px add up over three steps and still stay under the drag threshold.
  drag({700, 400}, {694, 400}, 3);
  up();
  EXPECT_FLOAT_EQ(x(), 0);
}

struct CoastCase {
  const char* name;
  // Coasting must look the same at 0 as at 1, because it runs on unscaled time.
  float timeScale;
};
void PrintTo(const CoastCase& c, std::ostream* os) { *os << c.name; }

class ScrollCoast : public ScrollScene, public ::testing::WithParamInterface<CoastCase> {};

TEST_P(ScrollCoast, KeepsMovingAfterReleaseAndSlowsToRest) {
  ctx.setTimeScale(GetParam().timeScale);
  drag({800, 400}, {640, 400}, 16);  // 10 px a frame: 600 px/s
  float atRelease = x();
  up();
  // These two bounds bracket the drag's -600 px/s; content pulled to the left has a negative
  // velocity.
  EXPECT_GT(scroll->velocity.x, -700);
  EXPECT_LT(scroll->velocity.x, -300);
  std::vector<float> steps;
  float last = x();
  // Runs until a frame moves the content by exactly nothing, for at most 600 frames. The empty()
  // test keeps back() from being called before the first step is stored.
  for (int i = 0; i < 600 && (steps.empty() || steps.back() != 0); ++i) {
    frames();
    // Taken as last minus current, so movement to the left counts as positive.
    steps.push_back(last - x());
    last = x();
  }
  ASSERT_GT(steps.size(), 30u) << "it coasts for a while";
  // No step may be longer than the one before it; the small allowance is for rounding.
  for (size_t i = 1; i < steps.size(); ++i) EXPECT_LE(steps[i], steps[i - 1] + 1e-3f) << "frame " << i;
  EXPECT_EQ(steps.back(), 0) << "and comes to rest";
  EXPECT_EQ(scroll->velocity, (Vec2{}));
  EXPECT_LT(x(), atRelease - 100);
  // The coast must end by slowing down, within the range, not by running into the end at -800.
  EXPECT_GE(x(), -800);
}

const CoastCase kCoasts[] = {{"running", 1}, {"paused", 0}};
INSTANTIATE_TEST_SUITE_P(Cases, ScrollCoast, ::testing::ValuesIn(kCoasts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollScene, AFlingPastTheEndSettlesAtTheEnd) {
  // 60 px a frame is about 3600 px/s, enough to carry the content from about -240 to the far end.
  drag({800, 400}, {500, 400}, 5);
  up();
  frames(600);
  EXPECT_NEAR(x(), -800, 1e-3);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 1, 1e-4);
}

TEST_F(ScrollScene, PullingPastTheStartStretchesLessThanThePointerAndSpringsBack) {
  drag({500, 400}, {700, 400}, 10);
  EXPECT_GT(x(), 20);
  // Following exactly would give 180, the 200 px pull less the first step of 20, so a value under
  // 160 proves the lag.
  EXPECT_LT(x(), 160) << "elastic: the content lags the pointer beyond the edge";
  up();
  frames(60);
  EXPECT_NEAR(x(), 0, 1e-3f);
  EXPECT_EQ(scroll->velocity, (Vec2{}));
}

TEST_F(ScrollScene, ClampedContentStopsAtTheEdge) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  drag({500, 400}, {700, 400}, 10);
  EXPECT_FLOAT_EQ(x(), 0);
  up();
}

TEST_F(ScrollScene, PressingWhileCoastingStopsIt) {
  drag({800, 400}, {640, 400}, 16);
  up();
  frames(3);
  // This point is below the buttons' 310..410, so the press lands on the content itself.
  down({700, 250});
  // Read after the press has been handled, so the ten frames that follow must add no movement.
  float held = x();
  frames(10);
  EXPECT_FLOAT_EQ(x(), held);
  up();
}

TEST_F(ScrollScene, NormalizedPositionRoundTrips) {
  for (float n : {0.25f, 1.0f, 0.0f, 0.6f}) {
    scroll->setNormalizedPosition({n, 0.5f});
    EXPECT_NEAR(scroll->normalizedPosition().x, n, 1e-5f);
    // The range is 800, so 0.25 puts the content at -200.
    EXPECT_NEAR(x(), -800 * n, 1e-3f);
    EXPECT_EQ(scroll->normalizedPosition().y, 0) << "content as tall as the view does not scroll";
  }
  // Drops notices from the loop, so that the count below is for this one change.
  changes.clear();
  scroll->setHorizontalNormalizedPosition(0.5f);
  frames();
  ASSERT_EQ(changes.size(), 1u);
  EXPECT_NEAR(changes[0].x, 0.5f, 1e-5f);
}

TEST_F(ScrollScene, ADragBegunOnAButtonScrollsAndDoesNotClick) {
  drag({590, 360}, {490, 360}, 5);
  EXPECT_FALSE(first->isPressed());
  EXPECT_EQ(first->transform().localScale(), (Vec3{1, 1, 1}));
  EXPECT_FLOAT_EQ(x(), -80);
  // The content followed by 80, so the button now spans 460..560 and the release at 490 is still
  // over it. The drag, not the position, is what rules out the click.
  up();
  EXPECT_EQ(clicks("PlayGame:1"), 0);
}

TEST_F(ScrollScene, ATapOnAButtonInsideClicks) {
  tap({590, 360});
  EXPECT_EQ(clicks("PlayGame:1"), 1);
}

TEST_F(ScrollScene, ContentOutsideTheViewIsClippedForDrawingAndClicks) {
  // The middle of the second button, but 100 beyond the view's right edge at 840.
  tap({940, 360});
  EXPECT_EQ(clicks("PlayGame:5"), 0);
  RecordingPainter p = draw();
  ASSERT_EQ(p.tris.size(), 3u);  // background and two buttons; the clear content draws nothing
  EXPECT_FALSE(p.tris[0].clip.has_value());
  // The button outside the view is still handed to the painter, and the clip keeps it from
  // showing.
  ASSERT_TRUE(p.tris[2].clip.has_value());
  expectRectNear(*p.tris[2].clip, {440, 210, 400, 300});
  // Scrolled into view, it clicks.
  scroll->setHorizontalNormalizedPosition(0.25f);
  // A quarter of 800 moves the content 200 to the left, which brings the button to 690..790.
  tap({740, 360});
  EXPECT_EQ(clicks("PlayGame:5"), 1);
}

// What a page snapper on the scroll view's object relies on.
class DragListener : public Component, public BeginDragHandler, public EndDragHandler {
 public:
  // Must be set before a drag ends, because onEndDrag reads it without a check.
  ScrollRect* scroll = nullptr;
  std::vector<std::string> heard;
  Vec2 velocityAtEnd;
  void onBeginDrag(const PointerEvent&) override { heard.push_back("begin"); }
  void onEndDrag(const PointerEvent&) override {
    heard.push_back("end");
    // Copied inside the handler, to show that the release velocity is already available to a
    // component at that moment.
    velocityAtEnd = scroll->velocity;
  }
};

TEST_F(ScrollScene, AComponentBesideTheScrollViewHearsTheDragAndCanTakeOver) {
  auto* snap = scroll->gameObject().addComponent<DragListener>();
  snap->scroll = scroll;
  drag({800, 400}, {640, 400}, 16);
  EXPECT_EQ(snap->heard, (std::vector<std::string>{"begin"}));
  up();
  EXPECT_EQ(snap->heard, (std::vector<std::string>{"begin", "end"}));
  EXPECT_LT(snap->velocityAtEnd.x, -300);
  // Taking over: stop the coasting and place the content itself.
  scroll->stopMovement();
  scroll->setHorizontalNormalizedPosition(0.5f);
  // Gives any leftover velocity time to show: the content must still be at the middle, x = -400,
  // afterwards.
  frames(30);
  EXPECT_NEAR(scroll->horizontalNormalizedPosition(), 0.5f, 1e-5f);
}

}  // namespace
}  // namespace uitest
