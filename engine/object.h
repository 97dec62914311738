#pragma once
// Object: the common base of GameObject and Component. It gives every scene
// thing a process-unique instance id and a lifetime token, so code that keeps
// a pointer across frames can hold a Ref<T> and find out that the thing was
// destroyed instead of calling into freed memory.

#include <cstdint>
#include <memory>

namespace engine {

/// Base of scene things: instance id and lifetime token. Not copyable as a
/// whole: a copy gets its own id and token.
class Object {
 public:
  Object();
  Object(const Object&);
  Object& operator=(const Object&) = delete;
  virtual ~Object();

  /// Process-unique, increasing with creation order; never reused.
  uint64_t InstanceId() const { return id_; }

  /// A token that expires when this object is destroyed (used by Ref<T>).
  std::weak_ptr<const void> LifeToken() const { return life_; }

 private:
  uint64_t id_;
  std::shared_ptr<const void> life_;
};

/// A non-owning reference to a GameObject or Component that turns null when
/// its target is destroyed. Main thread only, like the scene itself.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) : target_(target), life_(target ? target->LifeToken() : std::weak_ptr<const void>()) {}
  Ref(T& target) : Ref(&target) {}

  /// The target, or nullptr once it is destroyed (or when never set).
  T* Get() const { return life_.expired() ? nullptr : target_; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  void Reset() {
    target_ = nullptr;
    life_.reset();
  }

 private:
  T* target_ = nullptr;
  std::weak_ptr<const void> life_;
};

}  // namespace engine
