// Delayed calls by name, timed sequences and the fixed physics step, against scaled time.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "platform/engine/Context.h"

using namespace engine;

namespace {

// Component whose methods add a line to calls when they run, so a test can compare what ran, in
// which order and in which frame. checkResult, tick and destroySelf are reached by name through
// methods(), while the Sequence members are started with startCoroutine().
struct Timed : Component {
  std::vector<std::string> calls;
  std::vector<std::string>* external = nullptr;  // outlives the component
  void note(std::string s) {
    // The copy for external has to come first, because the next statement moves s away.
    if (external) external->push_back(s);
    calls.push_back(std::move(s));
  }
  void checkResult() { note("checkResult@" + std::to_string(context().time().frameCount)); }
  void tick() { note("tick"); }
  void destroySelf() {
    note("destroySelf");
    context().destroy(&gameObject());
  }
  // The names here are the ones invoke() can be given. The table is static, so the returned span
  // stays valid after the call.
  std::span<const NamedMethod> methods() const override {
    static const auto table = methodTable<Timed>(
        {{"checkResult", &Timed::checkResult}, {"tick", &Timed::tick}, {"destroySelf", &Timed::destroySelf}});
    return table;
  }
  int steps = 0;
  void fixedUpdate() override { ++steps; }

  // Notes a piece and then waits, n times over, so "done" comes one full wait after the last
  // piece. With n = 3 and wait = 0.2 the pieces fall at 0, 0.2 and 0.4 s and "done" at 0.6 s.
  Sequence pieces(int n, float wait) {
    for (int i = 0; i < n; ++i) {
      note("piece" + std::to_string(i) + "@" + std::to_string(context().time().frameCount));
      co_await WaitForSeconds{wait};
    }
    note("done");
  }
  Sequence child() {
    note("child-begin");
    co_await NextFrame{};
    note("child-end");
  }
  Sequence parent() {
    note("parent-begin");
    co_await child();
    note("parent-end");
  }
  // Stops the coroutines while being the running one itself: it carries on to its next co_await,
  // suspends there and must not be resumed, so "after" must stay out of calls.
  Sequence stopsItself() {
    note("before");
    stopAllCoroutines();
    co_await NextFrame{};
    note("after");
  }
  Sequence realtime() {
    co_await WaitForSecondsRealtime{0.5f};
    note("realtime");
  }
  // Three steps, each after a wait of the given kind (0 s for the timed kinds).
  Sequence steps3(int kind) {
    for (int i = 0; i < 3; ++i) {
      note("step" + std::to_string(i) + "@" + std::to_string(context().time().frameCount));
      switch (kind) {
        case 0: co_await NextFrame{}; break;
        case 1: co_await NextFrameUnscaled{}; break;
        case 2: co_await WaitForSeconds{0}; break;
        default: co_await WaitForSecondsRealtime{0}; break;
      }
    }
  }
};

struct Timing : ::testing::Test {
  Context ctx;
  Timed* timed = nullptr;
  Ref<Timed> ref;
  void SetUp() override {
    timed = ctx.createObject("timed")->addComponent<Timed>();
    // ref reads as null once the component is destroyed, whereas timed would dangle, so a test
    // that destroys the object has to check ref.
    ref = timed;
  }
  // 60 frames make one second of unscaled time; scaled time moves by that much times the time
  // scale.
  void frames(int n) {
    for (int i = 0; i < n; ++i) ctx.runFrame(1.0f / 60);
  }
};

TEST_F(Timing, InvokeRunsByNameAfterItsDelay) {
  timed->invoke("checkResult", 3.0f);
  EXPECT_TRUE(timed->isInvoking("checkResult"));
  frames(179);
  EXPECT_TRUE(timed->calls.empty());
  frames(1);
  // During a frame frameCount still holds the number of frames completed before it, so a call made
  // in the 180th frame notes 179.
  EXPECT_EQ(timed->calls, std::vector<std::string>{"checkResult@179"}) << "3 s is exactly 180 frames";
  EXPECT_FALSE(timed->isInvoking("checkResult"));
}

TEST_F(Timing, InvokesRunInDueOrder) {
  // Scheduled against their due order on purpose: 0.1 s is up in the 6th frame (count 5), 0.2 s in
  // the 12th.
  timed->invoke("tick", 0.2f);
  timed->invoke("checkResult", 0.1f);
  frames(12);
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"checkResult@5", "tick"}));
}

