// The level camera opens inside its bounds, follows a flying ball in x only, and lets go when
// following is switched off or the ball is gone.
#include "gameplay/CameraFollow.h"

#include <gtest/gtest.h>

#include <ostream>

#include "CameraScene.h"

using engine::Vec3;

namespace {

struct OpeningCase {
  const char* name;
  float minCameraX, maxCameraX;
  float openingX;
};
void PrintTo(const OpeningCase& c, std::ostream* os) { *os << c.name; }
struct CameraFollowOpening : ::testing::TestWithParam<OpeningCase> {};

TEST_P(CameraFollowOpening, RemembersHomeAndOpensInsideTheBounds) {
  const OpeningCase& c = GetParam();
  CameraScene s({7, 2, -10});
  // The bounds are set inside add's setup, before the component is awoken. The opening position is
  // checked before any frame has run, so bounds set afterwards would come too late.
  auto* follow = s.add<CameraFollow>(s.cameraObject, [&](CameraFollow& f) {
    f.minCameraX = c.minCameraX;
    f.maxCameraX = c.maxCameraX;
  });
  // Home keeps the original x of 7 even though the camera has already moved to its opening place.
  EXPECT_EQ(follow->startingPosition, (Vec3{7, 2, -10})) << "home is where the level data put the camera";
  EXPECT_EQ(s.cameraPosition(), (Vec3{c.openingX, 2, -10}));
  s.frames(3);
  EXPECT_EQ(s.cameraPosition(), (Vec3{c.openingX, 2, -10})) << "nothing moves it until following starts";
}

INSTANTIATE_TEST_SUITE_P(Gameplay, CameraFollowOpening,
                         ::testing::Values(OpeningCase{"DefaultBounds", 0, 12, 1},
                                           OpeningCase{"LeftBoundAboveOne", 3, 12, 3},
                                           OpeningCase{"LeftBoundOfExactlyOne", 1, 12, 1},
                                           OpeningCase{"RightBoundBelowOne", -5, 0.5f, 0.5f}),
                         [](const auto& info) { return std::string(info.param.name); });

struct CameraFollowFlight : ::testing::Test {
  // Must stay the first member: the initialisers of ball and follow use it, and members are
  // initialised in declaration order.
  CameraScene s{{7, 2, -10}};
  engine::GameObject* ball = s.object("Bird", {-2, 0, 0});
  CameraFollow* follow = s.add<CameraFollow>(s.cameraObject);

  void SetUp() override {
    follow->birdToFollow = &ball->transform();
    follow->isFollowing = true;
  }
  void ballAt(float x, float y) { ball->transform().setPosition({x, y, 0}); }
};

TEST_F(CameraFollowFlight, TracksTheBallInXWithinTheBounds) {
  struct Step {
    float ballX, ballY, cameraX;
  };
  // A throw from the slingshot leftwards of the bounds, across the level and past its right end.
  const Step flight[] = {{-4, 0, 0}, {0.5f, 3, 0.5f}, {5, 6, 5}, {11.9f, 4, 11.9f}, {20, 1, 12}, {40, -3, 12}};
  // One frame per step is enough, as the camera takes the ball's x at once: -4 is held at the left
  // bound 0, 5 is taken as it is, and 20 and 40 stop at the right bound 12. The camera's y stays 2
  // whatever height the ball has.
  for (const Step& st : flight) {
    ballAt(st.ballX, st.ballY);
    s.frames();
    EXPECT_EQ(s.cameraPosition(), (Vec3{st.cameraX, 2, -10})) << "ball at x " << st.ballX;
  }
  EXPECT_TRUE(follow->isFollowing);
}

TEST_F(CameraFollowFlight, StaysPutWhenFollowingIsOff) {
  ballAt(5, 0);
  // Brings the camera to 5 first, so that staying there can be told from never having moved.
  s.frames();
  follow->isFollowing = false;
  ballAt(9, 0);
  s.frames(2);
  EXPECT_EQ(s.cameraPosition(), (Vec3{5, 2, -10}));
}

TEST_F(CameraFollowFlight, LetsGoOfADestroyedBallWhereTheCameraIs) {
  // 8 is neither the home x of 7 nor the opening x of 1, so a jump to either would show.
  ballAt(8, 0);
  s.frames();
  // The raw ball pointer is dead once the destroy takes effect; from here on only the follower's
  // own reference is read.
  s.ctx.destroy(ball);
  s.frames(3);
  EXPECT_FALSE(follow->isFollowing);
  EXPECT_EQ(follow->birdToFollow, nullptr);
  EXPECT_EQ(s.cameraPosition(), (Vec3{8, 2, -10})) << "no jump home: the home tween does that";
  // The next shot can follow a new ball.
  engine::GameObject* next = s.object("Bird (1)", {10, 0, 0});
  // Both fields need setting again, because letting go cleared the reference and switched
  // following off.
  follow->birdToFollow = &next->transform();
  follow->isFollowing = true;
  s.frames();
  EXPECT_EQ(s.cameraPosition(), (Vec3{10, 2, -10}));
}

}  // namespace
