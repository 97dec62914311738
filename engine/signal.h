#pragma once
// Signal<Args...>: the thread-safe multicast notification of the engine (log
// lines, unhandled failures) and, as orvex::Event, of the SDK's callbacks:
//
//  - Subscribers are called in subscription order, on the thread that raises.
//  - Add/Remove copy the subscriber list and install the copy; a raise calls
//    the list as it stood when the raise began, without any lock held, so
//    handlers may subscribe, unsubscribe or raise again.
//  - The current list is a shared pointer guarded by a small mutex that is
//    held only to copy or replace the pointer. (GCC 12's
//    std::atomic<std::shared_ptr> unlocks its internal lock with relaxed
//    order in load(), which is a data race under ThreadSanitizer.)
//  - A handler is identified by owner + member-function pointer (a base
//    class's method subscribed through a derived pointer is identified by the
//    object as that base), or by a text key for free callables. Remove takes
//    out the last matching subscription; removing one that is not there does
//    nothing. Adding twice subscribes twice.
//  - An exception from a handler propagates out of Raise.
//  - Subscriptions (engine/subscriptions.h) holds subscriptions that end with
//    their holder; it is safe when the Signal goes first (each Signal has a
//    liveness token that Subscriptions checks before removing).

#include <array>
#include <cstring>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace engine {

/// Identity of one Signal subscription.
struct SignalKey {
  const void* owner = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  std::string name;

  /// Key of `owner->*method`.
  template <class T, class M>
  static SignalKey ForMember(const T* owner, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(SignalKey::method));
    SignalKey key;
    key.owner = owner;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  /// Key of a free callable subscribed under `name`.
  static SignalKey Named(std::string name) {
    SignalKey key;
    key.name = std::move(name);
    return key;
  }
  friend bool operator==(const SignalKey&, const SignalKey&) = default;
};

/// Liveness of one Signal: `alive` turns false, under `mutex`, when the
/// Signal is destroyed. Whoever removes from a Signal it does not own locks
/// the mutex and checks `alive` first (see Subscriptions).
struct SignalLife {
  std::mutex mutex;
  bool alive = true;
};

namespace detail {
template <class M>
struct MemberClass;
template <class T, class R, class... P>
struct MemberClass<R (T::*)(P...)> {
  using type = T;
};
template <class T, class R, class... P>
struct MemberClass<R (T::*)(P...) const> {
  using type = T;
};
}  // namespace detail

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : handlers_(std::make_shared<const List>()), life_(std::make_shared<SignalLife>()) {}
  ~Signal() {
    std::lock_guard lock(life_->mutex);
    life_->alive = false;
  }
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// The key Add(owner, method) subscribes under (the object as the class
  /// that declares `method`, plus the method).
  template <class O, class M>
  static SignalKey KeyOf(const O* owner, M method) {
    using T = typename detail::MemberClass<M>::type;
    static_assert(std::is_base_of_v<T, O>, "the method must belong to the owner's class or a base");
    const T* target = owner;
    return SignalKey::ForMember(target, method);
  }
  /// This Signal's liveness token (see SignalLife).
  std::shared_ptr<SignalLife> Life() const { return life_; }

  /// Subscribes `owner->method`; `owner` must outlive the subscription.
  /// `method` may belong to a base class of `owner`'s class; the
  /// subscription is identified by the object as that class plus the
  /// method, so Add and Remove through a derived or a base pointer name the
  /// same subscription.
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Add(O* owner, R (T::*method)(P...)) {
    T* target = owner;
    Insert({SignalKey::ForMember(static_cast<const T*>(target), method),
            [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }});
  }
  /// Subscribes a const member function.
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Add(const O* owner, R (T::*method)(P...) const) {
    const T* target = owner;
    Insert({SignalKey::ForMember(target, method),
            [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }});
  }
  /// Removes the last subscription of `owner->method`; does nothing when
  /// there is none.
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Remove(O* owner, R (T::*method)(P...)) {
    const T* target = owner;
    Erase(SignalKey::ForMember(target, method));
  }
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Remove(const O* owner, R (T::*method)(P...) const) {
    const T* target = owner;
    Erase(SignalKey::ForMember(target, method));
  }
  /// Subscribes a free callable under `key` (adding the same key twice
  /// subscribes twice; Remove takes out the last).
  void Add(SignalKey key, Handler handler) { Insert({std::move(key), std::move(handler)}); }
  void Add(std::string key, Handler handler) { Add(SignalKey::Named(std::move(key)), std::move(handler)); }
  /// Removes the last subscription made under `key`.
  void Remove(const SignalKey& key) { Erase(key); }
  void Remove(const std::string& key) { Erase(SignalKey::Named(key)); }

  /// Calls every subscriber of the current list, in order.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> list = Current();
    for (const Entry& entry : *list) entry.handler(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  /// Like Raise, but a handler that throws does not stop the others:
  /// `onFailure(std::exception_ptr)` is called for it and the raise goes on.
  template <class OnFailure>
  void RaiseGuarded(OnFailure&& onFailure, Args... args) const {
    const std::shared_ptr<const List> list = Current();
    for (const Entry& entry : *list) {
      try {
        entry.handler(args...);
      } catch (...) {
        onFailure(std::current_exception());
      }
    }
  }

  bool HasSubscribers() const { return !Current()->empty(); }
  std::size_t SubscriberCount() const { return Current()->size(); }
  /// Drops every subscription (shutdown and tests).
  void Clear() {
    std::shared_ptr<const List> empty = std::make_shared<const List>();
    std::lock_guard lock(mutex_);
    handlers_.swap(empty);
  }

 private:
  struct Entry {
    SignalKey key;
    Handler handler;
  };
  using List = std::vector<Entry>;

  std::shared_ptr<const List> Current() const {
    std::lock_guard lock(mutex_);
    return handlers_;
  }
  // Copy, change, install. Writers are serialised by the mutex; the copy is
  // made under it too (it only copies handlers, never calls them). Lists
  // that go away (the replaced one, or an unneeded copy) are freed after the
  // lock is released: they are declared before the guard.
  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> replaced;
    std::shared_ptr<List> next;
    std::lock_guard lock(mutex_);
    next = std::make_shared<List>(*handlers_);
    if (!change(*next)) return;
    replaced = std::move(handlers_);
    handlers_ = std::move(next);
  }
  void Insert(Entry entry) {
    Update([&entry](List& list) {
      list.push_back(entry);
      return true;
    });
  }
  void Erase(const SignalKey& key) {
    Update([&key](List& list) {
      for (auto it = list.rbegin(); it != list.rend(); ++it) {
        if (it->key == key) {
          list.erase(std::next(it).base());
          return true;
        }
      }
      return false;
    });
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> handlers_;
  std::shared_ptr<SignalLife> life_;
};

}  // namespace engine

#include "engine/subscriptions.h"