TEST_F(Timing, TimeScaleZeroHoldsInvokesAndSequences) {
  timed->invoke("tick", 0.1f);
  timed->startCoroutine(timed->pieces(2, 0.1f));
  ctx.setTimeScale(0);
  frames(600);
  EXPECT_EQ(timed->calls, std::vector<std::string>{"piece0@0"});
  EXPECT_EQ(timed->steps, 0) << "no physics step at time scale 0";
  EXPECT_EQ(ctx.time().time, 0.0);
  EXPECT_GT(ctx.time().unscaledTime, 9.9);
  ctx.setTimeScale(1);
  frames(6);
  // frameCount went on to 600 while scaled time stood still. Both 0.1 s waits then need 6 more
  // frames, the last with count 605, and in that shared frame the invoked call runs before the
  // sequence resumes.
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"piece0@0", "tick", "piece1@605"}));
}

TEST_F(Timing, CancelAndRepeat) {
  timed->invokeRepeating("tick", 0.1f, 0.1f);
  frames(30);
  // The first call comes after 0.1 s and the others 0.1 s apart, so 30 frames hold calls in the
  // 6th, 12th, 18th, 24th and 30th.
  EXPECT_EQ(timed->calls.size(), 5u);
  timed->cancelInvoke("tick");
  frames(30);
  EXPECT_EQ(timed->calls.size(), 5u);
}

TEST_F(Timing, UnknownNameWarnsAndDoesNothing) {
  ctx.trace().capture(true);
  timed->invoke("noSuchMethod", 0);
  frames(1);
  auto logs = ctx.trace().linesOf("log");
  ASSERT_EQ(logs.size(), 1u);
  EXPECT_EQ(logs[0]["level"], "warning");
}

// A scheduled call or sequence of a dead or deactivated object never runs.
struct DroppedCase {
  const char* name;
  void (*kill)(Context&, Timed&);
};
void PrintTo(const DroppedCase& c, std::ostream* os) { *os << c.name; }

struct Dropped : Timing, ::testing::WithParamInterface<DroppedCase> {};

TEST_P(Dropped, NothingRunsAfterwards) {
  std::vector<std::string> seen;
  // calls is part of the component, which two of the cases destroy, so the lines are read from a
  // vector the test owns.
  timed->external = &seen;
  timed->invoke("tick", 0.5f);
  timed->startCoroutine(timed->pieces(3, 0.2f));
  // Two frames are about 0.03 s, short of piece1 at 0.2 s and tick at 0.5 s. The 60 frames after
  // the kill go past both, so either would show up if it were still scheduled.
  frames(2);
  GetParam().kill(ctx, *timed);
  frames(60);
  EXPECT_EQ(seen, std::vector<std::string>{"piece0@0"});
}

INSTANTIATE_TEST_SUITE_P(Engine, Dropped,
                         ::testing::Values(
                             DroppedCase{"ObjectDestroyed", [](Context& c, Timed& t) { c.destroy(&t.gameObject()); }},
                             DroppedCase{"ComponentDestroyed", [](Context& c, Timed& t) { c.destroy(&t); }},
                             DroppedCase{"ObjectDeactivated", [](Context&, Timed& t) { t.gameObject().setActive(false); }}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Timing, ACallThatDestroysItsOwnObjectIsSafe) {
  timed->invoke("destroySelf", 0.1f);
  timed->invoke("tick", 0.2f);
  frames(30);
  // tick falls due 0.1 s after the object destroyed itself. By now timed dangles, so the check
  // goes through ref.
  EXPECT_FALSE(ref);
}

TEST_F(Timing, SequenceWaitsFollowScaledTime) {
  timed->startCoroutine(timed->pieces(3, 0.2f));
  EXPECT_EQ(timed->calls, std::vector<std::string>{"piece0@0"}) << "runs up to its first wait at once";
  frames(40);
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"piece0@0", "piece1@11", "piece2@23", "done"}))
      << "0.2 s is 12 frames";
}

