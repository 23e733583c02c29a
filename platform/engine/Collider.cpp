/*
 * Puts collision shapes into the Box2D world and keeps them in step with their settings. attach()
 * picks a body, that of the nearest Rigidbody at or above the object or else a static one of its
 * own, registers the collider and calls buildFixtures(), where the subclass's buildShapes() adds
 * fixtures through a ShapeBuilder. detach() undoes this. Geometry changes rebuild the fixtures
 * through refresh(), while surface settings are written into the live ones. A negative bodySlot_
 * means the collider is not attached.
 */
#include "platform/engine/Collider.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Context.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/PhysicsWorld.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

// A destroy request on an ancestor counts too, as it takes the whole branch with it.
bool beingDestroyed(const GameObject* g) {
  for (; g; g = g->parentObject())
    if (g->destroyRequested()) return true;
  return false;
}

// Box2D welds points closer than half a slop and wants edges longer than that.
constexpr float kWeldDistance = 0.5f * b2_linearSlop;
// Below this a polygon is a sliver Box2D cannot give a sensible mass or normal.
constexpr float kMinArea = b2_linearSlop * b2_linearSlop;

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Box2D mixes friction and restitution into a contact when it begins; touches already going on
// keep the old values unless told.
void remixContacts(b2Fixture* f) {
  // The list holds the contacts of the whole body, which may carry other colliders' fixtures,
  // hence the filter on f.
  for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
    b2Contact* k = e->contact;
    if (k->GetFixtureA() != f && k->GetFixtureB() != f) continue;
    k->ResetFriction();
    k->ResetRestitution();
  }
}

}  // namespace

// ---------------------------------------------------------------- shape builder

b2Vec2 Collider::ShapeBuilder::point(Vec2 local) const {
  // Goes from the collider's space to the world, then back through the body's pose, because
  // fixtures are given in body space. For an unrotated body at (10, 0), a world point (11, 2)
  // becomes (1, 2).
  Vec3 w = c_->transform().transformPoint(Vec3(local + c_->offset_));
  return b2MulT(bodyPose_, b2Vec2(w.x, w.y));
}

// A circle cannot become an ellipse, so the larger axis scale wins: 0.5 under a scale of (2, -3)
// gives 1.5.
float Collider::ShapeBuilder::length(float l) const {
  Vec3 s = c_->builtScale_;
  return l * std::max(std::fabs(s.x), std::fabs(s.y));
}

void Collider::ShapeBuilder::add(const b2Shape& shape) {
  def_.shape = &shape;
  // Box2D clones the shape here, so callers may pass a local one.
  c_->fixtures_.push_back(body_->CreateFixture(&def_));
}

void Collider::ShapeBuilder::fail(const std::string& why) { c_->logError(why); }

// ---------------------------------------------------------------- attaching

Collider::~Collider() {
  // A no-op after an earlier detach() or after forgetWorld(), as both leave bodySlot_ at -1.
  if (world_ && bodySlot_ >= 0) detach();
}

void Collider::logError(const std::string& what) const {
  context().log().error(std::string(kind()) + " on " + name() + ": " + what);
}

bool Collider::wantsWorld() const {
  return isActiveAndEnabled() && !destroyRequested() && !beingDestroyed(&gameObject());
}

void Collider::attach() {
  // An attached collider stops here, so calling attach() twice does not register it twice.
  if (bodySlot_ >= 0 || !wantsWorld()) return;
  world_ = &context().service<PhysicsWorld>();
  // Box2D does not allow bodies or fixtures to be created while it steps.
  if (world_->box2d().IsLocked()) {
    logError("enabled during the physics step");
    return;
  }
  Rigidbody* rb = nullptr;
  // The search starts at the object itself and stops at the first Rigidbody, so colliders on child
  // objects join into one compound body.
  for (GameObject* g = &gameObject(); g && !rb; g = g->parentObject()) rb = g->getComponent<Rigidbody>();
  // Creating the body can attach this collider before the call returns; going on after that would
  // register it and build its fixtures a second time.
  if (rb && rb->ensureBody()) {
    if (bodySlot_ >= 0) return;  // the new body adopted us already
    rigidbody_ = rb;
    bodySlot_ = rb->slot_;
    ownBody_ = false;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    Vec3 p = transform().position();
    def.position.Set(p.x, p.y);
    // Transforms hold degrees, Box2D takes radians.
    def.angle = transform().rotation() * kDeg2Rad;
    rigidbody_ = nullptr;
    bodySlot_ = world_->createBody(def, transform(), nullptr);
    ownBody_ = true;
  }
  // The slot must be known before buildFixtures(), which writes it into each fixture's user data.
  colliderSlot_ = world_->addCollider(this);
  world_->bodySlot(bodySlot_).colliders.push_back(this);
  buildFixtures();
  // Mass depends on the fixtures, so this comes after they are built.
  if (rigidbody_) rigidbody_->massChanged();
}

