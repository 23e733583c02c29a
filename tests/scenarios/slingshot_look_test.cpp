// The slingshot as the player sees it on a real level scene: the aim preview against the real
// flight, the rubber bands and pouch through a pull, a put-back and a flight, and the ball count.
#include "LevelScenario.h"

#include <cmath>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "core/Content.h"
#include "gameplay/SlingshotBands.h"
#include "platform/engine/RenderSystem.h"
#include "platform/engine/SpriteRenderer.h"
#include "progress/BallCounter.h"

namespace {

using engine::Vec2;

// The small level with the dot preview at a given spacing.
std::string dotLevel(int id, float interval, int balls = 4) {
  std::string level = smallLevel(id, 1, "", balls);
  const std::string from = R"("throwSpeed":8})";
  level.replace(level.find(from), from.size(),
                R"("throwSpeed":8,"preview":"dots","previewInterval":)" + std::to_string(interval) + "}");
  return level;
}

Vec2 at(const engine::Ref<engine::GameObject>& go) { return go->transform().position().xy(); }

struct Aim : LevelScenario {
  // Grabs the waiting ball and holds it at `pull` from the pull centre for a few frames.
  void hold(Vec2 pull) {
    pointer(engine::InputEvent::Kind::PointerDown, at(sling().birdToThrow));
    frames(1);
    pointer(engine::InputEvent::Kind::PointerMove, sling().slingShootMiddleVector.xy() + pull);
    frames(2);
  }
  void release() {
    pointer(engine::InputEvent::Kind::PointerUp, {});
    frames(1);
  }
  std::vector<Vec2> dots() {
    std::vector<Vec2> out;
    for (auto& d : sling().spots) out.push_back(at(d));
    return out;
  }
};

// ---- the preview's dot N is where the thrown ball is after N · spacing physics steps ----

struct SpacingCase {
  const char* name;
  float interval;
  int dotsPerStep;  // dot index that matches one step: interval 0.5 → dot 2 is one step ahead
  int stepsPerDot;  // steps that match one dot: interval 2 → dot 1 is two steps ahead
};
void PrintTo(const SpacingCase& c, std::ostream* os) { *os << c.name; }

struct PreviewFlight : Aim, ::testing::WithParamInterface<SpacingCase> {};

TEST_P(PreviewFlight, DotsLieOnTheBallsRealPath) {
  const SpacingCase& c = GetParam();
  load(dotLevel(3, c.interval));
  ASSERT_TRUE(untilReady());
  hold({-0.9f, -0.9f});
  std::vector<Vec2> preview = dots();
  ASSERT_EQ(preview.size(), 25u);
  engine::GameObject* ball = sling().birdToThrow.get();
  EXPECT_EQ(preview[0], at(ball)) << "dot 0 sits on the ball";
  release();
  ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);

  // The throw happened in the last frame's update; each frame from here runs one physics step.
  std::vector<Vec2> path{preview[0]};
  for (int step = 1; step <= 24 * c.stepsPerDot; ++step) {
    frames(1);
    path.push_back(at(ball));
  }
  // The preview is the exact curve and the physics steps along it; after 48 steps they part by
  // about 6.5 cm (a few pixels). Any real fault (spacing, speed, gravity) is off by metres.
  constexpr float kApart = 0.08f;
  int checked = 0;
  for (int n = 1; n < 25; ++n) {
    if (n % c.dotsPerStep) continue;
    size_t step = static_cast<size_t>(n / c.dotsPerStep * c.stepsPerDot);
    EXPECT_NEAR(preview[static_cast<size_t>(n)].x, path[step].x, kApart) << "dot " << n << ", step " << step;
    EXPECT_NEAR(preview[static_cast<size_t>(n)].y, path[step].y, kApart) << "dot " << n << ", step " << step;
    ++checked;
  }
  EXPECT_GE(checked, 12);
  EXPECT_GT(path.back().y - path.front().y, 1.0f) << "the checked flight rises: a real arc, not a ground roll";
}

