/*
 * Keeps Box2D bodies and engine transforms in agreement across a step, and passes the contacts of
 * that step on to components. Bodies, colliders and joints are registered in slot vectors with
 * free lists; Box2D carries only the slot's tag, which the callbacks and queries turn back into a
 * component or null. The listener appends to events_ while the solver runs, and deliverEvents()
 * empties that list later, once the world may be changed again. Queries order or choose colliders
 * by creation serial where the tree's own order would otherwise show through.
 */
#include "platform/engine/PhysicsWorld.h"

#include <algorithm>

#include "platform/engine/Collider.h"
#include "platform/engine/Collision.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Joint.h"
#include "platform/engine/Rigidbody.h"
#include "platform/engine/Transform.h"

namespace engine {

namespace {

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

// Slots are stored in user data as index + 1, so that 0 keeps meaning "none".
uintptr_t tagOf(int slot) { return static_cast<uintptr_t>(slot) + 1; }
// A tag of 0 comes back as -1, which is why callers test for a negative slot: slot 4 is stored as
// 5, and an untagged object reads as -1.
int slotOf(uintptr_t tag) { return static_cast<int>(tag) - 1; }

// Reuses the slot freed last, otherwise grows the vector. Growing can move the elements, so a
// reference to a slot must be taken after this call, not before. A reused slot is handed out as it
// is; the callers overwrite it.
template <class Slots>
int takeSlot(Slots& slots, std::vector<int>& free) {
  if (!free.empty()) {
    int s = free.back();
    free.pop_back();
    return s;
  }
  slots.emplace_back();
  return static_cast<int>(slots.size()) - 1;
}

}  // namespace

PhysicsWorld::PhysicsWorld(Context& ctx) : ctx_(ctx), world_(b2Vec2(0, -9.81f)), listener_(*this) {
  // One object serves as both listeners: it hears of new contacts, and of joints and fixtures that
  // Box2D destroys along with their body.
  world_.SetContactListener(&listener_);
  world_.SetDestructionListener(&listener_);
  ctx_.setPhysics(this);
}

PhysicsWorld::~PhysicsWorld() {
  ctx_.setPhysics(nullptr);
  // Normally every component has let go by now (the context destroys objects before services);
  // anything still holding Box2D pointers is told to forget them, as b2World frees them all.
  for (auto& s : colliders_)
    if (Collider* c = s.collider.get()) c->forgetWorld();
  for (auto& s : bodies_)
    if (Rigidbody* rb = s.rigidbody.get()) {
      rb->body_ = nullptr;
      rb->slot_ = -1;
      rb->world_ = nullptr;
    }
  for (auto& j : joints_)
    if (Joint* jt = j.get()) {
      jt->joint_ = nullptr;
      jt->slot_ = -1;
      jt->world_ = nullptr;
    }
  // listener_ is declared after world_ and so is destroyed before it; the world must not keep a
  // pointer to it.
  world_.SetContactListener(nullptr);
  world_.SetDestructionListener(nullptr);
}

Vec2 PhysicsWorld::gravity() const { return fromB2(world_.GetGravity()); }
void PhysicsWorld::setGravity(Vec2 g) { world_.SetGravity(toB2(g)); }

// ---------------------------------------------------------------- slots

int PhysicsWorld::createBody(const b2BodyDef& def, Transform& t, Rigidbody* rb) {
  int s = takeSlot(bodies_, freeBodies_);
  // The definition is copied because the user data has to carry this slot's tag, whatever the
  // caller put there.
  b2BodyDef d = def;
  d.userData.pointer = tagOf(s);
  BodySlot& slot = bodies_[static_cast<size_t>(s)];
  slot = BodySlot{};
  slot.body = world_.CreateBody(&d);
  slot.transform = &t;
  slot.rigidbody = rb;
  // Records the transform's version and the body's pose as already agreed, so the next step does
  // not take a fresh body for one that game code has moved.
  slot.syncedVersion = t.version();
  slot.syncedPosition = slot.body->GetPosition();
  slot.syncedAngle = slot.body->GetAngle();
  return s;
}

void PhysicsWorld::destroyBody(int s) {
  BodySlot& slot = bodies_[static_cast<size_t>(s)];
  // A slot without a body is already free; going on would put its index on the free list twice.
  if (!slot.body) return;
  b2Body* body = slot.body;
  // The slot is emptied before DestroyBody, so callbacks fired from inside that call find no
  // half-dead body here. The index becomes available only afterwards, so nothing can take the slot
  // in the meantime.
  slot = BodySlot{};
  world_.DestroyBody(body);  // joints on it say goodbye through the listener
  freeBodies_.push_back(s);
}

int PhysicsWorld::addCollider(Collider* c) {
  int s = takeSlot(colliders_, freeColliders_);
  // Slots are recycled but serials only count up, so a collider that takes over an old slot still
  // sorts as the newer one.
  colliders_[static_cast<size_t>(s)] = ColliderSlot{Ref<Collider>(c), nextSerial_++};
  return s;
}

void PhysicsWorld::removeCollider(int s) {
  // With the Ref cleared, a fixture that still carries this tag resolves to no collider until the
  // slot is taken again.
  colliders_[static_cast<size_t>(s)] = ColliderSlot{};
  freeColliders_.push_back(s);
}

int PhysicsWorld::addJoint(Joint* j) {
  int s = takeSlot(joints_, freeJoints_);
  joints_[static_cast<size_t>(s)] = Ref<Joint>(j);
  return s;
}

void PhysicsWorld::removeJoint(int s) {
  joints_[static_cast<size_t>(s)].reset();
  freeJoints_.push_back(s);
}

void PhysicsWorld::retryJointLater(Joint* j) {
  // A joint already waiting is not queued twice, or one step would try it twice.
  for (auto& r : jointsToRetry_)
    if (r == j) return;
  jointsToRetry_.emplace_back(j);
}

b2Body* PhysicsWorld::groundBody() {
  // Made on first use and then shared. It has no slot, so the sync passes never visit it, though
  // bodyCount() does count it.
  if (!ground_) {
    b2BodyDef def;  // static at the origin: world anchors are given in its space as they are
    ground_ = world_.CreateBody(&def);
  }
  return ground_;
}

void PhysicsWorld::requestMove(int s, const b2Vec2* position, const float* angle) {
  BodySlot& slot = bodies_[static_cast<size_t>(s)];
  // A null argument leaves that half of the request alone, so a position and an angle asked for
  // separately before one step both apply. Asking twice for the same half keeps the later target.
  if (position) {
    slot.moveLinear = true;
    slot.moveTarget = *position;
  }
  if (angle) {
    slot.moveAngular = true;
    slot.moveAngle = *angle;
  }
  anyMoves_ = true;
}

Collider* PhysicsWorld::colliderOf(b2Fixture* f) const {
  int s = slotOf(f->GetUserData().pointer);
  if (s < 0 || s >= static_cast<int>(colliders_.size())) return nullptr;
  return colliders_[static_cast<size_t>(s)].collider.get();
}

uint64_t PhysicsWorld::serialOf(b2Fixture* f) const {
  int s = slotOf(f->GetUserData().pointer);
  // Real serials start at 1, so 0 can only mean a fixture with no collider in a slot.
  if (s < 0 || s >= static_cast<int>(colliders_.size())) return 0;
  return colliders_[static_cast<size_t>(s)].serial;
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::syncBeforeStep(float dt) {
  for (BodySlot& s : bodies_) {
    b2Body* body = s.body;
    if (!body || !body->IsEnabled()) continue;
    unsigned v = s.transform->version();
    // Comparing versions first spares the position and rotation lookups for objects nobody has
    // touched since the last step.
    if (v != s.syncedVersion) {
      // Game code or a tween moved the object: the body follows it there.
      s.syncedVersion = v;
      Vec3 p = s.transform->position();
      b2Vec2 pos(p.x, p.y);
      float angle = s.transform->rotation() * kDeg2Rad;
      // The version may have changed for another reason, such as scale, so the body is only
      // teleported when its pose really differs.
      if (pos != s.syncedPosition || angle != s.syncedAngle) {
        body->SetTransform(pos, angle);
        // Box2D does not simulate sleeping bodies; a dynamic one moved through the air would
        // otherwise stay hanging where it was put.
        if (body->GetType() != b2_staticBody) body->SetAwake(true);
        s.syncedPosition = pos;
        s.syncedAngle = angle;
      }
      // A tween that scales an object (a pop, a squash) changes its shapes too.
      for (Collider* c : s.colliders)
        if (c->builtScale_ != c->transform().lossyScale()) c->refresh();
    }
  }
  // Runs as a second pass, after the teleports above, so the distance to each target is measured
  // from where the body now stands.
  if (anyMoves_) {
    anyMoves_ = false;
    for (BodySlot& s : bodies_) {
      if (!s.body || (!s.moveLinear && !s.moveAngular)) continue;
      b2Body* body = s.body;
      // Kept so that syncAfterStep() can put the body's own motion back once the move is done.
      s.savedVelocity = body->GetLinearVelocity();
      s.savedAngularVelocity = body->GetAngularVelocity();
      // Picks the speed that covers the whole gap in one step: 0.5 units to go with dt 0.02 gives
      // 25 units per second. The division means a step with pending moves needs a dt above zero.
      if (s.moveLinear) body->SetLinearVelocity((1.0f / dt) * (s.moveTarget - body->GetPosition()));
      if (s.moveAngular) body->SetAngularVelocity((s.moveAngle - body->GetAngle()) / dt);
      body->SetAwake(true);
    }
  }
}

void PhysicsWorld::syncAfterStep() {
  for (BodySlot& s : bodies_) {
    b2Body* body = s.body;
    if (!body) continue;
    if (s.moveLinear || s.moveAngular) {
      // The move lasted one step; the body keeps the velocity it had of its own.
      if (s.moveLinear) body->SetLinearVelocity(s.savedVelocity);
      if (s.moveAngular) body->SetAngularVelocity(s.savedAngularVelocity);
      s.moveLinear = s.moveAngular = false;
    }
    // Sleeping bodies are compared too: the step that puts a body to sleep still moves it.
    if (body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    const b2Transform& xf = body->GetTransform();
    float angle = body->GetAngle();
    if (xf.p == s.syncedPosition && angle == s.syncedAngle) continue;
    s.syncedPosition = xf.p;
    s.syncedAngle = angle;
    Transform& t = *s.transform;
    // Physics knows nothing of depth, so the object's z is read and handed back unchanged.
    // setPosition() takes world coordinates; without a parent, the local z is already the world z.
    float z = t.parent() ? t.position().z : t.localPosition().z;
    t.setPosition({xf.p.x, xf.p.y, z});
    t.setRotation(angle * kRad2Deg);
    // Must come after both setters: it marks their changes as known, so the next syncBeforeStep()
    // does not mistake the step's own result for a move by game code.
    s.syncedVersion = t.version();
  }
}

void PhysicsWorld::step(float dt) {
  if (!jointsToRetry_.empty()) {
    std::vector<Ref<Joint>> retry;
    // The loop walks a local list because jointsToRetry_ is refilled while it runs. A joint that
    // is gone, disabled or already built drops out here; one that fails again waits for the next
    // step.
    retry.swap(jointsToRetry_);
    for (auto& r : retry)
      if (Joint* j = r.get())
        if (j->isActiveAndEnabled() && !j->joint_ && !j->tryCreate()) jointsToRetry_.push_back(r);
  }
  syncBeforeStep(dt);
  world_.Step(dt, velocityIterations, positionIterations);
  syncAfterStep();
}

// ---------------------------------------------------------------- events

void PhysicsWorld::Listener::BeginContact(b2Contact* contact) {
  // Inside the solver: record only. Bodies must not be created or destroyed here.
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  Collider* a = w_.colliderOf(fa);
  Collider* b = w_.colliderOf(fb);
  if (!a || !b) return;
  PendingContact& e = w_.events_.emplace_back();
  e.a = a;
  e.b = b;
  // Taken now because the solver is about to change them; after the step, the speed of the impact
  // could no longer be read from the bodies.
  e.velocityA = fa->GetBody()->GetLinearVelocity();
  e.velocityB = fb->GetBody()->GetLinearVelocity();
  e.trigger = fa->IsSensor() || fb->IsSensor();
  e.pointCount = 0;
  e.normal.SetZero();
  // Box2D computes no contact points for sensors, so a trigger event keeps zero points and a zero
  // normal.
  if (!e.trigger) {
    b2WorldManifold m;
    contact->GetWorldManifold(&m);
    // Bounded by the two entries of e.points.
    e.pointCount = std::min(contact->GetManifold()->pointCount, 2);
    e.normal = m.normal;
    for (int i = 0; i < e.pointCount; ++i) e.points[i] = m.points[i];
  }
}

void PhysicsWorld::Listener::SayGoodbye(b2Joint* joint) {
  int s = slotOf(joint->GetUserData().pointer);
  if (s < 0 || s >= static_cast<int>(w_.joints_.size())) return;
  // Box2D has already decided to free the joint along with its body; the component has to drop its
  // pointer and must not destroy the joint itself.
  if (Joint* j = w_.joints_[static_cast<size_t>(s)].get()) j->lost();
}

void PhysicsWorld::Listener::SayGoodbye(b2Fixture* fixture) {
  // Colliders detach before their body goes, so this only guards against a missed case.
  if (Collider* c = w_.colliderOf(fixture)) std::erase(c->fixtures_, fixture);
}

void PhysicsWorld::deliverEvents() {
  if (events_.empty()) return;
  // Handlers may run more steps' worth of code (even a nested step); give them a fresh list.
  delivering_.swap(events_);
  for (const PendingContact& e : delivering_) {
    // Both colliders hear of every contact, a before b, in the order the contacts were recorded.
    deliver(e, true);
    deliver(e, false);
  }
  delivering_.clear();
}

namespace {

// Looks up through the parents as well, so an object counts as going away as soon as one of its
// ancestors has been asked to.
bool beingDestroyed(const GameObject* g) {
  for (; g; g = g->parentObject())
    if (g->destroyRequested()) return true;
  return false;
}

}  // namespace

void PhysicsWorld::deliver(const PendingContact& e, bool sideA) {
  const Ref<Collider>& selfRef = sideA ? e.a : e.b;
  const Ref<Collider>& otherRef = sideA ? e.b : e.a;
  Collider* self = selfRef.get();
  Collider* other = otherRef.get();
  // Handlers of an earlier event, or of this event's other side, may have destroyed either
  // collider by now.
  if (!self || !other) return;

  // The collider's object hears of it, and so does its body's object when that is another one.
  targets_.clear();
  targets_.emplace_back(&self->gameObject());
  if (Rigidbody* rb = self->attachedRigidbody())
    if (&rb->gameObject() != &self->gameObject()) targets_.emplace_back(&rb->gameObject());

  Collision c;
  if (!e.trigger) {
    b2Vec2 own = sideA ? e.velocityA : e.velocityB;
    b2Vec2 oth = sideA ? e.velocityB : e.velocityA;
    c.ownVelocity = fromB2(own);
    c.otherVelocity = fromB2(oth);
    // Seen from the receiver: own (3, 0) against other (-1, 0) gives (4, 0), and the other side is
    // told (-4, 0).
    c.relativeVelocity = c.ownVelocity - c.otherVelocity;
    // The stored normal points from a to b; flipping it for side b means that each receiver gets
    // one pointing from itself towards the other.
    c.normal = sideA ? fromB2(e.normal) : -fromB2(e.normal);
    c.contactCount = e.pointCount;
    for (int i = 0; i < e.pointCount; ++i) c.contacts[static_cast<size_t>(i)] = fromB2(e.points[i]);
  }

  for (size_t t = 0; t < targets_.size(); ++t) {
    Ref<GameObject> target = targets_[t];
    GameObject* go = target.get();
    if (!go || beingDestroyed(go) || !go->activeInHierarchy()) continue;
    // Components added by a handler while we go through this object wait for the next contact.
    size_t n = go->components().size();
    // Goes by index because handlers may add or remove components, which would invalidate an
    // iterator.
    for (size_t i = 0; i < n; ++i) {
      // A handler may have destroyed or switched off any of these; look again before each call.
      go = target.get();
      self = selfRef.get();
      other = otherRef.get();
      if (!go || !self || !other || !go->activeInHierarchy() || i >= go->components().size()) break;
      Component* comp = go->components()[i].get();
      if (comp->destroyRequested() || !comp->isActiveAndEnabled()) continue;
      if (e.trigger) {
        comp->onTriggerEnter(*other);
      } else {
        // Filled in again for each component from the pointers just looked up, since a handler may
        // have changed what they refer to.
        c.collider = other;
        c.gameObject = &other->gameObject();
        c.rigidbody = other->attachedRigidbody();
        c.ownCollider = self;
        comp->onCollisionEnter(c);
      }
    }
  }
}

// ---------------------------------------------------------------- queries

namespace {

// Gathers every fixture whose bounding box in the tree touches the query box; returning true asks
// for the next one. The exact shape test is left to the caller.
struct CandidateQuery : b2QueryCallback {
  std::vector<b2Fixture*>* out;
  bool ReportFixture(b2Fixture* f) override {
    out->push_back(f);
    return true;
  }
};

}  // namespace

Collider* PhysicsWorld::overlapPoint(Vec2 world, bool includeTriggers) const {
  b2Vec2 p = toB2(world);
  struct Query : b2QueryCallback {
    const PhysicsWorld* w;
    b2Vec2 p;
    bool triggers;
    Collider* best = nullptr;
    uint64_t bestSerial = 0;
    bool ReportFixture(b2Fixture* f) override {
      // The tree only knows bounding boxes; the shape decides.
      if ((!triggers && f->IsSensor()) || !f->TestPoint(p)) return true;
      Collider* c = w->colliderOf(f);
      uint64_t serial = w->serialOf(f);
      // The tree's visiting order depends on how it was built, so the lowest serial decides and
      // the same scene gives the same answer.
      if (c && (!best || serial < bestSerial)) {
        best = c;
        bestSerial = serial;
      }
      return true;
    }
  } q;
  q.w = this;
  q.p = p;
  q.triggers = includeTriggers;
  b2AABB box;
  // Widens the point into a tiny box so that rounding at a box edge does not lose a candidate.
  box.lowerBound = p - b2Vec2(b2_epsilon, b2_epsilon);
  box.upperBound = p + b2Vec2(b2_epsilon, b2_epsilon);
  world_.QueryAABB(&q, box);
  return q.best;
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 centre, float radius, bool includeTriggers) const {
  std::vector<b2Fixture*> candidates;
  CandidateQuery q;
  q.out = &candidates;
  b2Vec2 c = toB2(centre);
  b2AABB box;
  box.lowerBound = c - b2Vec2(radius, radius);
  box.upperBound = c + b2Vec2(radius, radius);
  world_.QueryAABB(&q, box);

  b2CircleShape circle;
  circle.m_radius = radius;
  circle.m_p = c;
  // The circle is already placed in world coordinates, so its own transform is the identity.
  b2Transform identity;
  identity.SetIdentity();
  std::vector<std::pair<uint64_t, Collider*>> hits;
  for (b2Fixture* f : candidates) {
    if (!includeTriggers && f->IsSensor()) continue;
    Collider* col = colliderOf(f);
    if (!col) continue;
    const b2Shape* shape = f->GetShape();
    bool overlaps = false;
    // A shape such as a chain consists of several children; one that overlaps is enough.
    for (int child = 0; child < shape->GetChildCount() && !overlaps; ++child)
      overlaps = b2TestOverlap(shape, child, &circle, 0, f->GetBody()->GetTransform(), identity);
    if (overlaps) hits.emplace_back(serialOf(f), col);
  }
  // Sorting gives creation order and also puts fixtures of the same collider side by side, so
  // comparing with the last entry is enough to drop duplicates: serials 7, 3, 7 become 3, 7, 7 and
  // yield two colliders.
  std::sort(hits.begin(), hits.end(), [](auto& x, auto& y) { return x.first < y.first; });
  std::vector<Collider*> out;
  for (auto& h : hits)
    if (out.empty() || out.back() != h.second) out.push_back(h.second);
  return out;
}

RaycastHit PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers) const {
  RaycastHit hit;
  Vec2 dir = direction.normalized();
  // A direction too short to normalize, or no distance to travel, gives the empty hit, which
  // converts to false.
  if (distance <= 0 || dir == Vec2{}) return hit;
  struct Cast : b2RayCastCallback {
    const PhysicsWorld* w;
    bool triggers;
    RaycastHit* hit;
    uint64_t serial = 0;
    float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      if (!triggers && f->IsSensor()) return -1;  // ignore this one, go on
      Collider* c = w->colliderOf(f);
      if (!c) return -1;
      // Box2D reports in no particular order; keep the nearest (ties: the older collider).
      uint64_t s = w->serialOf(f);
      if (!hit->collider || fraction < hit->fraction || (fraction == hit->fraction && s < serial)) {
        hit->collider = c;
        hit->point = fromB2(point);
        hit->normal = fromB2(normal);
        hit->fraction = fraction;
        serial = s;
      }
      // Cuts the ray off at this hit, so Box2D can skip whatever lies farther away.
      return fraction;  // nothing beyond this point matters any more
    }
  } cast;
  cast.w = this;
  cast.triggers = includeTriggers;
  cast.hit = &hit;
  b2Vec2 a = toB2(origin);
  b2Vec2 b = toB2(origin + dir * distance);
  world_.RayCast(&cast, a, b);
  // The fraction refers to the full ray: 0.25 of a distance of 8 is 2. It stays 0 when nothing was
  // hit.
  hit.distance = hit.fraction * distance;
  return hit;
}

}  // namespace engine