void Collider::detach(bool bodyGoing) {
  if (bodySlot_ < 0) return;
  // Fixtures go first, while their body still exists and bodySlot_ still finds it; the slots are
  // cleared at the end for the same reason.
  destroyFixtures();
  auto& list = world_->bodySlot(bodySlot_).colliders;
  std::erase(list, this);
  // An own body goes with its collider. A shared one stays and has its mass worked out anew,
  // unless bodyGoing says that it is on its way out too.
  if (ownBody_)
    world_->destroyBody(bodySlot_);
  else if (!bodyGoing && rigidbody_)
    rigidbody_->massChanged();
  world_->removeCollider(colliderSlot_);
  bodySlot_ = -1;
  colliderSlot_ = -1;
  rigidbody_ = nullptr;
  ownBody_ = false;
}

// Drops the links without calling Box2D, so the fixtures are forgotten here, not destroyed. With
// world_ null the destructor does not touch the world either.
void Collider::forgetWorld() {
  fixtures_.clear();
  bodySlot_ = -1;
  colliderSlot_ = -1;
  rigidbody_ = nullptr;
  ownBody_ = false;
  world_ = nullptr;
}

void Collider::buildFixtures() {
  const PhysicsWorld::BodySlot& slot = world_->bodySlot(bodySlot_);
  ShapeBuilder b;
  b.c_ = this;
  b.body_ = slot.body;
  // Shapes are placed relative to the body's object as the transforms say, not where the body
  // is this instant: the next step brings the body to its transform anyway.
  Vec3 bp = slot.transform->position();
  b.bodyPose_.Set(b2Vec2(bp.x, bp.y), slot.transform->rotation() * kDeg2Rad);
  b.def_.density = density_;
  b.def_.friction = friction_;
  b.def_.restitution = bounciness_;
  b.def_.isSensor = trigger_;
  // One is added so that slot 0 differs from Box2D's default of 0, which stands for no user data.
  b.def_.userData.pointer = static_cast<uintptr_t>(colliderSlot_) + 1;
  // Must be set before buildShapes(), because ShapeBuilder::length() reads it.
  builtScale_ = transform().lossyScale();
  buildShapes(b);
}

void Collider::destroyFixtures() {
  if (fixtures_.empty()) return;
  b2Body* body = world_->bodySlot(bodySlot_).body;
  for (b2Fixture* f : fixtures_) body->DestroyFixture(f);
  fixtures_.clear();
}

// Rebuilds the fixtures from the current fields. While unattached there is nothing to do, since
// attach() will read the same fields. During a step the new value stays in its field and takes
// effect at the next build.
void Collider::refresh() {
  if (bodySlot_ < 0) return;
  if (world_->box2d().IsLocked()) {
    logError("changed during the physics step");
    return;
  }
  destroyFixtures();
  buildFixtures();
  if (rigidbody_) rigidbody_->massChanged();
  // A sleeping body would not react to its new shape until something else woke it.
  if (b2Body* body = world_->bodySlot(bodySlot_).body; body->GetType() != b2_staticBody) body->SetAwake(true);
}

void Collider::shapeChanged() { refresh(); }

void Collider::onEnable() { attach(); }
void Collider::onDisable() { detach(); }
void Collider::onDestroy() { detach(); }

// Edge colliders give false for any point, because a Box2D chain has no inside.
bool Collider::overlapPoint(Vec2 world) const {
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({world.x, world.y})) return true;
  return false;
}

// Joins the boxes of all fixtures at the body's current pose; nullopt when there are none, as with
// a circle of radius 0. A chain has one child per segment, hence the inner loop. Polygon boxes
// include Box2D's thin skin, so they are slightly larger than the points given.
std::optional<Rect> Collider::worldBounds() const {
  std::optional<b2AABB> box;
  for (b2Fixture* f : fixtures_) {
    const b2Shape* shape = f->GetShape();
    for (int32 child = 0; child < shape->GetChildCount(); ++child) {
      b2AABB part;
      shape->ComputeAABB(&part, f->GetBody()->GetTransform(), child);
      if (box)
        box->Combine(part);
      else
        box = part;
    }
  }
  if (!box) return std::nullopt;
  return Rect{box->lowerBound.x, box->lowerBound.y, box->upperBound.x - box->lowerBound.x,
              box->upperBound.y - box->lowerBound.y};
}

// ---------------------------------------------------------------- settings

void Collider::setIsTrigger(bool on) {
  // Like friction, bounciness and density, this is changed in place, without a rebuild; the stored
  // value serves the next build.
  trigger_ = on;
  for (b2Fixture* f : fixtures_) f->SetSensor(on);
}

