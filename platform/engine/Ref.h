#pragma once
// Weak handles to engine objects.
//
// Every GameObject and Component owns an Anchor. A Ref<T> shares the anchor and reads as null
// once the object has been destroyed, so delayed calls, sequences, tweens, physics events and
// callbacks that still hold a Ref never follow a dangling pointer.
#include <memory>
#include <type_traits>

namespace engine {

class Object;

struct Anchor {
  Object* object = nullptr;  // cleared when the object is destroyed
};

class Object {
 public:
  Object() : anchor_(std::make_shared<Anchor>(Anchor{this})) {}
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  virtual ~Object() { anchor_->object = nullptr; }

  const std::shared_ptr<Anchor>& anchor() const { return anchor_; }
  // True once Destroy has been asked for this object (it still exists until the frame ends).
  bool destroyRequested() const { return destroyRequested_; }

 protected:
  friend class Context;
  std::shared_ptr<Anchor> anchor_;
  bool destroyRequested_ = false;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) : ptr_(p) {
    if (p) anchor_ = static_cast<const Object*>(p)->anchor();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : anchor_(o.anchorPtr()), ptr_(o.get()) {}

  T* get() const { return anchor_ && anchor_->object ? ptr_ : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }
  bool operator==(const Ref& o) const { return get() == o.get(); }
  bool operator==(const T* p) const { return get() == p; }
  void reset() { anchor_.reset(); ptr_ = nullptr; }
  const std::shared_ptr<Anchor>& anchorPtr() const { return anchor_; }

 private:
  std::shared_ptr<Anchor> anchor_;
  T* ptr_ = nullptr;
};

// Reads a possibly destroyed object: null when it is gone.
template <class T>
T* alive(const Ref<T>& r) { return r.get(); }

}  // namespace engine