TEST_F(Timing, HalfTimeScaleDoublesWaitsAndHalvesSteps) {
  ctx.setTimeScale(0.5f);
  timed->startCoroutine(timed->pieces(2, 0.2f));
  frames(60);
  // 0.2 s of scaled time takes 0.4 s of frames at half speed, which is 24 frames, the last with
  // count 23. The 60 frames add up to 0.5 s of scaled time, or 30 steps of 1/60 s.
  EXPECT_EQ(timed->calls[1], "piece1@23");
  EXPECT_EQ(timed->steps, 30);
}

TEST_F(Timing, AwaitingAChildSequenceRunsItFirst) {
  timed->startCoroutine(timed->parent());
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"parent-begin", "child-begin"}));
  frames(1);
  // The child's end and the parent's continuation fall in the same frame: awaiting a child costs
  // no frame beyond the child's own waits.
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"parent-begin", "child-begin", "child-end", "parent-end"}));
}

TEST_F(Timing, ASequenceMayStopItself) {
  timed->startCoroutine(timed->stopsItself());
  frames(3);
  EXPECT_EQ(timed->calls, std::vector<std::string>{"before"});
}

TEST_F(Timing, RealtimeWaitsIgnoreTheTimeScale) {
  ctx.setTimeScale(0);
  timed->startCoroutine(timed->realtime());
  // 0.5 s of unscaled time is 30 frames, so 29 stop one short.
  frames(29);
  EXPECT_TRUE(timed->calls.empty());
  frames(1);
  EXPECT_EQ(timed->calls, std::vector<std::string>{"realtime"});
}

// A sequence started between frames (by a test, a tool or the bot) after the game has run a
// while: nothing moves the clocks there, so it stops at its first wait, whatever the kind, and
// takes one step a frame from then on.
struct BetweenFramesCase {
  const char* wait;
  int kind;
};
void PrintTo(const BetweenFramesCase& c, std::ostream* os) { *os << c.wait; }
struct StartedBetweenFrames : Timing, ::testing::WithParamInterface<BetweenFramesCase> {};

TEST_P(StartedBetweenFrames, WaitsForTheNextFrame) {
  frames(5);
  timed->startCoroutine(timed->steps3(GetParam().kind));
  EXPECT_EQ(timed->calls, std::vector<std::string>{"step0@5"});
  frames(1);
  // step0 was noted between frames, after five had completed, and step1 inside the sixth, where
  // the count has not moved on yet, so both carry 5.
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"step0@5", "step1@5"})) << "the next frame is the one after";
  frames(1);
  EXPECT_EQ(timed->calls, (std::vector<std::string>{"step0@5", "step1@5", "step2@6"}));
}

INSTANTIATE_TEST_SUITE_P(Engine, StartedBetweenFrames,
                         ::testing::Values(BetweenFramesCase{"NextFrame", 0}, BetweenFramesCase{"NextFrameUnscaled", 1},
                                           BetweenFramesCase{"WaitForSeconds0", 2},
                                           BetweenFramesCase{"WaitForSecondsRealtime0", 3}),
                         [](const auto& info) { return std::string(info.param.wait); });

TEST_F(Timing, OnePhysicsStepPerFrameAtTimeScaleOne) {
  frames(120);
  EXPECT_EQ(timed->steps, 120);
}

TEST_F(Timing, TimeScaleChangesAreTraced) {
  ctx.trace().capture(true);
  ctx.setTimeScale(0);
  // Setting the value it already has is no change and adds no line, so three calls leave two.
  ctx.setTimeScale(0);
  ctx.setTimeScale(1);
  auto lines = ctx.trace().linesOf("timescale");
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["value"], 0.0);
  EXPECT_EQ(lines[1]["value"], 1.0);
}

}  // namespace