void Collider::setFriction(float f) {
  friction_ = f;
  for (b2Fixture* fx : fixtures_) {
    fx->SetFriction(f);
    remixContacts(fx);
  }
}

void Collider::setBounciness(float b) {
  bounciness_ = b;
  for (b2Fixture* fx : fixtures_) {
    fx->SetRestitution(b);
    remixContacts(fx);
  }
}

void Collider::setDensity(float d) {
  density_ = d;
  for (b2Fixture* fx : fixtures_) fx->SetDensity(d);
  // Box2D does not update a body's mass when a fixture's density changes, so it has to be asked
  // for.
  if (rigidbody_) rigidbody_->massChanged();
}

void Collider::setOffset(Vec2 o) {
  offset_ = o;
  shapeChanged();
}

// ---------------------------------------------------------------- circle

void CircleCollider::setRadius(float r) {
  radius_ = r;
  shapeChanged();
}

void CircleCollider::buildShapes(ShapeBuilder& b) {
  // A radius of exactly 0 is a deliberate "touch nothing" (a ball held in the slingshot), not
  // a content mistake, so it quietly leaves the shape out.
  if (radius_ == 0) return;
  float r = b.length(radius_);
  // Written as a negated "greater than" so that NaN is refused as well.
  if (!(r > b2_linearSlop)) {
    b.fail("radius " + std::to_string(r) + " is too small to collide");
    return;
  }
  b2CircleShape shape;
  shape.m_p = b.point({0, 0});
  shape.m_radius = r;
  b.add(shape);
}

// ---------------------------------------------------------------- box

void BoxCollider::setSize(Vec2 s) {
  size_ = s;
  shapeChanged();
}

void BoxCollider::buildShapes(ShapeBuilder& b) {
  Vec2 h = size_ * 0.5f;
  // A mirroring scale turns the corners clockwise. That does no harm: the area is taken without
  // its sign, and b2PolygonShape::Set builds its own hull from the points.
  b2Vec2 corners[4] = {b.point({-h.x, -h.y}), b.point({h.x, -h.y}), b.point({h.x, h.y}), b.point({-h.x, h.y})};
  // A scaled or sheared box is still a convex quadrilateral; only a flat one is refused.
  float area = std::fabs(b2Cross(corners[1] - corners[0], corners[3] - corners[0]));
  // Three corners are enough: the transform keeps opposite sides parallel, so two sides and their
  // cross product describe the whole box. A size of (2, 1) at scale 1 gives an area of 2.
  if (!(b2Distance(corners[0], corners[1]) > b2_linearSlop && b2Distance(corners[0], corners[3]) > b2_linearSlop &&
        area > kMinArea)) {
    b.fail("size is too small to collide");
    return;
  }
  b2PolygonShape shape;
  shape.Set(corners, 4);
  b.add(shape);
}

// ---------------------------------------------------------------- polygon

bool PolygonCollider::validate(std::span<const Vec2> pts, std::string* why) {
  // why may be null when the caller needs just the yes or no.
  auto fail = [&](std::string text) {
    if (why) *why = std::move(text);
    return false;
  };
  const size_t n = pts.size();
  if (n < 3) return fail("a polygon needs at least 3 points, got " + std::to_string(n));
  if (n > static_cast<size_t>(b2_maxPolygonVertices))
    return fail("a polygon may have at most " + std::to_string(b2_maxPolygonVertices) + " points, got " +
                std::to_string(n) + " (split it into several)");
  for (size_t i = 0; i < n; ++i) {
    // Has to come before the distance test, where a NaN would compare false and slip through.
    if (!std::isfinite(pts[i].x) || !std::isfinite(pts[i].y)) return fail("point " + std::to_string(i) + " is not a number");
    for (size_t j = i + 1; j < n; ++j)
      if (Vec2::distance(pts[i], pts[j]) < kWeldDistance)
        return fail("points " + std::to_string(i) + " and " + std::to_string(j) + " are the same");
  }
  float area2 = 0;  // twice the signed area
  for (size_t i = 0; i < n; ++i) area2 += cross(pts[i], pts[(i + 1) % n]);
  // Lobes that run in opposite directions cancel out, so zero area has two causes. The bow tie
  // (0,0), (1,1), (1,0), (0,1) sums to 0, yet its third point lies about 0.7 off the line through
  // the first two, so it is reported as crossing itself. If no point leaves that line, the points
  // are collinear.
  if (!(std::fabs(area2) * 0.5f > kMinArea)) {
    for (size_t i = 2; i < n; ++i)
      if (std::fabs(cross(pts[1] - pts[0], pts[i] - pts[0])) / Vec2::distance(pts[1], pts[0]) > b2_linearSlop)
        return fail("the polygon crosses itself");
    return fail("the points enclose no area (they lie on one line)");
  }
  // Makes the test below work for both windings.
  const float sign = area2 > 0 ? 1.0f : -1.0f;
  // Convex and simple: every point lies on the inner side of every edge (or on its line).
  for (size_t i = 0; i < n; ++i) {
    Vec2 a = pts[i], e = pts[(i + 1) % n] - a;
    float len = e.length();
    for (size_t j = 0; j < n; ++j) {
      if (j == i || j == (i + 1) % n) continue;
      // The cross product over the edge length is the distance from the edge, negative outside.
      // For a counter-clockwise edge from (0,0) to (2,0), the point (1, -0.5) gives -1 / 2 = -0.5
      // and is refused; a dent within one slop passes.
      if (sign * cross(e, pts[j] - a) / len < -b2_linearSlop)
        return fail("the polygon is not convex (point " + std::to_string(j) + " lies outside edge " + std::to_string(i) +
                    "-" + std::to_string((i + 1) % n) + ")");
    }
  }
  return true;
}