INSTANTIATE_TEST_SUITE_P(Spacings, PreviewFlight,
                         ::testing::Values(SpacingCase{"one_step_per_dot", 1.0f, 1, 1},
                                           SpacingCase{"two_steps_per_dot", 2.0f, 1, 2},
                                           SpacingCase{"half_a_step_per_dot", 0.5f, 2, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

// ---- every shipped level previews about half the way to its bottles ----

struct ShippedPreview : Aim, ::testing::WithParamInterface<int> {};

TEST_P(ShippedPreview, ATypicalAimShowsAboutHalfTheWayAsDots) {
  std::vector<std::string> problems = LevelScene::registerAll(ctx, contentRoot() / "levels");
  ASSERT_TRUE(problems.empty()) << problems.front();
  ASSERT_TRUE(ctx.loadSceneNow("LEVEL" + std::to_string(GetParam())));
  frames(1);
  if (ctx.find("Done")) {
    ASSERT_TRUE(engine::Button::clickNamed(ctx, "doneSelected"));
  }
  ASSERT_TRUE(untilReady());
  float bottles = 0;
  for (auto& p : gm().pigs) bottles += at(p).x / static_cast<float>(gm().pigs.size());
  const float from = sling().slingShootMiddleVector.x;

  // The pull a player uses to reach bottles 10 to 14 units away: a bit over 1.1, up at 45°.
  hold({-0.82f, -0.82f});
  ASSERT_FALSE(sling().oldLine) << "the level previews with dots";
  std::vector<Vec2> preview = dots();
  ASSERT_EQ(preview.size(), 25u);
  EXPECT_FALSE(sling().spots[0]->activeSelf()) << "dot 0 would sit on the ball";
  float share = (preview.back().x - from) / (bottles - from);
  EXPECT_GT(share, 0.35f) << "the preview is too short to read as an arc";
  EXPECT_LT(share, 0.65f) << "the preview gives the whole shot away";
  // Reads as an arc: the middle dot stands well clear of the straight line from the first shown
  // dot to the last (about 20 pixels at the level's zoom).
  Vec2 chord = (preview[24] - preview[1]).normalized(), off = preview[12] - preview[1];
  EXPECT_GT(std::abs(chord.x * off.y - chord.y * off.x), 0.3f) << "the dots run almost straight";
}

INSTANTIATE_TEST_SUITE_P(NatureWorld, ShippedPreview, ::testing::Range(1, 13),
                         [](const auto& info) { return "LEVEL" + std::to_string(info.param); });

// ---- the rubber: two bands and a pouch, on either side of the ball ----

struct Bands : Aim {
  SlingshotBands* part(SlingshotBands::Part which) {
    for (SlingshotBands* b : ctx.findObjectsOfType<SlingshotBands>())
      if (b->part == which) return b;
    return nullptr;
  }
  SlingshotBands::Shape shape() {
    SlingshotBands* front = part(SlingshotBands::Part::Front);
    EXPECT_TRUE(front);
    return front ? front->shape().value_or(SlingshotBands::Shape{}) : SlingshotBands::Shape{};
  }
};

TEST_F(Bands, RearBandSortsBehindTheBallFrontBandAndPouchOverIt) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  SlingshotBands* rear = part(SlingshotBands::Part::Rear);
  SlingshotBands* front = part(SlingshotBands::Part::Front);
  ASSERT_TRUE(rear && front);
  auto* ball = sling().birdToThrow->getComponent<engine::SpriteRenderer>();
  ASSERT_TRUE(ball);
  auto order = [](const engine::Renderer& r) { return std::pair{r.sortingLayer, r.sortingOrder}; };
  EXPECT_LT(order(*rear), order(*ball));
  EXPECT_GT(order(*front), order(*ball));
  EXPECT_EQ(front->sortingLayer, engine::SortingLayers::Foreground);
  EXPECT_EQ(front->sortingOrder, 200);
  // The slingshot's plain band and pouch lines are driven but never drawn: no flat bar, no strip.
  for (engine::LineRenderer* line :
       {sling().slingShootLineRenderer1.get(), sling().slingShootLineRenderer2.get(), sling().slingBeltRenderer.get()})
    EXPECT_TRUE(line->forceRenderingOff);
  EXPECT_FALSE(sling().trajectoryLineRenderer->forceRenderingOff);
}

TEST_F(Bands, HangBetweenTheTipsHoldThePulledBallAndThinAsTheyStretch) {
  load(smallLevel(3));
  frames(1);
  SlingshotBands::Shape empty = shape();
  EXPECT_FALSE(empty.holdsBall) << "no ball has reached the slingshot yet";
  EXPECT_GT(empty.pouchCentre.x, empty.frontTip.x);
  EXPECT_LT(empty.pouchCentre.x, empty.rearTip.x);
  EXPECT_LT(empty.pouchCentre.y, empty.frontTip.y) << "the empty pouch hangs below the tips";
  const float restWidth = sling().slingShootLineRenderer1->startWidth;
  EXPECT_FLOAT_EQ(restWidth, 0.3f);
  EXPECT_FLOAT_EQ(empty.frontWidth, restWidth);

  ASSERT_TRUE(untilReady());
  hold({-0.5f, -0.2f});
  SlingshotBands::Shape shortPull = shape();
  Vec2 ball = at(sling().birdToThrow), centre = sling().slingShootMiddleVector.xy();
  EXPECT_TRUE(shortPull.holdsBall);
  // The cup is on the ball's far side from the fork; the bands are tied apart on it, behind the ball.
  EXPECT_GT(Vec2::distance(shortPull.pouchCentre, centre), Vec2::distance(ball, centre));
  EXPECT_LT(Vec2::distance(shortPull.pouchCentre, ball), 0.5f);
  EXPECT_GT(Vec2::distance(shortPull.frontEnd, shortPull.rearEnd), 0.2f);
  for (Vec2 end : {shortPull.frontEnd, shortPull.rearEnd})
    EXPECT_GT(Vec2::distance(end, centre), Vec2::distance(ball, centre));

  pointer(engine::InputEvent::Kind::PointerMove, centre + Vec2{-1.5f, -0.4f});
  frames(2);
  SlingshotBands::Shape fullPull = shape();
  EXPECT_LT(fullPull.frontWidth, shortPull.frontWidth);
  EXPECT_LT(fullPull.rearWidth, shortPull.rearWidth);
  EXPECT_LT(fullPull.rearWidth, restWidth * 0.6f) << "a full pull shows visibly thinner rubber";
  EXPECT_GE(fullPull.rearWidth, restWidth * SlingshotBands::kThinnest);
}

TEST_F(Bands, PutBackKeepsThePouchOnTheBall) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  hold({-0.6f, -0.1f});
  release();  // short: back to rest
  frames(30);
  ASSERT_EQ(sling().slingShootState, SlingshotState::Idle);
  SlingshotBands::Shape back = shape();
  Vec2 ball = at(sling().birdToThrow);
  EXPECT_EQ(ball, sling().birdWaitPosition->position().xy());
  EXPECT_TRUE(back.holdsBall);
  EXPECT_LT(Vec2::distance(back.pouchCentre, ball), 0.5f) << "the pouch follows the ball home";
  EXPECT_TRUE(sling().slingBeltRenderer->forceRenderingOff) << "the plain pouch strip stays out of the picture";
}

TEST_F(Bands, AThrowLeavesThemSlackBetweenTheTips) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  hold({-1.2f, -0.6f});
  ASSERT_TRUE(shape().holdsBall);
  release();
  ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  frames(10);
  SlingshotBands::Shape after = shape();
  EXPECT_FALSE(after.holdsBall) << "the bands snap back once the ball has gone";
  EXPECT_LT(after.pouchCentre.y, after.frontTip.y);
  EXPECT_GT(after.pouchCentre.x, after.frontTip.x);
}

