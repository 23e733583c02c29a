/*
 * Drives tweens on a box by running whole frames of a context and compares values, callbacks and
 * handle states at known frame counts. At 1/60 s per frame, a 1 s tween ends in frame 60, which is
 * what the frame numbers in the tests are built on. One parameterised suite runs the same end
 * check over a table of tween kinds, and another runs the loop types. The remaining tests cover
 * start values, delays, killing, completing, pausing, destroyed targets, callbacks that change the
 * world they run in, and time scale. Exact comparisons mark values that must be hit without
 * rounding error.
 */
#include "platform/tween/Tween.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "TweenTestSupport.h"

namespace {

using engine::Color;
using engine::Transform;
using engine::Vec2;
using engine::Vec3;
using tween::Ease;
using tween::LoopType;

// A component whose colour is faded through accessors, as sprite renderers and labels do.
struct Tinted : engine::Component {
  // Starting white means alpha 1, so the fade tests can rely on a known start and on r, g and b
  // staying 1.
  Color color = Color::white();
  Vec2 offset{};
  float weight = 0;
  bool wantsUpdate() const override { return false; }
};

// ---------------------------------------------------------------- every kind reaches its exact end

struct Kind {
  std::string name;
  // Starts the tween (1 s, InOutSine) on the box; the values are awkward on purpose.
  std::function<tween::Handle(Transform&, Tinted&)> start;
  // True when the box shows the exact end value.
  std::function<bool(Transform&, Tinted&)> atEnd;
};
// Kind holds std::function members, which have no readable form, so failures print just the name.
void PrintTo(const Kind& k, std::ostream* os) { *os << k.name; }

// The expected values rest on the start position (0.25, 0.5, 0) that EveryKind sets. For moveX the
// box must end at (4.3, 0.5, 0), which also proves that y was left alone.
std::vector<Kind> kinds() {
  return {
      {"move",
       [](Transform& t, Tinted&) {
         return tween::move(t, {0.1f, -3.3f, 0.7f}, 1);
       },
       [](Transform& t, Tinted&) {
         return t.position() == Vec3{0.1f, -3.3f, 0.7f};
       }},
      {"localMove",
       [](Transform& t, Tinted&) {
         return tween::localMove(t, {1.7f, 2.9f, 0}, 1);
       },
       [](Transform& t, Tinted&) {
         return t.localPosition() == Vec3{1.7f, 2.9f, 0};
       }},
      {"moveX", [](Transform& t, Tinted&) { return tween::moveX(t, 4.3f, 1); },
       [](Transform& t, Tinted&) {
         return t.position() == Vec3{4.3f, 0.5f, 0};
       }},
      {"moveY", [](Transform& t, Tinted&) { return tween::moveY(t, -0.3f, 1); },
       [](Transform& t, Tinted&) {
         return t.position() == Vec3{0.25f, -0.3f, 0};
       }},
      {"localMoveX", [](Transform& t, Tinted&) { return tween::localMoveX(t, 7.1f, 1); },
       [](Transform& t, Tinted&) {
         return t.localPosition() == Vec3{7.1f, 0.5f, 0};
       }},
      {"localMoveY", [](Transform& t, Tinted&) { return tween::localMoveY(t, 0.3f, 1); },
       [](Transform& t, Tinted&) {
         return t.localPosition() == Vec3{0.25f, 0.3f, 0};
       }},
      {"rotate", [](Transform& t, Tinted&) { return tween::rotate(t, 137.3f, 1); },
       [](Transform& t, Tinted&) { return t.rotation() == 137.3f; }},
      {"localRotate", [](Transform& t, Tinted&) { return tween::localRotate(t, -33.3f, 1); },
       [](Transform& t, Tinted&) { return t.localRotation() == -33.3f; }},
      {"scale",
       [](Transform& t, Tinted&) {
         return tween::scale(t, Vec3{0.3f, 1.9f, 1}, 1);
       },
       [](Transform& t, Tinted&) {
         return t.localScale() == Vec3{0.3f, 1.9f, 1};
       }},
      {"uniformScale", [](Transform& t, Tinted&) { return tween::scale(t, 0.7f, 1); },
       [](Transform& t, Tinted&) {
         // One float sets all three axes, z included.
         return t.localScale() == Vec3{0.7f, 0.7f, 0.7f};
       }},
      {"fade",
       [](Transform&, Tinted& c) {
         return tween::fade(
             c, [&c] { return c.color; }, [&c](Color v) { c.color = v; }, 0.1f, 1);
       },
       [](Transform&, Tinted& c) {
         // The fade target is an alpha only, so r, g and b must still hold their white values.
         return c.color == Color{1, 1, 1, 0.1f};
       }},
      {"toFloat",
       [](Transform&, Tinted& c) {
         // The type is spelled out because the plain lambdas and the literals do not name it as
         // clearly as a Vec2 or Color argument does.
         return tween::to<float>(
             c, [&c] { return c.weight; }, [&c](float v) { c.weight = v; }, 2.3f, 1);
       },
       [](Transform&, Tinted& c) { return c.weight == 2.3f; }},
      {"toVec2",
       [](Transform&, Tinted& c) {
         return tween::to(
             c, [&c] { return c.offset; }, [&c](Vec2 v) { c.offset = v; }, Vec2{-1.1f, 0.9f}, 1);
       },
       [](Transform&, Tinted& c) {
         return c.offset == Vec2{-1.1f, 0.9f};
       }},
      {"toVec3",
       [](Transform& t, Tinted& c) {
         return tween::to(
             c, [&t] { return t.localScale(); }, [&t](Vec3 v) { t.setLocalScale(v); }, Vec3{2.2f, 0.1f, 3.3f}, 1);
       },
       [](Transform& t, Tinted&) {
         return t.localScale() == Vec3{2.2f, 0.1f, 3.3f};
       }},
      {"toColor",
       [](Transform&, Tinted& c) {
         return tween::to(
             c, [&c] { return c.color; }, [&c](Color v) { c.color = v; }, Color{0.3f, 0.6f, 0.1f, 0.7f}, 1);
       },
       [](Transform&, Tinted& c) {
         return c.color == Color{0.3f, 0.6f, 0.1f, 0.7f};
       }},
  };
}

class EveryKind : public TweenWorld, public ::testing::WithParamInterface<Kind> {};

TEST_P(EveryKind, ReachesTheExactEndAndCompletesOnceInThatFrame) {
  // This has to run before the tween starts, since the single-axis kinds expect 0.25 and 0.5 on
  // the axes they do not move.
  tf.setLocalPosition({0.25f, 0.5f, 0});
  auto* c = box->addComponent<Tinted>();
  int calls = 0;
  long long calledIn = -1;
  // Set inside the callback, so it shows whether the end value was already applied when onComplete
  // ran, not merely by the end of the frame.
  bool endShownInCallback = false;
  tween::Handle h = GetParam().start(tf, *c).setEase(Ease::InOutSine).onComplete([&] {
    ++calls;
    calledIn = frameNumber();
    endShownInCallback = GetParam().atEnd(tf, *c);
  });
  EXPECT_TRUE(h.isActive());
  // One frame short of the full second, the tween must be neither finished nor showing its end
  // value.
  frames(59);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(GetParam().atEnd(tf, *c));
  EXPECT_TRUE(tween::isTweening(*box));
  frames(1);
  EXPECT_TRUE(GetParam().atEnd(tf, *c));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(calledIn, 60);
  EXPECT_TRUE(endShownInCallback);
  EXPECT_FALSE(h.isActive());
  // Half a second more proves that a finished tween neither calls back again nor writes to its
  // target.
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(GetParam().atEnd(tf, *c));
  EXPECT_FALSE(tween::isTweening(*box));
}

INSTANTIATE_TEST_SUITE_P(Tween, EveryKind, ::testing::ValuesIn(kinds()),
                         [](const ::testing::TestParamInfo<Kind>& i) { return i.param.name; });

// ---------------------------------------------------------------- the path on the way

using Tween = TweenWorld;

TEST_F(Tween, FollowsItsEaseOnTheWay) {
  tween::moveX(tf, 10, 1).setEase(Ease::Linear);
  auto& other = ctx.createObject("other")->transform();
  tween::moveX(other, 10, 1);  // default OutQuad
  frames(30);
  EXPECT_NEAR(tf.position().x, 5.0f, 1e-4f);
  // OutQuad gives 1 - (1 - t)^2, so at t = 0.5 it is 0.75 and x is 7.5, where Linear gives 5.
  EXPECT_NEAR(other.position().x, 7.5f, 1e-4f);
}

TEST_F(Tween, WorldAndLocalMovesUnderAParent) {
  engine::GameObject* parent = ctx.createObject("parent");
  parent->transform().setLocalPosition({10, 0, 0});
  parent->transform().setLocalScale({2, 2, 1});
  tf.setParent(&parent->transform(), false);
  auto& sibling = ctx.createObject("sibling", &parent->transform())->transform();
  // With the parent at x = 10 and scale 2, the world target (0, 4, 0) means a local position of
  // (-5, 2, 0). The sibling moves in local units, so its local x of 3 ends at world x 10 + 2 * 3 =
  // 16.
  tween::move(tf, {0, 4, 0}, 0.5f);
  tween::localMoveX(sibling, 3, 0.5f);
  frames(30);
  EXPECT_NEAR(tf.position().x, 0.0f, 1e-5f);
  EXPECT_NEAR(tf.position().y, 4.0f, 1e-5f);
  EXPECT_EQ(sibling.localPosition(), (Vec3{3, 0, 0}));
  EXPECT_EQ(sibling.position(), (Vec3{16, 0, 0}));
}

TEST_F(Tween, AnglesArePlainDegrees) {
  tween::rotate(tf, 360, 1).setEase(Ease::Linear);
  frames(30);
  EXPECT_NEAR(tf.rotation(), 180.0f, 1e-3f);  // a full turn, not the short way round
}

TEST_F(Tween, ZeroDurationEndsOnTheFirstFrame) {
  int calls = 0;
  tween::localMove(tf, {2, 3, 0}, 0).onComplete([&] { ++calls; });
  // Making the tween changes nothing yet. Even with no duration, the value is written and the
  // callback runs in the next frame.
  EXPECT_EQ(tf.localPosition(), Vec3{});
  frames(1);
  EXPECT_EQ(tf.localPosition(), (Vec3{2, 3, 0}));
  EXPECT_EQ(calls, 1);
}

TEST_F(Tween, OnUpdateRunsEveryFrameAfterTheValueIsSet) {
  std::vector<float> seen;
  tween::localMoveX(tf, 1, 0.1f).setEase(Ease::Linear).onUpdate([&] { seen.push_back(tf.localPosition().x); });
  frames(10);
  ASSERT_EQ(seen.size(), 6u);  // 0.1 s is six frames
  // The first call comes after one step of six, so it must see 1/6 and not the start value 0.
  EXPECT_NEAR(seen[0], 1.0f / 6, 1e-5f);
  EXPECT_EQ(seen.back(), 1.0f);
}

// ---------------------------------------------------------------- delay, from, relative

TEST_F(Tween, DelayHoldsTheStartAndReadsItWhenItEnds) {
  tf.setLocalPosition({1, 0, 0});
  // The 0.5 s delay takes 30 frames, run here as 10 and then 20. The tween itself then needs
  // another 60.
  tween::Handle h = tween::moveX(tf, 5, 1).setDelay(0.5f).setEase(Ease::Linear);
  frames(10);
  EXPECT_EQ(tf.position().x, 1.0f);
  EXPECT_EQ(h.elapsed(), 0.0f);
  tf.setLocalPosition({3, 0, 0});  // game code moves it during the delay
  frames(20);                      // the delay is over exactly here
  EXPECT_EQ(tf.position().x, 3.0f);
  frames(30);
  // The start was read as 3 when the delay ended, so half-way is 3 + (5 - 3) / 2 = 4. Had it been
  // read when the tween was made, x would be 1 + (5 - 1) / 2 = 3.
  EXPECT_NEAR(tf.position().x, 4.0f, 1e-4f);  // half-way from where it stood at the start
  EXPECT_NEAR(h.elapsed(), 0.5f, 1e-4f);
  frames(30);
  EXPECT_EQ(tf.position().x, 5.0f);
  EXPECT_FALSE(h.isActive());
}

TEST_F(Tween, StartIsReadWhenTheTweenStartsNotWhenItIsMade) {
  tween::moveY(tf, 2, 1).setEase(Ease::Linear);
  tf.setLocalPosition({0, 1, 0});  // same frame, before the tween stage
  frames(30);
  // Half-way between the late start 1 and the end 2. A start of 0 read at creation would give 1.
  EXPECT_NEAR(tf.position().y, 1.5f, 1e-4f);
}

TEST_F(Tween, FromSwapsTheEndsAndShowsTheStartAtOnce) {
  tf.setLocalPosition({1, 1, 0});
  // The given (5, 1, 0) becomes the start and the current (1, 1, 0) becomes the end. The jump
  // happens in the call itself, before a frame runs.
  tween::move(tf, {5, 1, 0}, 1).from().setDelay(0.5f);
  EXPECT_EQ(tf.position(), (Vec3{5, 1, 0}));
  frames(30);
  EXPECT_EQ(tf.position(), (Vec3{5, 1, 0}));  // held through the delay
  frames(60);
  EXPECT_EQ(tf.position(), (Vec3{1, 1, 0}));
}

TEST_F(Tween, FromAGivenValue) {
  auto* c = box->addComponent<Tinted>();
  tween::fade(
      *c, [c] { return c->color; }, [c](Color v) { c->color = v; }, 1, 0.5f)
      .from(0.0f);
  EXPECT_EQ(c->color.a, 0.0f);  // a fade-in never flashes at full
  frames(30);
  EXPECT_EQ(c->color.a, 1.0f);
}

TEST_F(Tween, FadeKeepsATintChangedMeanwhile) {
  auto* c = box->addComponent<Tinted>();
  tween::fade(
      *c, [c] { return c->color; }, [c](Color v) { c->color = v; }, 0, 1)
      .setEase(Ease::Linear);
  frames(30);
  // The fade may write alpha only. If it wrote back a whole colour remembered from its start, this
  // red would return to 1 in the next step.
  c->color.r = 0.25f;
  frames(30);
  EXPECT_EQ(c->color, (Color{0.25f, 1, 1, 0}));
}

TEST_F(Tween, RelativeEndIsAnOffsetFromTheStart) {
  tf.setLocalPosition({3, 3, 0});
  tween::move(tf, {1, 2, 0}, 0.5f).setRelative();
  frames(30);
  EXPECT_EQ(tf.position(), (Vec3{4, 5, 0}));
}

TEST_F(Tween, RelativeWithFromStartsAtTheOffset) {
  tf.setLocalPosition({3, 3, 0});
  // The offset applies to the start here: (3, 3, 0) + (0, -2, 0) = (3, 1, 0), and the box travels
  // back to where it stood. The position shown by from() has to be right again once setRelative()
  // returns.
  tween::move(tf, {0, -2, 0}, 0.5f).from().setRelative();  // order of the two does not matter
  EXPECT_EQ(tf.position(), (Vec3{3, 1, 0}));
  frames(30);
  EXPECT_EQ(tf.position(), (Vec3{3, 3, 0}));
}

TEST_F(Tween, AFromValueOfTheWrongTypeIsIgnoredWithAWarning) {
  ctx.log().setEcho(false);
  // moveX animates a float, so a Vec3 cannot be its start. The call leaves the tween as it was,
  // and it still runs from 0 to 2.
  tween::moveX(tf, 2, 0.5f).from(Vec3{9, 9, 9});
  EXPECT_EQ(tf.position().x, 0.0f);
  EXPECT_EQ(ctx.log().count(engine::Log::Level::Warning), 1);
  frames(30);
  EXPECT_EQ(tf.position().x, 2.0f);
}

// ---------------------------------------------------------------- loops

struct LoopCase {
  std::string name;
  int count;
  LoopType type;
  int frames;         // 1 s passes
  float valueMidway;  // after 1.5 s (Linear)
  float valueAtEnd;
  int calls;
};
void PrintTo(const LoopCase& c, std::ostream* os) { *os << c.name; }

// Each case moves x from 1 to 3 in passes of 1 s, so frame 90 is the middle of the second pass.
class Loops : public TweenWorld, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(Loops, EndWhereTheirTypeSays) {
  const LoopCase& c = GetParam();
  tf.setLocalPosition({1, 0, 0});
  int calls = 0;
  tween::Handle h =
      tween::localMoveX(tf, 3, 1).setEase(Ease::Linear).setLoops(c.count, c.type).onComplete([&] { ++calls; });
  frames(90);
  EXPECT_NEAR(tf.localPosition().x, c.valueMidway, 1e-4f);
  // The 90 frames already run count towards the case's total, so a total below 90 would make no
  // sense here.
  frames(c.frames - 90);
  if (c.count > 0)
    EXPECT_EQ(tf.localPosition().x, c.valueAtEnd);
  else
    EXPECT_NEAR(tf.localPosition().x, c.valueAtEnd, 1e-4f);  // at a pass boundary, still going
  EXPECT_EQ(calls, c.calls);
  EXPECT_EQ(h.isActive(), c.count < 0);
  // Finite loops must not report a second time, and endless ones must still not have reported at
  // all.
  frames(120);
  EXPECT_EQ(calls, c.calls);
}

// In Incremental3 each pass starts where the last one ended: 1 to 3, 3 to 5, 5 to 7, which gives 4
// midway through the second pass. Yoyo runs its second pass from 3 back to 1, so an even count
// ends at the start. The endless cases stop after 10 passes, where Restart has just wrapped to 1.
INSTANTIATE_TEST_SUITE_P(Tween, Loops,
                         ::testing::Values(LoopCase{"Restart3", 3, LoopType::Restart, 180, 2, 3, 1},
                                           LoopCase{"Yoyo2ReturnsToTheStart", 2, LoopType::Yoyo, 120, 2, 1, 1},
                                           LoopCase{"Yoyo3", 3, LoopType::Yoyo, 180, 2, 3, 1},
                                           LoopCase{"Incremental3", 3, LoopType::Incremental, 180, 4, 7, 1},
                                           LoopCase{"EndlessRestart", -1, LoopType::Restart, 600, 2, 1, 0},
                                           LoopCase{"EndlessYoyo", -1, LoopType::Yoyo, 600, 2, 1, 0}),
                         [](const ::testing::TestParamInfo<LoopCase>& i) { return i.param.name; });

TEST_F(Tween, EndlessLoopsCountTheirPassesUntilKilled) {
  int calls = 0;
  tween::Handle h = tween::localMoveX(tf, 1, 0.5f).setLoops(-1, LoopType::Yoyo).onComplete([&] { ++calls; });
  // 1200 frames at 30 frames a pass make the 40 completed loops.
  frames(60 * 20);
  EXPECT_EQ(h.completedLoops(), 40);
  EXPECT_TRUE(h.isActive());
  // Ten frames into a pass the value is between its ends, so a later change after the kill would
  // show.
  frames(10);
  float at = tf.localPosition().x;
  h.kill();
  frames(30);
  EXPECT_EQ(tf.localPosition().x, at);
  EXPECT_EQ(calls, 0);
  EXPECT_FALSE(h.isActive());
}

// ---------------------------------------------------------------- kill and complete

TEST_F(Tween, KillStopsWhereItIsWithoutTheCallback) {
  int calls = 0;
  tween::Handle h = tween::localMoveX(tf, 10, 1).onComplete([&] { ++calls; });
  frames(30);
  float at = tf.localPosition().x;
  h.kill();
  EXPECT_FALSE(h.isActive());
  frames(60);
  EXPECT_EQ(tf.localPosition().x, at);
  EXPECT_EQ(calls, 0);
}

TEST_F(Tween, KillWithCompleteJumpsToTheEndAndRunsTheCallbackOnce) {
  int calls = 0;
  // Three yoyo passes go out, back and out again, so completing lands on 10. With an even count
  // the end would be the start value.
  tween::Handle h = tween::localMoveX(tf, 10, 1).setLoops(3, LoopType::Yoyo).onComplete([&] { ++calls; });
  frames(30);
  h.kill(true);
  EXPECT_EQ(calls, 1);                     // at once, not at the next frame
  EXPECT_EQ(tf.localPosition().x, 10.0f);  // the end of the last (forward) pass
  // The tween is over by now, so completing it twice more must not run the callback again.
  h.kill(true);
  h.complete();
  frames(60);
  EXPECT_EQ(calls, 1);
}

TEST_F(Tween, CompleteDuringTheDelayReadsTheStartFirst) {
  tf.setLocalPosition({1, 0, 0});
  tween::Handle h = tween::localMoveX(tf, 2, 1).setDelay(1).setRelative();
  // The start has not been read while the delay runs, so complete() has to read it first: 1 plus
  // the relative 2 gives 3.
  h.complete();
  EXPECT_EQ(tf.localPosition().x, 3.0f);
}

TEST_F(Tween, KillByTargetEndsOnlyThatTargetsTweens) {
  auto& other = ctx.createObject("other")->transform();
  auto* c = box->addComponent<Tinted>();
  int calls = 0;
  tween::localMoveX(tf, 10, 1).onComplete([&] { ++calls; });
  tween::rotate(tf, 90, 1).onComplete([&] { ++calls; });
  tween::to<float>(
      *c, [c] { return c->weight; }, [c](float v) { c->weight = v; }, 1, 1);
  tween::Handle survivor = tween::localMoveX(other, 10, 1);
  frames(10);

  // Only the move and the rotation have the transform as their target. The weight tween belongs to
  // the component and survives this call.
  EXPECT_EQ(tween::kill(tf), 2);
  EXPECT_FALSE(tween::isTweening(tf));
  EXPECT_TRUE(tween::isTweening(*c));
  EXPECT_TRUE(tween::isTweening(*box));  // the component is part of the box
  EXPECT_EQ(tween::kill(tf), 0);
  EXPECT_EQ(tween::kill(*box), 1);  // an object's kill also reaches its components and transform
  EXPECT_FALSE(tween::isTweening(*box));
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(other.localPosition().x, 10.0f);
  // The survivor had 10 + 60 frames, more than its 1 s, so it finished by itself.
  EXPECT_FALSE(survivor.isActive());
}

TEST_F(Tween, KillByTargetWithCompleteRunsEachCallbackBeforeReturning) {
  std::vector<std::string> order;
  tween::localMoveX(tf, 10, 1).onComplete([&] { order.push_back("move"); });
  tween::scale(tf, 2, 1).onComplete([&] { order.push_back("scale"); });
  frames(5);
  EXPECT_EQ(tween::kill(tf, true), 2);
  // The callbacks run in the order in which the tweens were made.
  EXPECT_EQ(order, (std::vector<std::string>{"move", "scale"}));
  EXPECT_EQ(tf.localPosition().x, 10.0f);
  EXPECT_EQ(tf.localScale(), (Vec3{2, 2, 2}));
}

TEST_F(Tween, KillAllAndAContextWithoutTweens) {
  engine::Context empty;
  engine::GameObject* lone = empty.createObject("lone");
  EXPECT_EQ(tween::kill(*lone), 0);
  EXPECT_FALSE(tween::isTweening(*lone));
  // findService only looks a service up, so null shows that neither kill nor isTweening created a
  // manager on the way.
  EXPECT_EQ(empty.findService<tween::TweenManager>(), nullptr);  // asking makes no manager

  tween::localMoveX(tf, 1, 1);
  tween::localMoveY(ctx.createObject("b")->transform(), 1, 1);
  EXPECT_EQ(tween::killAll(ctx), 2);
  EXPECT_EQ(ctx.service<tween::TweenManager>().activeCount(), 0);
}

TEST_F(Tween, PauseHoldsAndPlayGoesOn) {
  tween::Handle h = tween::localMoveX(tf, 1, 1).setEase(Ease::Linear);
  frames(15);
  h.pause();
  EXPECT_FALSE(h.isPlaying());
  EXPECT_TRUE(h.isActive());
  frames(60);
  // 15 of 60 frames gave 0.25, and the 60 paused frames add nothing. The remaining 45 then finish
  // the move exactly.
  EXPECT_NEAR(tf.localPosition().x, 0.25f, 1e-4f);
  h.play();
  frames(45);
  EXPECT_EQ(tf.localPosition().x, 1.0f);
}

// ---------------------------------------------------------------- targets that die

TEST_F(Tween, DestroyedTargetEndsItsTweensSilently) {
  auto* c = box->addComponent<Tinted>();
  int calls = 0;
  // The onUpdate check fails the test if a step still runs once the box has been marked for
  // destruction.
  tween::Handle move =
      tween::localMoveX(tf, 1, 1).onComplete([&] { ++calls; }).onUpdate([&] { EXPECT_FALSE(box->destroyRequested()); });
  tween::Handle fade = tween::fade(
                           *c, [c] { return c->color; }, [c](Color v) { c->color = v; }, 0, 1)
                           .onComplete([&] { ++calls; });
  frames(30);
  ctx.destroy(box);
  // The handles go inactive in the destroy call itself, while the object is removed later by the
  // running frames.
  EXPECT_FALSE(move.isActive());  // already on its way out
  EXPECT_FALSE(fade.isActive());
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(ctx.find("box"), nullptr);
  move.kill(true);  // handles to freed targets stay harmless
  fade.complete();
  move.setEase(Ease::InBack).from(1.0f).setDelay(1);
  EXPECT_EQ(move.elapsed(), 0.0f);
}

TEST_F(Tween, DestroyedParentEndsItsChildsTweens) {
  auto& child = ctx.createObject("child", &tf)->transform();
  int calls = 0;
  tween::localMoveX(child, 1, 1).onComplete([&] { ++calls; });
  frames(30);
  // The child was not destroyed directly. It is doomed through its parent, and that alone has to
  // end its tween.
  ctx.destroy(box);
  EXPECT_FALSE(tween::isTweening(child));
  frames(60);
  EXPECT_EQ(calls, 0);
}

TEST_F(Tween, DestroyedComponentOwnerEndsItsTween) {
  auto* c = box->addComponent<Tinted>();
  int calls = 0;
  tween::to<float>(
      *c, [c] { return c->weight; }, [c](float v) { c->weight = v; }, 1, 0.5f)
      .onComplete([&] { ++calls; });
  frames(10);
  // Only the component goes. The box stays, so the tween's life must follow the component it was
  // made for.
  ctx.destroy(c);
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(ctx.find("box"), nullptr);
}

TEST_F(Tween, ACallbackMayDestroyItsOwnObject) {
  int otherCalls = 0;
  // Starts as true so that the test also fails if the callback never runs.
  bool otherLiveAfterDestroy = true;
  tween::Handle other = tween::localMoveY(tf, 1, 1).onComplete([&] { ++otherCalls; });
  // This tween ends half-way through the other one, so the object is destroyed in the middle of
  // the tween stage with a second tween still live on it.
  tween::localMoveX(tf, 1, 0.5f).onComplete([&] {
    ctx.destroy(box);
    otherLiveAfterDestroy = tween::isTweening(tf);
  });
  frames(30);
  EXPECT_FALSE(otherLiveAfterDestroy);
  EXPECT_FALSE(other.isActive());
  frames(60);
  EXPECT_EQ(ctx.find("box"), nullptr);
  EXPECT_EQ(otherCalls, 0);
}

TEST_F(Tween, ACallbackMayChainTheNextTweenOnItsTarget) {
  std::vector<long long> endedIn;
  tween::localMoveX(tf, 2, 0.5f).onComplete([&] {
    endedIn.push_back(frameNumber());
    tween::localMoveY(tf, 3, 0.5f).onComplete([&] { endedIn.push_back(frameNumber()); });
  });
  frames(30);
  EXPECT_EQ(tf.localPosition(), (Vec3{2, 0, 0}));
  EXPECT_TRUE(tween::isTweening(tf));
  // The second tween takes its first step in frame 31, so after 29 of its 30 frames it is still
  // short of 3.
  frames(29);
  EXPECT_LT(tf.localPosition().y, 3.0f);
  frames(1);
  EXPECT_EQ(tf.localPosition(), (Vec3{2, 3, 0}));
  // A tween made inside the tween stage takes its first step in the next frame.
  EXPECT_EQ(endedIn, (std::vector<long long>{30, 60}));
}

TEST_F(Tween, ACallbackMayKillAndCompleteItsOwnTargetsTweens) {
  int calls = 0, otherCalls = 0;
  tween::localMoveY(tf, 1, 1).onComplete([&] { ++otherCalls; });
  // The Y tween is half-way when this callback completes it, so its own callback runs nested
  // inside this one, and y jumps to 1.
  tween::localMoveX(tf, 1, 0.5f).onComplete([&] {
    ++calls;
    EXPECT_EQ(tween::kill(tf, true), 1);  // itself is over already: only the other one
  });
  frames(30);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(otherCalls, 1);
  EXPECT_EQ(tf.localPosition(), (Vec3{1, 1, 0}));
  frames(60);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(otherCalls, 1);
}

TEST_F(Tween, ACallbackMayUnloadTheSceneUnderneath) {
  ctx.registerScene("next", [](engine::Context& c) { c.createObject("fresh"); });
  int calls = 0;
  tween::localMoveX(tf, 1, 0.5f).onComplete([&] { ctx.loadSceneNow("next"); });
  // Both tweens are due in frame 30. The first callback unloads the scene that holds their target,
  // so this one must be dropped without its callback.
  tween::localMoveY(tf, 1, 0.5f).onComplete([&] { ++calls; });  // same frame, after the unload
  frames(60);
  EXPECT_EQ(calls, 0);
  EXPECT_NE(ctx.find("fresh"), nullptr);
}

// ---------------------------------------------------------------- time scale

TEST_F(Tween, TimeScaleZeroFreezesScaledTweensOnly) {
  auto& ui = ctx.createObject("ui")->transform();
  int uiCalls = 0;
  tween::localMoveX(tf, 1, 1).setEase(Ease::Linear);
  tween::localMoveX(ui, 1, 1).setEase(Ease::Linear).setUnscaled().onComplete([&] { ++uiCalls; });
  frames(30);
  ctx.setTimeScale(0);
  frames(30);
  EXPECT_NEAR(tf.localPosition().x, 0.5f, 1e-4f);
  // The unscaled tween has had 30 + 30 frames and is done, while the scaled one still stands at
  // half.
  EXPECT_EQ(ui.localPosition().x, 1.0f);
  EXPECT_EQ(uiCalls, 1);
  ctx.setTimeScale(0.5f);
  // At half speed 60 frames count as 0.5 s, just what the frozen tween has left.
  frames(60);
  EXPECT_EQ(tf.localPosition().x, 1.0f);
}

TEST_F(Tween, AFrozenDelayDoesNotRunOut) {
  ctx.setTimeScale(0);
  tween::localMoveX(tf, 1, 0.1f).setDelay(0.1f);
  // Unfrozen, delay and move would need 12 frames together, so 120 leave no doubt that the delay
  // stands still.
  frames(120);
  EXPECT_EQ(tf.localPosition().x, 0.0f);
}

}  // namespace
