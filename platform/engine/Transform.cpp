/*
 * Keeps parent and child links in step and turns local poses into world poses and back. Only local
 * values are stored, so world getters walk up to the root on each call, and world setters convert
 * through the parent's current pose. Setters bump a local counter, and version() sums the counters
 * up the chain, which is how a child reflects an ancestor's move.
 */
#include "platform/engine/Transform.h"

#include <algorithm>

#include "platform/engine/GameObject.h"

namespace engine {

// Takes the first child that matches each name and never backtracks: with two children "a", only
// the second holding "b", "a/b" gives null. An empty path gives null too.
Transform* Transform::find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty() && at) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_) {
      if (c->owner_.name() == part) {
        next = c;
        break;
      }
    }
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at == this ? nullptr : at);
}

int Transform::siblingIndex() const {
  if (!parent_) return 0;
  auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
  return static_cast<int>(it - parent_->children_.begin());
}

void Transform::setSiblingIndex(int index) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::find(v.begin(), v.end(), this));
  // Clamped after the removal, so the index is the final place: in a, b, c, moving a to 1 gives b,
  // a, c.
  index = std::clamp(index, 0, static_cast<int>(v.size()));
  v.insert(v.begin() + index, this);
}

void Transform::detach() {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  parent_ = nullptr;
}

void Transform::setParent(Transform* parent, bool worldPositionStays) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // refuse cycles
  // World values must be read while the old parent is still linked, since detach() changes the
  // chain they are composed through.
  Vec3 pos = position();
  float rot = rotation();
  Vec3 scale = lossyScale();
  bool wasActive = owner_.activeInHierarchy();
  detach();
  parent_ = parent;
  if (parent) parent->children_.push_back(this);
  if (worldPositionStays) {
    Vec3 ps = parent ? parent->lossyScale() : Vec3{1, 1, 1};
    // World scale 2 under parent scale 4 becomes 0.5; a zero parent axis keeps the world number
    // instead of dividing.
    localScale_ = {ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y,
                   ps.z != 0 ? scale.z / ps.z : scale.z};
    setRotation(rot);
    setPosition(pos);
  }
  touch();
  owner_.hierarchyChanged(wasActive);
}

// Local (1, 0) with scale 2, rotation 90 and position (5, 0) becomes (2, 0), then (0, 2), then (5,
// 2).
Vec3 Transform::transformPoint(Vec3 p) const {
  const Transform* t = this;
  while (t) {
    Vec2 s{p.x * t->localScale_.x, p.y * t->localScale_.y};
    Vec2 r = engine::rotate(s, t->localRotation_);
    p = {r.x + t->localPosition_.x, r.y + t->localPosition_.y, p.z * t->localScale_.z + t->localPosition_.z};
    t = t->parent_;
  }
  return p;
}

Vec3 Transform::inverseTransformPoint(Vec3 world) const {
  // Undo the chain from the root down to this transform.
  std::vector<const Transform*> chain;
  for (const Transform* t = this; t; t = t->parent_) chain.push_back(t);
  Vec3 p = world;
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const Transform* t = *it;
    Vec2 d{p.x - t->localPosition_.x, p.y - t->localPosition_.y};
    Vec2 r = engine::rotate(d, -t->localRotation_);
    // An axis scaled to zero cannot be inverted, so its coordinate comes back as 0.
    p = {t->localScale_.x != 0 ? r.x / t->localScale_.x : 0,
         t->localScale_.y != 0 ? r.y / t->localScale_.y : 0,
         t->localScale_.z != 0 ? (p.z - t->localPosition_.z) / t->localScale_.z : 0};
  }
  return p;
}

Vec3 Transform::position() const { return parent_ ? parent_->transformPoint(localPosition_) : localPosition_; }

void Transform::setPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->inverseTransformPoint(world) : world;
  touch();
}

float Transform::rotation() const {
  float r = 0;
  for (const Transform* t = this; t; t = t->parent_) r += t->localRotation_;
  return r;
}

void Transform::setRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->rotation() : 0.0f);
  touch();
}

Vec3 Transform::lossyScale() const {
  Vec3 s{1, 1, 1};
  for (const Transform* t = this; t; t = t->parent_) s = Vec3::scale(s, t->localScale_);
  return s;
}

unsigned Transform::version() const {
  unsigned v = 0;
  for (const Transform* t = this; t; t = t->parent_) v += t->localVersion_;
  return v;
}

}  // namespace engine
