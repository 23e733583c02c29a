#pragma once
// Position, rotation and scale of a GameObject, relative to its parent.
//
// The game is 2D: rotation is one angle in degrees about z (counter-clockwise). Positions keep a
// z so that the camera can stand at z = -10 as level data expect. World values are composed
// through the parent chain: scale, then rotate, then translate.
#include <string_view>
#include <vector>

#include "platform/engine/Math.h"
#include "platform/engine/Ref.h"

namespace engine {

class GameObject;

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& gameObject() const { return owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const { return children_.at(static_cast<size_t>(i)); }
  // The direct child with this name (active or not), or a path "a/b/c" of names.
  Transform* find(std::string_view path) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);

  // Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  void setParent(Transform* parent, bool worldPositionStays = true);

  Vec3 localPosition() const { return localPosition_; }
  void setLocalPosition(Vec3 p) { localPosition_ = p; touch(); }
  float localRotation() const { return localRotation_; }
  void setLocalRotation(float degrees) { localRotation_ = degrees; touch(); }
  Vec3 localScale() const { return localScale_; }
  void setLocalScale(Vec3 s) { localScale_ = s; touch(); }

  Vec3 position() const;
  void setPosition(Vec3 world);
  float rotation() const;  // world angle in degrees
  void setRotation(float worldDegrees);
  Vec3 lossyScale() const;

  Vec3 transformPoint(Vec3 local) const;
  Vec3 inverseTransformPoint(Vec3 world) const;
  Vec2 transformDirection(Vec2 localDir) const { return engine::rotate(localDir, rotation()); }
  Vec2 right() const { return transformDirection({1, 0}); }
  Vec2 up() const { return transformDirection({0, 1}); }
  void translate(Vec3 delta) { setPosition(position() + delta); }
  void rotate(float degrees) { setLocalRotation(localRotation_ + degrees); }

  // Grows whenever this transform or any ancestor changes; lets the physics layer notice that
  // game code or a tween moved an object that has a body.
  unsigned version() const;

 private:
  friend class GameObject;
  friend class Context;
  void touch() { ++localVersion_; }
  void detach();

  GameObject& owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  Vec3 localPosition_{};
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
  unsigned localVersion_ = 0;
};

}  // namespace engine
