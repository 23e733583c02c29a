#pragma once
// The Box2D world of one context, and the glue between its bodies and our objects.
//
// Created on demand by the first physics component (ctx.service<PhysicsWorld>()); the context
// then calls step() and deliverEvents() once per fixed step (see Context.h).
//
// One step:
//   1. transforms that game code or a tween moved since the last step teleport their bodies
//      (only bodies whose Transform::version() changed are touched); pending movePosition /
//      moveRotation calls become one step of velocity on their kinematic bodies
//   2. b2World::Step with 8 velocity and 3 position iterations (the values Box2D recommends for
//      games; fewer made stacked bottles on planks visibly sag)
//   3. awake dynamic and moving kinematic bodies write their pose back into their transforms
// During the step, contact begins are only recorded (with the bodies' velocities at that moment);
// deliverEvents() hands them to components afterwards, where handlers may create, destroy,
// enable and disable anything.
//
// Box2D user data never holds a pointer to a component: bodies, fixtures and joints carry the
// index of a slot here, and each slot holds a Ref that reads as null once its component is gone.
#include <box2d/box2d.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/Context.h"
#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class Collider;
class Joint;
class Rigidbody;
class Transform;

// The first thing a ray meets; converts to false when it met nothing.
struct RaycastHit {
  Collider* collider = nullptr;
  Vec2 point;
  Vec2 normal;
  float fraction = 0;  // of the way from the origin to origin + direction * distance
  float distance = 0;
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld : public Service, public PhysicsStepper {
 public:
  static constexpr int velocityIterations = 8;
  static constexpr int positionIterations = 3;

  explicit PhysicsWorld(Context& ctx);
  ~PhysicsWorld() override;

  Vec2 gravity() const;
  void setGravity(Vec2 g);

  void step(float dt) override;
  void deliverEvents() override;

  // Queries see enabled colliders of simulated bodies, triggers included unless asked not to.
  // The collider whose shape contains the point exactly (not merely its bounding box); when
  // several do, the one created first.
  Collider* overlapPoint(Vec2 world, bool includeTriggers = true) const;
  // Every collider whose shape overlaps the circle, in creation order.
  std::vector<Collider*> overlapCircle(Vec2 centre, float radius, bool includeTriggers = true) const;
  // The first collider along the ray from `origin` in `direction` (any length) up to `distance`.
  RaycastHit raycast(Vec2 origin, Vec2 direction, float distance, bool includeTriggers = true) const;

  Context& context() const { return ctx_; }
  // For diagnostics and benchmarks; game code goes through the components.
  b2World& box2d() { return world_; }
  int bodyCount() const { return world_.GetBodyCount(); }

 private:
  friend class Rigidbody;
  friend class Collider;
  friend class Joint;

  // One b2Body and the transform it mirrors.
  struct BodySlot {
    b2Body* body = nullptr;  // null: free slot
    Transform* transform = nullptr;
    Ref<Rigidbody> rigidbody;  // null for the static body a lone collider makes for itself
    std::vector<Collider*> colliders;  // attached; each removes itself before it goes away
    unsigned syncedVersion = 0;        // transform version the body last agreed with
    b2Vec2 syncedPosition{0, 0};
    float syncedAngle = 0;
    // movePosition / moveRotation: applied as velocity for exactly one step
    bool moveLinear = false, moveAngular = false;
    b2Vec2 moveTarget{0, 0};
    float moveAngle = 0;
    b2Vec2 savedVelocity{0, 0};
    float savedAngularVelocity = 0;
  };
  struct ColliderSlot {
    Ref<Collider> collider;
    uint64_t serial = 0;  // creation order, for deterministic query results
  };
  struct PendingContact {
    Ref<Collider> a, b;
    b2Vec2 velocityA, velocityB;
    b2Vec2 normal;  // from a towards b
    b2Vec2 points[2];
    int pointCount;
    bool trigger;
  };
  class Listener : public b2ContactListener, public b2DestructionListener {
   public:
    explicit Listener(PhysicsWorld& w) : w_(w) {}
    void BeginContact(b2Contact* contact) override;
    void SayGoodbye(b2Joint* joint) override;
    void SayGoodbye(b2Fixture* fixture) override;

   private:
    PhysicsWorld& w_;
  };

  // ---- used by the components ----
  int createBody(const b2BodyDef& def, Transform& t, Rigidbody* rb);
  void destroyBody(int slot);
  BodySlot& bodySlot(int slot) { return bodies_[static_cast<size_t>(slot)]; }
  int addCollider(Collider* c);
  void removeCollider(int slot);
  int addJoint(Joint* j);
  void removeJoint(int slot);
  void retryJointLater(Joint* j);
  b2Body* groundBody();
  void requestMove(int slot, const b2Vec2* position, const float* angle);

  Collider* colliderOf(b2Fixture* f) const;
  uint64_t serialOf(b2Fixture* f) const;
  void syncBeforeStep(float dt);
  void syncAfterStep();
  void deliver(const PendingContact& e, bool sideA);

  Context& ctx_;
  b2World world_;
  Listener listener_;
  b2Body* ground_ = nullptr;

  std::vector<BodySlot> bodies_;
  std::vector<int> freeBodies_;
  std::vector<ColliderSlot> colliders_;
  std::vector<int> freeColliders_;
  uint64_t nextSerial_ = 1;
  std::vector<Ref<Joint>> joints_;
  std::vector<int> freeJoints_;
  std::vector<Ref<Joint>> jointsToRetry_;
  bool anyMoves_ = false;

  std::vector<PendingContact> events_;
  std::vector<PendingContact> delivering_;
  std::vector<Ref<GameObject>> targets_;  // reused while delivering
};

}  // namespace engine
