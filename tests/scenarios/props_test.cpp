// Moving props in a real level: what they hang or turn on, and the spinner's arms that the ball
// bounces off.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "LevelScenario.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/SpriteRenderer.h"

using namespace engine;

namespace {

constexpr float kGroundTop = -4;  // smallLevel's ground: a 2-high box at y -5

// A support as drawn: the world box its picture covers.
Rect drawnBox(Context& ctx, const std::string& name) {
  GameObject* go = ctx.findIncludingInactive(name);
  EXPECT_NE(go, nullptr) << name;
  if (!go) return {};
  auto* r = go->getComponent<SpriteRenderer>();
  EXPECT_NE(r, nullptr) << name;
  return r ? r->bounds() : Rect{};
}

struct SupportCase {
  const char* name;
  std::string props;  // JSON spliced into the level
  // Supports that must stand from the start (outside the build-up) and reach the ground.
  std::vector<std::string> posts;
  std::vector<std::string> others;
  Vec2 heldPoint;  // what the support holds: the axle, the hinge, the top of a hanging box
  std::string holdingPart;  // the support part that reaches that point
};
void PrintTo(const SupportCase& c, std::ostream* os) { *os << c.name; }

struct PropSupports : LevelScenario, ::testing::WithParamInterface<SupportCase> {};

TEST_P(PropSupports, StandOnTheGroundFromTheStartAndReachWhatTheyHold) {
  const SupportCase& c = GetParam();
  load(smallLevel(3, 1, c.props));
  for (const std::string& name : c.posts) {
    GameObject* post = ctx.findIncludingInactive(name);
    ASSERT_NE(post, nullptr) << name;
    EXPECT_TRUE(post->activeInHierarchy()) << name << " stands while the layout builds up";
    EXPECT_EQ(post->transform().parent(), nullptr) << name << " is not a piece of the layout";
    EXPECT_FALSE(post->getComponent<Collider>()) << name << " is scenery: the ball passes it";
    Rect r = drawnBox(ctx, name);
    EXPECT_LT(r.y, kGroundTop) << name << " goes down into the ground";
    EXPECT_GT(r.y, kGroundTop - 0.5f) << name << " only just into it";
  }
  for (const std::string& name : c.others) EXPECT_NE(ctx.findIncludingInactive(name), nullptr) << name;
  Rect hold = drawnBox(ctx, c.holdingPart);
  EXPECT_LE(hold.y, c.heldPoint.y + 0.2f);
  EXPECT_GE(hold.y + hold.h, c.heldPoint.y - 0.05f);
  EXPECT_LE(hold.x, c.heldPoint.x + 0.15f);
  EXPECT_GE(hold.x + hold.w, c.heldPoint.x - 0.15f);
}

INSTANTIATE_TEST_SUITE_P(
    Props, PropSupports,
    ::testing::Values(
        SupportCase{"SpinnerOnAPost",
                    R"(,"props":[{"name":"spin","kind":"spinner","position":[1,2],"speed":-90}])",
                    {"spinPost"},
                    {},
                    {1, 2},
                    "spinPost"},
        SupportCase{"PendulumOnAChainFromABeam",
                    R"(,"props":[{"name":"swing","kind":"pendulum","position":[1,1],"size":[0.3,2.4],
                         "hinge":[0,1.2],"leftPushRange":-0.3,"rightPushRange":0.3,"velocityThreshold":60}])",
                    {"swingPost"},
                    {"swingBeam", "swingChain0", "swingPin"},
                    {1, 2.2f},
                    "swingChain2"},
        SupportCase{"DropBoxesOnHooksUnderABeam",
                    R"(,"boxes":[{"name":"dropA","position":[1,2],"size":[0.8,0.8],"gravityScale":0}],
                       "props":[{"name":"drop","kind":"boxDrop","position":[1,3],"boxes":["dropA"]}])",
                    {"dropPost"},
                    {"dropBeam", "dropRope"},
                    {1, 2.4f},
                    "dropHook"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the spinner's arms --------------------------------------------------------------------

// A still cross right in front of the slingshot, its upright bar across the ball's flight.
const std::string kStillSpinner = R"(,"props":[{"name":"spin","kind":"spinner","position":[-3.6,-2.5],"speed":0}])";

TEST_F(LevelScenario, ABallThrownAtTheSpinnerBouncesOffItsArms) {
  load(smallLevel(4, 1, kStillSpinner));
  ASSERT_TRUE(untilReady());
  GameObject* ball = sling().birdToThrow.get();
  ASSERT_NE(ball, nullptr);
  throwBall({-1.6f, 0});
  float furthest = -100;
  for (int i = 0; i < 90; ++i) {
    frames(1);
    furthest = std::max(furthest, ball->transform().position().x);
  }
  // The ball would fly on past x = 0 with nothing in its way; the upright bar stops it.
  EXPECT_LT(furthest, -3.6f + 0.14f + 0.45f + 0.1f);
  EXPECT_LT(ball->getComponent<Rigidbody>()->velocity().x, 1.0f);
}

TEST_F(LevelScenario, AKinematicSpinnerTurnsAtItsOwnSpeed) {
  load(smallLevel(5, 1, R"(,"props":[{"name":"spin","kind":"spinner","position":[1,2],"speed":90}])"));
  GameObject* spin = ctx.findIncludingInactive("spin");
  ASSERT_NE(spin, nullptr);
  auto* body = spin->getComponent<Rigidbody>();
  ASSERT_NE(body, nullptr);
  EXPECT_TRUE(body->isKinematic());
  EXPECT_GE(spin->getComponents<Collider>().size(), 2u);
  // Wait for the build-up to show it, then watch it turn for a second.
  for (int i = 0; i < 600 && !spin->activeInHierarchy(); ++i) frames(1);
  ASSERT_TRUE(spin->activeInHierarchy());
  frames(2);
  float before = spin->transform().rotation();
  frames(60);
  EXPECT_NEAR(spin->transform().rotation() - before, 90, 1.6f);
  // Paused, it stands still.
  ctx.setTimeScale(0);
  before = spin->transform().rotation();
  frames(30);
  EXPECT_NEAR(spin->transform().rotation(), before, 1e-4f);
}

}  // namespace