// ---- the rubber as drawn: what covers the ball and what hides behind it ----

struct DrawnBands : Bands {
  std::unique_ptr<engine::RenderSystem> screen;
  void SetUp() override {
    Bands::SetUp();
    screen = std::make_unique<engine::RenderSystem>(ctx, engine::RenderBackend::Offscreen);
    std::string error;
    ASSERT_TRUE(screen->start(&error)) << error;
    ctx.setRenderer(screen.get());
  }
  void TearDown() override {
    ctx.setRenderer(nullptr);
    screen.reset();
    Bands::TearDown();
  }
  // Pixels of the ball's picture, within `share` of its radius around its centre.
  std::vector<uint32_t> ballPixels(float share) {
    auto f = screen->captureFrame();
    EXPECT_TRUE(f);
    std::vector<uint32_t> out;
    if (!f) return out;
    engine::Camera& cam = *engine::Camera::main(ctx);
    Vec2 c = cam.worldToScreenPoint(sling().birdToThrow->transform().position()).xy();
    float r = 0.45f / cam.unitsPerPixel() * share;
    for (int y = static_cast<int>(c.y - r); y <= static_cast<int>(c.y + r); ++y)
      for (int x = static_cast<int>(c.x - r); x <= static_cast<int>(c.x + r); ++x)
        if (Vec2::distance({static_cast<float>(x), static_cast<float>(y)}, c) <= r)
          out.push_back(f->at(x, engine::Input::kScreenHeight - 1 - y));
    return out;
  }
  // Pixels of a ring just outside the ball, where the bands run to the fork.
  std::vector<uint32_t> aroundBall() {
    auto f = screen->captureFrame();
    std::vector<uint32_t> out;
    if (!f) return out;
    engine::Camera& cam = *engine::Camera::main(ctx);
    Vec2 c = cam.worldToScreenPoint(sling().birdToThrow->transform().position()).xy();
    float r = 0.45f / cam.unitsPerPixel();
    for (int a = 0; a < 360; ++a) {
      float rad = static_cast<float>(a) * engine::kDeg2Rad;
      for (float k : {1.3f, 1.6f, 2.0f}) {
        int x = static_cast<int>(c.x + std::cos(rad) * r * k), y = static_cast<int>(c.y + std::sin(rad) * r * k);
        out.push_back(f->at(x, engine::Input::kScreenHeight - 1 - y));
      }
    }
    return out;
  }
};

