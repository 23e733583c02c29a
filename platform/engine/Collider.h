#pragma once
// Shapes that collide: circle, box, convex polygon and edge chain.
//
// A collider becomes a fixture of the nearest Rigidbody on its own object or an ancestor; with
// none, it makes a static body of its own at its object. Sizes, offsets and points are in the
// object's own space, so they follow the object's (lossy) scale and, on a child object, its
// place under the body's object at the time the shape is built.
//
// A disabled collider (or one on an inactive object) has no fixture at all and collides with
// nothing; enabling it builds the shape again at the current pose.
#include <box2d/box2d.h>

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Math.h"

namespace engine {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
 public:
  ~Collider() override;

  bool isTrigger() const { return trigger_; }
  void setIsTrigger(bool on);
  float friction() const { return friction_; }
  void setFriction(float f);
  float bounciness() const { return bounciness_; }
  void setBounciness(float b);
  float density() const { return density_; }
  void setDensity(float d);
  Vec2 offset() const { return offset_; }
  void setOffset(Vec2 o);

  // The body this collider moves with; null when it sits on a static body of its own.
  Rigidbody* attachedRigidbody() const { return rigidbody_; }
  // True while the shape is in the world (enabled, active, and its shape was valid).
  bool isInWorld() const { return !fixtures_.empty(); }
  bool overlapPoint(Vec2 world) const;
  // The world-space box around the shapes as they stand now; none while out of the world.
  std::optional<Rect> worldBounds() const;
  const std::vector<b2Fixture*>& fixtures() const { return fixtures_; }

  // Builds the shape again from the current sizes, scale and place under the body. Done by
  // itself when a size or the scale changes; call it after moving a child collider's object
  // relative to its body's object.
  void refresh();

  bool wantsUpdate() const override { return false; }
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 protected:
  // Hands a subclass's shapes to Box2D in body space.
  class ShapeBuilder {
   public:
    // A point of the object's own space (before the collider's offset) in body space.
    b2Vec2 point(Vec2 local) const;
    // A length (radius) scaled by the larger of the object's scale factors.
    float length(float l) const;
    void add(const b2Shape& shape);
    // Logs an error naming the object and the collider; the shape is left out.
    void fail(const std::string& why);

   private:
    friend class Collider;
    Collider* c_ = nullptr;
    b2Body* body_ = nullptr;
    b2Transform bodyPose_;
    b2FixtureDef def_;
  };
  virtual void buildShapes(ShapeBuilder& b) = 0;
  virtual const char* kind() const = 0;
  // A size changed: rebuild if the shape is in the world.
  void shapeChanged();
  void logError(const std::string& what) const;

 private:
  friend class Rigidbody;
  friend class PhysicsWorld;

  bool wantsWorld() const;
  void attach();
  void detach(bool bodyGoing = false);
  void buildFixtures();
  void destroyFixtures();
  void forgetWorld();  // the world is going away first

  PhysicsWorld* world_ = nullptr;
  Rigidbody* rigidbody_ = nullptr;  // set while attached; the body detaches us before it goes
  int bodySlot_ = -1;               // -1: not attached
  int colliderSlot_ = -1;
  bool ownBody_ = false;
  std::vector<b2Fixture*> fixtures_;
  Vec3 builtScale_{1, 1, 1};

  bool trigger_ = false;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;
  Vec2 offset_;
};

class CircleCollider : public Collider {
 public:
  CircleCollider() = default;
  explicit CircleCollider(float radius) : radius_(radius) {}
  float radius() const { return radius_; }
  // Takes effect at once: the fixture is rebuilt, so a ball that grows touches what it reaches.
  void setRadius(float r);

 protected:
  void buildShapes(ShapeBuilder& b) override;
  const char* kind() const override { return "CircleCollider"; }

 private:
  float radius_ = 0.5f;
};

class BoxCollider : public Collider {
 public:
  BoxCollider() = default;
  explicit BoxCollider(Vec2 size) : size_(size) {}
  Vec2 size() const { return size_; }
  void setSize(Vec2 s);

 protected:
  void buildShapes(ShapeBuilder& b) override;
  const char* kind() const override { return "BoxCollider"; }

 private:
  Vec2 size_{1, 1};
};

// A convex polygon of 3 to b2_maxPolygonVertices (8) points, in either winding.
class PolygonCollider : public Collider {
 public:
  // Checks points the way Box2D needs them: count, no (near) duplicates, convex, a real area.
  // On failure `why` (when given) says what is wrong. The level loader uses this too.
  static bool validate(std::span<const Vec2> points, std::string* why = nullptr);

  // False (with a logged error) for points that fail validate(); the old shape then stays.
  bool setPoints(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }

 protected:
  void buildShapes(ShapeBuilder& b) override;
  const char* kind() const override { return "PolygonCollider"; }

 private:
  std::vector<Vec2> points_;
};

// An open chain of segments (ground, walls) that collides on both sides, smoothly across the
// joins between segments.
class EdgeCollider : public Collider {
 public:
  // False (with a logged error) for fewer than 2 points or two consecutive points that coincide.
  bool setPoints(std::vector<Vec2> points);
  const std::vector<Vec2>& points() const { return points_; }

 protected:
  void buildShapes(ShapeBuilder& b) override;
  const char* kind() const override { return "EdgeCollider"; }

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
