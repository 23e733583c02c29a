// Point, circle and ray queries, and polygon validation.
#include <optional>
#include <ostream>

#include "PhysicsScene.h"

namespace physics_test {
namespace {

// A circle of radius 1 at the origin and a 2x1 box turned 45 degrees at (5, 0).
class Queries : public PhysicsScene {
 protected:
  // Filled by SetUp for each test, since googletest makes a new fixture every time. A test may
  // therefore disable or move these shapes without affecting the next.
  Collider* circle = nullptr;
  Collider* turned = nullptr;
  void SetUp() override {
    Context::Batch batch(ctx);
    GameObject* c = ctx.createObject("circle");
    circle = c->addComponent<CircleCollider>(1.0f);
    GameObject* b = ctx.createObject("turned");
    b->transform().setPosition({5, 0});
    b->transform().setRotation(45);
    turned = b->addComponent<BoxCollider>(Vec2{2, 1});
  }
};

struct PointCase {
  const char* name;
  Vec2 point;
  const char* expect;  // object name, or "" for nothing
};
// googletest finds this by argument-dependent lookup and prints the case name in failures instead
// of the raw bytes of the struct.
void PrintTo(const PointCase& c, std::ostream* os) { *os << c.name; }

class OverlapPoint : public Queries, public ::testing::WithParamInterface<PointCase> {};

TEST_P(OverlapPoint, FindsOnlyShapesThatContainThePoint) {
  const PointCase& c = GetParam();
  Collider* hit = world().overlapPoint(c.point);
  // A miss becomes an empty name, so one comparison covers both a wrong shape and an unexpected
  // hit. The point (0.9, 0.9), for example, is inside the circle's bounding box but 1.27 from its
  // centre, so it must give "".
  std::string got = hit ? hit->gameObject().name() : "";
  EXPECT_EQ(got, c.expect);
}

// 0.7 along the box's long axis is inside it; (5.9, 0.9) lies within its bounding box but
// 1.27 along that axis, beyond its half-length of 1.
INSTANTIATE_TEST_SUITE_P(Table, OverlapPoint,
                         ::testing::Values(PointCase{"inside_circle", {0.5f, 0.5f}, "circle"},
                                           PointCase{"circle_aabb_corner", {0.9f, 0.9f}, ""},
                                           PointCase{"inside_turned_box", {5 + 0.7f * 0.7071f, 0.7f * 0.7071f}, "turned"},
                                           PointCase{"turned_box_aabb_only", {5.9f, 0.9f}, ""},
                                           PointCase{"outside", {10, 10}, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Queries, TriggersCanBeLeftOut) {
  circle->setIsTrigger(true);
  EXPECT_EQ(world().overlapPoint({0, 0}), circle);
  // The second argument leaves triggers out; the call above shows that they are found by default.
  EXPECT_EQ(world().overlapPoint({0, 0}, false), nullptr);
}

TEST_F(Queries, DisabledCollidersAreNotFound) {
  circle->setEnabled(false);
  // No frame runs between the switch and the query, so disabling and enabling must take effect at
  // once.
  EXPECT_EQ(world().overlapPoint({0, 0}), nullptr);
  circle->setEnabled(true);
  EXPECT_EQ(world().overlapPoint({0, 0}), circle);
}

// The box around the shapes where they stand now (Box2D's thin polygon skin aside), and none
// while the collider is out of the world.
TEST_F(Queries, WorldBoundsFollowTheShapeWhereItStands) {
  auto near = [](std::optional<Rect> got, Rect want) {
    // A failed ASSERT returns from this lambda only. That is enough to keep the lines below from
    // reading an empty optional, but the calling test carries on.
    ASSERT_TRUE(got);
    EXPECT_NEAR(got->x, want.x, 0.02f);
    EXPECT_NEAR(got->y, want.y, 0.02f);
    EXPECT_NEAR(got->w, want.w, 0.04f);
    EXPECT_NEAR(got->h, want.h, 0.04f);
  };
  near(circle->worldBounds(), {-1, -1, 2, 2});
  // This is about 1.06, so the expected box starts at x = 3.94 and is 2.12 wide and high.
  const float half = 1.5f * 0.70711f;  // the turned box's corners reach (1 + 0.5) / sqrt 2 out
  near(turned->worldBounds(), {5 - half, -half, 2 * half, 2 * half});
  circle->gameObject().transform().setPosition({3, -4});
  // The frame carries the new transform into the physics world before the bounds are read. The
  // circle at (3, -4) then has its lower corner at (2, -5).
  ctx.runFrame(1.0f / 60);
  near(circle->worldBounds(), {2, -5, 2, 2});
  circle->setEnabled(false);
  EXPECT_FALSE(circle->worldBounds());
}

TEST_F(Queries, OverlapCircleIsExactAndInCreationOrder) {
  EXPECT_EQ(world().overlapCircle({1.5f, 0}, 1.0f), (std::vector<Collider*>{circle}));
  // Inside the turned box's bounding box, 0.34 from its lower left side: no overlap.
  EXPECT_EQ(world().overlapCircle({4.1f, -1.0f}, 0.2f), (std::vector<Collider*>{}));
  // The same centre with a radius of 0.4 now covers the 0.34 gap, so the pair of checks brackets
  // the true edge.
  EXPECT_EQ(world().overlapCircle({4.1f, -1.0f}, 0.4f), (std::vector<Collider*>{turned}));
  // The box's nearest corner is about 1.48 from this centre and the circle's edge 1.5, so sorting
  // by distance would put the box first. Creation order puts the circle first.
  EXPECT_EQ(world().overlapCircle({2.5f, 0}, 2.0f), (std::vector<Collider*>{circle, turned}));
}

TEST_F(Queries, RaycastReturnsTheNearestHit) {
  RaycastHit hit = world().raycast({-5, 0}, {1, 0}, 20);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider, circle);
  EXPECT_NEAR(hit.point.x, -1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.x, -1.0f, 1e-4f);
  // The ray starts at x = -5 and meets the circle at x = -1, hence 4. The normal points back
  // towards the start.
  EXPECT_NEAR(hit.distance, 4.0f, 1e-4f);

  // From the other side the box comes first although it was created second, so the result depends
  // on distance and not on creation order.
  RaycastHit back = world().raycast({10, 0}, {-1, 0}, 20);
  ASSERT_TRUE(back);
  EXPECT_EQ(back.collider, turned);

  EXPECT_FALSE(world().raycast({-5, 0}, {1, 0}, 3.5f)) << "too short to reach";
  EXPECT_FALSE(world().raycast({-5, 3}, {1, 0}, 20)) << "passes above both";
}

TEST_F(Queries, EdgeGroundStopsRaysFromBothSides) {
  ground(-3);
  // This ray starts at the centre of the circle, which must not count as a hit, so the ground is
  // the first thing it reports. The ray from below reaches -3 before the circle's lowest point at
  // -1.
  EXPECT_NEAR(world().raycast({0, 0}, {0, -1}, 10).point.y, -3.0f, 1e-4f);
  EXPECT_NEAR(world().raycast({0, -6}, {0, 1}, 10).point.y, -3.0f, 1e-4f);
}

// ---------------------------------------------------------------- polygons

struct PolygonCase {
  const char* name;
  std::vector<Vec2> points;
  bool valid;
  const char* mention;  // a word the error must contain
};
void PrintTo(const PolygonCase& c, std::ostream* os) { *os << c.name; }

class PolygonPoints : public PhysicsScene, public ::testing::WithParamInterface<PolygonCase> {};

TEST_P(PolygonPoints, ValidatedBeforeBox2DSeesThem) {
  const PolygonCase& c = GetParam();
  std::string why;
  // The static check runs first on the bare points, then the same points go through a real
  // collider below; both must agree with the table.
  EXPECT_EQ(PolygonCollider::validate(c.points, &why), c.valid) << why;
  if (!c.valid) {
    EXPECT_NE(why.find(c.mention), std::string::npos) << why;
  }

  GameObject* g = ctx.createObject("poly");
  auto* poly = g->addComponent<PolygonCollider>();
  // Counted after the collider is added, so that the difference below covers setPoints alone: one
  // error for a rejected shape, none for an accepted one.
  int errorsBefore = ctx.log().count(Log::Level::Error);
  EXPECT_EQ(poly->setPoints(c.points), c.valid);
  EXPECT_EQ(ctx.log().count(Log::Level::Error) - errorsBefore, c.valid ? 0 : 1);
  EXPECT_EQ(poly->isInWorld(), c.valid) << "a bad shape must not become Box2D's fallback box";
}

// The rows sit close to the rules they test: eight points pass and nine fail, and a clockwise
// square is accepted. The self-crossing row has two edges meeting at (0.5, 0.5) and must be
// reported as crossing, not merely as concave.
INSTANTIATE_TEST_SUITE_P(
    Table, PolygonPoints,
    ::testing::Values(PolygonCase{"triangle", {{0, 0}, {1, 0}, {0, 1}}, true, ""},
                      PolygonCase{"square_clockwise", {{0, 0}, {0, 1}, {1, 1}, {1, 0}}, true, ""},
                      PolygonCase{"octagon", {{1, 0}, {0.7f, 0.7f}, {0, 1}, {-0.7f, 0.7f}, {-1, 0}, {-0.7f, -0.7f}, {0, -1}, {0.7f, -0.7f}}, true, ""},
                      PolygonCase{"collinear", {{0, 0}, {1, 1}, {2, 2}}, false, "line"},
                      PolygonCase{"too_many", {{1, 0}, {0.77f, 0.64f}, {0.17f, 0.98f}, {-0.5f, 0.87f}, {-0.94f, 0.34f}, {-0.94f, -0.34f}, {-0.5f, -0.87f}, {0.17f, -0.98f}, {0.77f, -0.64f}}, false, "at most"},
                      PolygonCase{"too_few", {{0, 0}, {1, 0}}, false, "at least"},
                      PolygonCase{"concave", {{0, 0}, {2, 0}, {2, 2}, {1, 0.5f}, {0, 2}}, false, "convex"},
                      PolygonCase{"self_crossing", {{0, 0}, {1, 1}, {1, 0}, {0, 1}}, false, "crosses"},
                      PolygonCase{"duplicate_points", {{0, 0}, {1, 0}, {1, 0}, {0, 1}}, false, "same"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsScene, RejectedPolygonKeepsThePreviousShape) {
  GameObject* g = ctx.createObject("poly");
  auto* poly = g->addComponent<PolygonCollider>();
  ASSERT_TRUE(poly->setPoints({{0, 0}, {1, 0}, {0, 1}}));
  // These three points lie on one line, so the call must fail and leave the first triangle in use.
  EXPECT_FALSE(poly->setPoints({{0, 0}, {1, 0}, {2, 0}}));
  EXPECT_EQ(poly->points().size(), 3u);
  EXPECT_TRUE(poly->overlapPoint({0.2f, 0.2f}));
  // The triangle holds points with x + y up to 1. This one sums to 1.8 yet lies in the bounding
  // box, so it shows that the real shape survived.
  EXPECT_FALSE(poly->overlapPoint({0.9f, 0.9f}));
}

TEST_F(PhysicsScene, PolygonFollowsTheObjectsScale) {
  GameObject* g = ctx.createObject("poly");
  g->transform().setLocalScale({2, 2, 1});
  auto* poly = g->addComponent<PolygonCollider>();
  ASSERT_TRUE(poly->setPoints({{0, 0}, {1, 0}, {0, 1}}));
  // At scale 2 the limit is x + y = 2, so 1.7 is inside; unscaled it would be outside.
  EXPECT_TRUE(poly->overlapPoint({1.5f, 0.2f}));
  g->transform().setLocalScale({0.5f, 0.5f, 1});
  frames(1);  // a scale change rebuilds the shape before the next step
  // At scale 0.5 the limit drops to 0.5. This point sums to 0.9 and would still be found if the
  // old shape had stayed, while the next sums to 0.3 and remains inside.
  EXPECT_FALSE(poly->overlapPoint({0.8f, 0.1f}));
  EXPECT_TRUE(poly->overlapPoint({0.2f, 0.1f}));
}

}  // namespace
}  // namespace physics_test
