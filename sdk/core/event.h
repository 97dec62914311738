#pragma once
// Event<Args...>: the multicast notification every callback class exposes.
//
// Contract:
//  - Subscribers are called in subscription order.
//  - Add/Remove replace the whole subscriber list (copy on write) and install
//    the new list with a compare-and-swap loop, so subscribing on one thread
//    while another thread raises is safe without a lock around user code.
//    The compare-and-swap of the list pointer is made under a lock held only
//    for the pointer copy itself (ListSlot below): libstdc++ 12's
//    std::atomic<std::shared_ptr> releases its internal lock after a load with
//    relaxed ordering, which is a data race ThreadSanitizer rightly reports.
//    No handler, copy or destruction of a handler ever runs under that lock.
//  - A raise calls the list as it stood when the raise began: a handler that
//    unsubscribes itself (or another) during a raise is still called in that
//    raise, and not in the next one.
//  - A handler is identified by its owner and member-function pointer (or by an
//    explicit key for free callables), so `Remove(this, &T::M)` followed by
//    `Add(this, &T::M)` never leaves it subscribed twice. Remove takes out the
//    last matching subscription; removing one that is not there does nothing.
//  - With no subscribers a raise does nothing.
//  - An exception from a handler propagates out of Raise and skips the
//    remaining handlers of that raise.

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace orvex {

/// Identity of one subscription: owner object plus member-function pointer
/// bytes, or a caller-chosen text key for free callables.
struct HandlerKey {
  const void* owner = nullptr;
  std::array<unsigned char, 2 * sizeof(void*)> method{};
  std::string name;

  template <class T, class M>
  static HandlerKey ForMember(const T* owner, M method) {
    static_assert(std::is_member_function_pointer_v<M>);
    static_assert(sizeof(M) <= sizeof(HandlerKey::method));
    HandlerKey key;
    key.owner = owner;
    std::memcpy(key.method.data(), &method, sizeof(M));
    return key;
  }
  static HandlerKey Named(std::string name) {
    HandlerKey key;
    key.name = std::move(name);
    return key;
  }
  friend bool operator==(const HandlerKey&, const HandlerKey&) = default;
};

/// A shared pointer that threads load and compare-and-swap. The lock covers
/// only copying the pointer (one reference-count change); a list whose last
/// reference goes away is destroyed after the lock is released.
template <class T>
class ListSlot {
 public:
  explicit ListSlot(std::shared_ptr<T> initial) : value_(std::move(initial)) {}

  std::shared_ptr<T> Load() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return value_;
  }
  /// Installs `desired` when the slot still holds `expected`; otherwise
  /// `expected` becomes the current value. True when installed.
  bool CompareExchange(std::shared_ptr<T>& expected, std::shared_ptr<T> desired) {
    std::shared_ptr<T> released;  // destroyed after the lock is released
    std::lock_guard<std::mutex> lock(mutex_);
    if (value_ == expected) {
      released = std::exchange(value_, std::move(desired));
      return true;
    }
    released = std::exchange(expected, value_);
    return false;
  }
  void Store(std::shared_ptr<T> desired) {
    std::lock_guard<std::mutex> lock(mutex_);
    value_.swap(desired);  // the old value is destroyed with `desired`, unlocked
  }

 private:
  mutable std::mutex mutex_;
  std::shared_ptr<T> value_;
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : handlers_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Subscribes `owner->method`. `owner` must stay alive while subscribed.
  /// `method` may belong to a base class of `owner`'s class; the subscription
  /// is identified by the object as that class plus the method, so Add and
  /// Remove through a derived or a base pointer name the same subscription.
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Add(O* owner, R (T::*method)(P...)) {
    T* target = owner;
    Insert({HandlerKey::ForMember(static_cast<const T*>(target), method),
            [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }});
  }
  /// Subscribes a const member function.
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Add(const O* owner, R (T::*method)(P...) const) {
    const T* target = owner;
    Insert({HandlerKey::ForMember(target, method),
            [target, method](Args... args) { (target->*method)(std::forward<Args>(args)...); }});
  }
  /// Removes the last subscription of `owner->method`; does nothing when
  /// there is none.
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Remove(O* owner, R (T::*method)(P...)) {
    const T* target = owner;
    Erase(HandlerKey::ForMember(target, method));
  }
  template <class O, class T, class R, class... P>
    requires std::is_base_of_v<T, O>
  void Remove(const O* owner, R (T::*method)(P...) const) {
    const T* target = owner;
    Erase(HandlerKey::ForMember(target, method));
  }

  /// Subscribes a free callable under an explicit key (adding the same key
  /// twice subscribes twice; Remove takes out the last).
  void Add(HandlerKey key, Handler handler) { Insert({std::move(key), std::move(handler)}); }
  void Add(std::string key, Handler handler) { Add(HandlerKey::Named(std::move(key)), std::move(handler)); }
  void Remove(const HandlerKey& key) { Erase(key); }
  void Remove(const std::string& key) { Erase(HandlerKey::Named(key)); }

  /// Calls every subscriber of the list as it is now, in order. Handlers may
  /// subscribe, unsubscribe or raise again; changes apply from the next raise.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> list = handlers_.Load();
    for (const Entry& entry : *list) entry.handler(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  /// True when at least one handler is subscribed.
  bool HasSubscribers() const { return !handlers_.Load()->empty(); }
  /// Number of subscriptions (a handler added twice counts twice).
  std::size_t SubscriberCount() const { return handlers_.Load()->size(); }

  /// Drops every subscription (tests and shutdown only).
  void Clear() { handlers_.Store(std::make_shared<const List>()); }

 private:
  struct Entry {
    HandlerKey key;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> current = handlers_.Load();
    for (;;) {
      auto next = std::make_shared<List>(*current);
      if (!change(*next)) return;
      if (handlers_.CompareExchange(current, std::move(next))) return;
    }
  }
  void Insert(Entry entry) {
    Update([&entry](List& list) {
      list.push_back(entry);
      return true;
    });
  }
  void Erase(const HandlerKey& key) {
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

  ListSlot<const List> handlers_;
};

}  // namespace orvex