bool PolygonCollider::setPoints(std::vector<Vec2> points) {
  std::string why;
  // Refused points leave the old shape in place.
  if (!validate(points, &why)) {
    logError(why);
    return false;
  }
  points_ = std::move(points);
  shapeChanged();
  return true;
}

void PolygonCollider::buildShapes(ShapeBuilder& b) {
  if (points_.empty()) return;  // no shape given yet
  std::vector<Vec2> placed;
  b2Vec2 v[b2_maxPolygonVertices];
  // setPoints() accepts at most b2_maxPolygonVertices points, which keeps v within bounds.
  for (size_t i = 0; i < points_.size(); ++i) {
    v[i] = b.point(points_[i]);
    placed.push_back({v[i].x, v[i].y});
  }
  // The object's scale may flatten a shape that was fine as given.
  std::string why;
  if (!validate(placed, &why)) {
    b.fail("at the object's scale, " + why);
    return;
  }
  b2PolygonShape shape;
  shape.Set(v, static_cast<int32>(points_.size()));
  b.add(shape);
}

// ---------------------------------------------------------------- edge chain

bool EdgeCollider::setPoints(std::vector<Vec2> points) {
  if (points.size() < 2) {
    logError("an edge needs at least 2 points, got " + std::to_string(points.size()));
    return false;
  }
  // Only neighbours are compared, so a chain may end on its first point to close an outline. Box2D
  // requires this spacing between neighbours.
  for (size_t i = 0; i + 1 < points.size(); ++i)
    if (!(Vec2::distance(points[i], points[i + 1]) > b2_linearSlop)) {
      logError("points " + std::to_string(i) + " and " + std::to_string(i + 1) + " are the same");
      return false;
    }
  points_ = std::move(points);
  shapeChanged();
  return true;
}

void EdgeCollider::buildShapes(ShapeBuilder& b) {
  if (points_.size() < 2) return;
  const size_t n = points_.size();
  std::vector<b2Vec2> fwd(n), back(n);
  for (size_t i = 0; i < n; ++i) fwd[i] = b.point(points_[i]);
  // Checked again after placing, since a small scale can bring points together that were far
  // enough apart as given.
  for (size_t i = 0; i + 1 < n; ++i)
    if (!(b2Distance(fwd[i], fwd[i + 1]) > b2_linearSlop)) {
      b.fail("at the object's scale, points " + std::to_string(i) + " and " + std::to_string(i + 1) + " are the same");
      return;
    }
  for (size_t i = 0; i < n; ++i) back[i] = fwd[n - 1 - i];
  // Box2D 2.4 chains collide on one side only (the right of the direction of travel). Two
  // chains, one each way, give a ground that holds from both sides and still lets boxes slide
  // smoothly over the joins, which separate two-sided segments would not.
  auto ghostBefore = [](const std::vector<b2Vec2>& p) { return 2.0f * p[0] - p[1]; };
  // Box2D wants a neighbour point beyond each end. Extending the end segments straight on makes
  // the ends behave like flat ground: (0,0), (1,0) gets (-1,0) before and (2,0) after.
  auto ghostAfter = [](const std::vector<b2Vec2>& p) { return 2.0f * p[p.size() - 1] - p[p.size() - 2]; };
  b2ChainShape a;
  a.CreateChain(fwd.data(), static_cast<int32>(n), ghostBefore(fwd), ghostAfter(fwd));
  b.add(a);
  b2ChainShape r;
  r.CreateChain(back.data(), static_cast<int32>(n), ghostBefore(back), ghostAfter(back));
  b.add(r);
}

}  // namespace engine
