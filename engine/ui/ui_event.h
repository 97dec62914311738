#pragma once
// UiEvent<Args...>: a widget's listener list (a button's onClick, a toggle's
// onValueChanged). Main thread only. Invoke calls the listeners as they were
// when it began, so a listener may add or remove listeners.
//
// Two kinds of listener:
//  - bound to a component: AddListener(target, &T::Method) or
//    AddListener(target, [](T& t, Args...) {...}). A copy of the widget
//    (Instantiate) keeps these, re-pointed at the copy of `target` when the
//    target is part of the copied tree (else at `target` itself). A listener
//    whose target is destroyed is skipped. Use this form on templates: shop
//    entries built from one template each call their own entry.
//  - plain callables: AddListener([...] {...}). Their captures cannot be
//    re-pointed, so a copy of the widget does not keep them (the copy would
//    call into the original, or into freed memory once it is gone); the
//    widget logs a Warning when a copy leaves some behind.

#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/clone_context.h"
#include "engine/object.h"

namespace engine {

class Component;

template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  UiEvent() = default;
  // A copy keeps the bound listeners only (see above).
  UiEvent(const UiEvent& other) : nextId_(other.nextId_) { CopyBound(other); }
  UiEvent& operator=(const UiEvent& other) {
    if (this != &other) {
      listeners_.clear();
      nextId_ = other.nextId_;
      CopyBound(other);
    }
    return *this;
  }

  /// Adds a plain listener; returns its id for RemoveListener.
  uint64_t AddListener(Listener listener) {
    Entry e;
    e.id = nextId_++;
    e.plain = std::move(listener);
    listeners_.push_back(std::move(e));
    return e.id;
  }
  /// Adds `target->method(args...)`, kept (re-pointed) by copies.
  template <class T, class R>
    requires std::is_base_of_v<Component, T>
  uint64_t AddListener(T* target, R (T::*method)(Args...)) {
    return AddBound(target, [method](Component& c, Args... args) {
      (static_cast<T&>(c).*method)(std::forward<Args>(args)...);
    });
  }
  /// Adds `fn(*target, args...)`, kept (re-pointed) by copies. `fn`'s own
  /// captures are copied as they are: they must not point into a template.
  template <class T, class F>
    requires(std::is_base_of_v<Component, T> && std::is_invocable_v<F&, T&, Args...>)
  uint64_t AddListener(T* target, F fn) {
    return AddBound(target, [fn = std::move(fn)](Component& c, Args... args) mutable {
      fn(static_cast<T&>(c), std::forward<Args>(args)...);
    });
  }
  void RemoveListener(uint64_t id) {
    for (auto it = listeners_.begin(); it != listeners_.end(); ++it) {
      if (it->id == id) {
        listeners_.erase(it);
        return;
      }
    }
  }
  void RemoveAllListeners() { listeners_.clear(); }
  std::size_t ListenerCount() const { return listeners_.size(); }
  /// Plain listeners of the original that this copy did not keep.
  std::size_t DroppedOnCopy() const { return droppedOnCopy_; }

  /// Re-points bound listeners into a copied tree (the widget's OnCloned
  /// step calls this).
  void Rebind(const CloneContext& context) {
    for (Entry& e : listeners_) {
      if (Component* target = e.target.Get()) e.target = Ref<Component>(context.Map(target));
    }
  }

  /// Calls every listener in order; a failure propagates to the caller.
  void Invoke(Args... args) const {
    const auto snapshot = listeners_;
    for (const Entry& e : snapshot) {
      if (e.bound) {
        if (Component* target = e.target.Get()) e.bound(*target, args...);
      } else if (e.plain) {
        e.plain(args...);
      }
    }
  }

 private:
  struct Entry {
    uint64_t id = 0;
    Listener plain;
    Ref<Component> target;
    std::function<void(Component&, Args...)> bound;
  };

  uint64_t AddBound(Component* target, std::function<void(Component&, Args...)> call) {
    Entry e;
    e.id = nextId_++;
    e.target = Ref<Component>(target);
    e.bound = std::move(call);
    listeners_.push_back(std::move(e));
    return e.id;
  }
  void CopyBound(const UiEvent& other) {
    droppedOnCopy_ = 0;
    for (const Entry& e : other.listeners_) {
      if (e.bound) {
        listeners_.push_back(e);
      } else {
        ++droppedOnCopy_;
      }
    }
  }

  std::vector<Entry> listeners_;
  uint64_t nextId_ = 1;
  std::size_t droppedOnCopy_ = 0;
};

}  // namespace engine
