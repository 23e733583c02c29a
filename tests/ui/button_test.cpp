// Buttons: what counts as a click, what blocks one, tints, press feedback and pausing.
#include <ostream>

#include "UiTestScene.h"

namespace uitest {
namespace {

// Sends pointer input at a single button in the screen centre and counts the clicks that come out.
// The tests vary what happens between press and release, what covers the button and what its
// listeners do, then read the click count, scale and tint. The helpers down, moveTo, up and tap
// act out a pointer, while click and clickNamed reach the button without one.
class ButtonScene : public UiScene {
 protected:
  void SetUp() override {
    UiScene::SetUp();
    play = button("play", nullptr, {200, 80});  // spans 540..740 x 320..400
    // With no fade, a tint reaches its final colour straight away and can be compared exactly; the
    // fade test sets its own duration.
    play->fadeDuration = 0;
  }
  Button* play = nullptr;
};

TEST_F(ButtonScene, PressAndReleaseOverTheButtonClicksOnce) {
  down(kCentre);
  EXPECT_EQ(clicks("play"), 0) << "a press alone is no click";
  up();
  EXPECT_EQ(clicks("play"), 1);
  frames(5);
  EXPECT_EQ(clicks("play"), 1);
}

TEST_F(ButtonScene, PressAndReleaseInOneFrameStillClicks) {
  // Both events wait for the one frames() call below, so a press must not be missed because the
  // pointer is already up when that frame ends.
  pointer(InputEvent::Kind::PointerDown, kCentre);
  pointer(InputEvent::Kind::PointerUp);
  frames();
  EXPECT_EQ(clicks("play"), 1);
}

TEST_F(ButtonScene, ReleasingOutsideOrPressingOutsideDoesNotClick) {
  down(kCentre);
  // The point is outside the button's 540..740 by 320..400, so a release there drops the click,
  // and a press begun there never becomes one.
  moveTo({100, 100});
  up();
  EXPECT_EQ(clicks("play"), 0);
  down({100, 100});
  moveTo(kCentre);
  up();
  EXPECT_EQ(clicks("play"), 0);
}

TEST_F(ButtonScene, MovingOutAndBackInBeforeReleaseStillClicks) {
  down(kCentre);
  moveTo({100, 100});
  // Leaving does not cancel the press for good: what counts is where the pointer is on release.
  moveTo(kCentre + Vec2{5, 0});
  up();
  EXPECT_EQ(clicks("play"), 1);
}

// Something placed over (or under) the button at its centre.
struct CoverCase {
  const char* name;
  // The first three places share the button's canvas, where sibling order and nesting decide what
  // is on top. The last two use a second canvas, where sorting order decides.
  enum Where { LaterSibling, EarlierSibling, ChildOfButton, HigherCanvas, LowerCanvas } where;
  bool raycastTarget;
  bool active;
  // 1 when the tap gets through to the button, 0 when the cover takes it.
  int expectedClicks;
};
// GoogleTest finds this overload by argument type and prints the case name instead of the raw
// bytes of the struct.
void PrintTo(const CoverCase& c, std::ostream* os) { *os << c.name; }

const CoverCase kCovers[] = {
    {"later_sibling_blocks", CoverCase::LaterSibling, true, true, 0},
    {"later_sibling_not_a_target_lets_through", CoverCase::LaterSibling, false, true, 1},
    {"inactive_later_sibling_lets_through", CoverCase::LaterSibling, true, false, 1},
    {"earlier_sibling_is_below", CoverCase::EarlierSibling, true, true, 1},
    {"label_inside_the_button_passes_the_click_up", CoverCase::ChildOfButton, true, true, 1},
    {"canvas_drawn_later_blocks", CoverCase::HigherCanvas, true, true, 0},
    {"canvas_drawn_earlier_is_below", CoverCase::LowerCanvas, true, true, 1},
};

class ButtonCover : public ButtonScene, public ::testing::WithParamInterface<CoverCase> {};

TEST_P(ButtonCover, TopmostRaycastTargetDecides) {
  const CoverCase& c = GetParam();
  // Stays null for the sibling cases, which puts the cover on the fixture's own canvas beside the
  // button.
  Transform* parent = nullptr;
  if (c.where == CoverCase::ChildOfButton) parent = &play->transform();
  if (c.where == CoverCase::HigherCanvas || c.where == CoverCase::LowerCanvas) {
    GameObject* other = ctx.createObject("Overlay");
    // The fixture's canvas lies between these two values, so 10 draws over it and -10 under it.
    other->addComponent<Canvas>()->setSortingOrder(c.where == CoverCase::HigherCanvas ? 10 : -10);
    parent = &other->transform();
  }
  // Created after the button, the cover is already the later sibling and needs no move. At 600x400
  // it hides the whole 200x80 button, so the tap point is under it in each case.
  Image* cover = image("cover", parent, {600, 400});
  cover->raycastTarget = c.raycastTarget;
  cover->gameObject().setActive(c.active);
  // Index 0 puts the cover before the button, and so beneath it.
  if (c.where == CoverCase::EarlierSibling) cover->transform().setSiblingIndex(0);
  tap(kCentre);
  EXPECT_EQ(clicks("play"), c.expectedClicks);
}

INSTANTIATE_TEST_SUITE_P(Cases, ButtonCover, ::testing::ValuesIn(kCovers),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ButtonScene, NotInteractableIgnoresThePointerAndShowsDisabled) {
  play->interactable = false;
  frames();
  down(kCentre);
  EXPECT_EQ(play->transform().localScale(), (Vec3{1, 1, 1}));
  up();
  EXPECT_EQ(clicks("play"), 0);
  // The refusal covers clicks from code too, and the return value reports it.
  EXPECT_FALSE(play->click());
  EXPECT_EQ(clicks("play"), 0);
  EXPECT_EQ(play->targetGraphic->tint(), play->disabledColor);
}

TEST_F(ButtonScene, HoverTintsAndPressShrinksUntilRelease) {
  // A scale other than 1 shows that the press multiplies the button's own scale and that release
  // brings that scale back, not 1.
  play->transform().setLocalScale({2, 2, 1});
  frames();
  EXPECT_EQ(play->targetGraphic->tint(), play->normalColor);
  moveTo(kCentre + Vec2{10, 5});
  EXPECT_TRUE(play->isHovered());
  EXPECT_EQ(play->targetGraphic->tint(), play->highlightedColor);
  down(kCentre);
  EXPECT_EQ(play->targetGraphic->tint(), play->pressedColor);
  // The press factor is 0.95 on each axis: 2 becomes 1.9 and the z of 1 becomes 0.95.
  EXPECT_EQ(play->transform().localScale(), (Vec3{1.9f, 1.9f, 0.95f}));
  up();
  EXPECT_EQ(play->transform().localScale(), (Vec3{2, 2, 1}));
  // The pointer is still over the button after release, so the tint goes back to highlighted, not
  // normal.
  EXPECT_EQ(play->targetGraphic->tint(), play->highlightedColor);
  moveTo({10, 10});
  EXPECT_FALSE(play->isHovered());
  EXPECT_EQ(play->targetGraphic->tint(), play->normalColor);
}

TEST_F(ButtonScene, DraggingOffWhilePressedLetsTheButtonSpringBack) {
  down(kCentre);
  EXPECT_NE(play->transform().localScale(), (Vec3{1, 1, 1}));
  moveTo({10, 10});
  // The scale returns as soon as the pointer leaves, while it is still held down.
  EXPECT_EQ(play->transform().localScale(), (Vec3{1, 1, 1}));
  up();
  EXPECT_EQ(play->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonScene, TintFadesOverUnscaledTime) {
  play->fadeDuration = 0.1f;
  ctx.setTimeScale(0);
  moveTo(kCentre + Vec2{10, 5});
  Color mid = play->targetGraphic->tint();
  EXPECT_NE(mid, play->highlightedColor) << "a fade takes a few frames";
  // The fade of 0.1 s takes 6 frames, so 7 more are enough to finish it, even though scaled time
  // stands still.
  frames(7);
  EXPECT_EQ(play->targetGraphic->tint(), play->highlightedColor);
}

TEST_F(ButtonScene, ClickFromCodeAndByNameFiresListeners) {
  EXPECT_TRUE(play->click());
  EXPECT_EQ(clicks("play"), 1);
  EXPECT_TRUE(Button::clickNamed(ctx, "play"));
  EXPECT_EQ(clicks("play"), 2);
  EXPECT_FALSE(Button::clickNamed(ctx, "nothing"));
  play->gameObject().setActive(false);
  // The lookup by name fails for an inactive button just as for an unknown name.
  EXPECT_FALSE(Button::clickNamed(ctx, "play"));
  EXPECT_FALSE(play->click());
  EXPECT_EQ(clicks("play"), 2);
}

// A press by name queued as input (a script's click line) reaches the button inside the next
// frame, before the update hooks, as a tap's click does; a button gone by then is a warning.
struct SeesClicks : Component {
  // Both pointers refer to vectors owned by the test and must be set before the first frame,
  // because update() follows them without a check.
  std::vector<std::string>* seen = nullptr;
  std::vector<std::string>* clicked = nullptr;
  // Copies the click list as it stands when updates run, so a click delivered later in the frame
  // would be missing from the copy.
  void update() override { *seen = *clicked; }
};

TEST_F(ButtonScene, APressByNameLandsInsideTheNextFrameBeforeUpdates) {
  std::vector<std::string> seen;
  auto* watcher = ctx.createObject("watcher")->addComponent<SeesClicks>();
  watcher->seen = &seen;
  watcher->clicked = &clicked;
  ctx.input().queueEvent(InputEvent::click("play"));
  EXPECT_EQ(clicks("play"), 0) << "nothing happens between frames";
  frames();
  EXPECT_EQ(clicks("play"), 1);
  EXPECT_EQ(seen, std::vector<std::string>{"play"}) << "this frame's update hooks already see the click";
  frames(3);
  EXPECT_EQ(clicks("play"), 1) << "one press, one click";

  ctx.input().queueEvent(InputEvent::click("play"));
  // The press is already queued when the button goes inactive. The name is matched when the event
  // is handled, so this ends in a warning and no click.
  play->gameObject().setActive(false);
  frames();
  EXPECT_EQ(clicks("play"), 1);
  bool warned = false;
  for (const auto& l : ctx.trace().linesOf("log"))
    warned |= l["level"] == "warning" && l["text"].get<std::string>().find("'play'") != std::string::npos;
  EXPECT_TRUE(warned);
}

TEST_F(ButtonScene, WorksAtTimeScaleZero) {
  ctx.setTimeScale(0);
  tap(kCentre);
  EXPECT_EQ(clicks("play"), 1);
  // The spring back after a press must not wait for scaled time either.
  EXPECT_EQ(play->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(ButtonScene, AListenerMayDestroyTheButtonOrChangeTheListeners) {
  play->onClick.push_back([this] {
    // The listener empties the very list it is being called from, then destroys the button that
    // owns it; the click in progress has to survive both.
    play->onClick.clear();
    ctx.destroy(&play->gameObject());
  });
  tap(kCentre);
  EXPECT_EQ(clicks("play"), 1);
  EXPECT_EQ(ctx.find("play"), nullptr);
  // The button is gone, so from here the test goes by name and position and leaves the play
  // pointer alone.
  tap(kCentre);
  frames(2);
  EXPECT_EQ(clicks("play"), 1);
}

TEST_F(ButtonScene, RaycastAndPointerOverUIReportWhatIsUnderThePointer) {
  UIEvents& ui = ctx.service<UIEvents>();
  EXPECT_EQ(ui.raycast(kCentre), &play->gameObject());
  EXPECT_EQ(ui.raycast({10, 10}), nullptr);
  moveTo({10, 10});
  EXPECT_FALSE(ui.pointerOverUI());
  moveTo(kCentre);
  EXPECT_TRUE(ui.pointerOverUI());
  canvas->setEnabled(false);
  // No frame or pointer move comes between disabling the canvas and this answer, so the result
  // must not be a stale one from the last frame.
  EXPECT_FALSE(ui.pointerOverUI()) << "a hidden canvas catches nothing";
}

TEST_F(ButtonScene, AScaledAwayButtonCannotBeClicked) {
  // The button is still active and interactable, but it has no area left for a pointer to hit.
  play->transform().setLocalScale({0, 0, 1});
  tap(kCentre);
  EXPECT_EQ(clicks("play"), 0);
}

// A component that hears the raw pointer events, to check what reaches whom.
class Probe : public Component, public PointerDownHandler, public PointerUpHandler, public PointerClickHandler {
 public:
  // Grows in step with events, so heard[i] names the event stored in events[i].
  std::vector<std::string> heard;
  std::vector<PointerEvent> events;
  void onPointerDown(const PointerEvent& e) override { heard.push_back("down"), events.push_back(e); }
  void onPointerUp(const PointerEvent& e) override { heard.push_back("up"), events.push_back(e); }
  void onPointerClick(const PointerEvent& e) override { heard.push_back("click"), events.push_back(e); }
};

TEST_F(UiScene, EventsCarryPositionsAndUnscaledTime) {
  Image* img = image("target", nullptr, {300, 300});
  auto* probe = img->gameObject().addComponent<Probe>();
  ctx.setTimeScale(0);
  frames(3);
  down(kCentre + Vec2{4, 0});
  moveTo(kCentre + Vec2{6, 2});
  up();
  // The click comes after the up. Stopping here on a mismatch also protects the indexed reads
  // below.
  ASSERT_EQ(probe->heard, (std::vector<std::string>{"down", "up", "click"}));
  EXPECT_EQ(probe->events[0].position, (kCentre + Vec2{4, 0}));
  EXPECT_EQ(probe->events[2].position, (kCentre + Vec2{6, 2}));
  // A click carries both ends of the gesture: where it was released and, separately, where it was
  // pressed.
  EXPECT_EQ(probe->events[2].pressPosition, (kCentre + Vec2{4, 0}));
  // Three frames make 0.05 s and the press arrives in a later one, so its time lies beyond that.
  EXPECT_GT(probe->events[0].time, 0.05) << "time keeps running while the game is paused";
  EXPECT_GT(probe->events[2].time, probe->events[0].time);
}

}  // namespace
}  // namespace uitest