TEST_F(DrawnBands, RearBandHidesBehindTheBallFrontBandCoversIt) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  hold({-1.4f, -0.3f});
  SlingshotBands* rear = part(SlingshotBands::Part::Rear);
  SlingshotBands* front = part(SlingshotBands::Part::Front);
  ASSERT_TRUE(rear && front);
  std::vector<uint32_t> ball = ballPixels(0.85f), ring = aroundBall();

  rear->setEnabled(false);
  EXPECT_EQ(ballPixels(0.85f), ball) << "the ball hides the rear band where they cross";
  EXPECT_NE(aroundBall(), ring) << "the rear band shows between the ball and its tip";
  rear->setEnabled(true);

  front->setEnabled(false);
  EXPECT_NE(ballPixels(0.85f), ball) << "the front band and the pouch lie over the ball";
}

TEST_F(DrawnBands, PutBackLeavesNoStripOnTheBall) {
  load(smallLevel(3));
  ASSERT_TRUE(untilReady());
  auto lookOff = [&] {
    for (SlingshotBands* b : ctx.findObjectsOfType<SlingshotBands>()) b->setEnabled(false);
    sling().trajectoryLineRenderer->setEnabled(false);
  };
  lookOff();
  std::vector<uint32_t> resting = ballPixels(0.5f);
  ASSERT_FALSE(resting.empty());
  for (SlingshotBands* b : ctx.findObjectsOfType<SlingshotBands>()) b->setEnabled(true);

  hold({-0.7f, -0.2f});
  release();
  frames(30);
  ASSERT_EQ(sling().slingShootState, SlingshotState::Idle);
  ASSERT_TRUE(sling().slingBeltRenderer->enabled()) << "the slingshot's own pouch line is on after a put-back";
  // With our look and the preview out of the way, nothing else of the slingshot lies on the ball.
  lookOff();
  EXPECT_EQ(ballPixels(0.5f), resting);
}

// ---- the ball count ----

// Trace frames at which the ball count showed `text`.
std::vector<long long> countShown(engine::Context& ctx, const std::string& text) {
  std::vector<long long> at;
  for (auto& l : ctx.trace().linesOf("text"))
    if (l["obj"] == "ballsLeft" && l["text"] == text) at.push_back(l["frame"].get<long long>());
  return at;
}

TEST_F(Aim, BallCountDropsAtTheThrowAndShowsDuringTheFlight) {
  load(smallLevel(3, 1, "", 4));  // three to play, the fourth is the reserve
  ASSERT_TRUE(untilReady());
  EXPECT_EQ(countShown(ctx, BallCounter::textFor(3)).size(), 1u) << "the three playable balls, once";
  ASSERT_EQ(ctx.find("ballsLeft")->getComponent<engine::Text>()->text(), BallCounter::textFor(3));
  EXPECT_TRUE(ctx.find("ballCounter")->activeInHierarchy());

  hold({-1.2f, -0.6f});
  EXPECT_EQ(ctx.find("ballsLeft")->getComponent<engine::Text>()->text(), BallCounter::textFor(3))
      << "pulling is not throwing";
  release();
  long long thrownAt = ctx.time().frameCount;
  frames(20);
  ASSERT_EQ(sling().slingShootState, SlingshotState::BirdFlying);
  EXPECT_EQ(ctx.find("ballsLeft")->getComponent<engine::Text>()->text(), BallCounter::textFor(2));
  const std::vector<long long> twos = countShown(ctx, BallCounter::textFor(2));
  ASSERT_FALSE(twos.empty());
  long long shown = twos.front();
  EXPECT_GE(shown, thrownAt - 1);
  EXPECT_LE(shown, thrownAt + 1) << "the count changes with the throw, not when the shot ends";
}

}  // namespace
