#pragma once
// Signal<Args...>: the engine's thread-safe multicast notification (log lines,
// unhandled failures). The engine sits below the SDK layer, so it carries its
// own small implementation of the same contract the SDK's events follow:
//
//  - Subscribers are called in subscription order, on the thread that raises.
//  - Add/Remove copy the subscriber list and install the copy; a raise calls
//    the list as it stood when the raise began, without any lock held, so
//    handlers may subscribe, unsubscribe or raise again.
//  - The current list is a shared pointer guarded by a small mutex that is
//    held only to copy or replace the pointer. (GCC 12's
//    std::atomic<std::shared_ptr> unlocks its internal lock with relaxed
//    order in load(), which is a data race under ThreadSanitizer.)
//  - A handler is identified by owner + member-function pointer, or by a text
//    key for free callables. Remove takes out the last matching subscription;
//    removing one that is not there does nothing. Adding twice subscribes twice.
//  - An exception from a handler propagates out of Raise.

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

template <class... Args>
class Signal {
 public:
  using Handler = std::function<void(Args...)>;

  Signal() : handlers_(std::make_shared<const List>()) {}
  Signal(const Signal&) = delete;
  Signal& operator=(const Signal&) = delete;

  /// Subscribes `owner->method`; `owner` must outlive the subscription.
  template <class T, class R, class... P>
  void Add(T* owner, R (T::*method)(P...)) {
    Insert({SignalKey::ForMember(owner, method),
            [owner, method](Args... args) { (owner->*method)(args...); }});
  }
  /// Removes the last subscription of `owner->method`.
  template <class T, class R, class... P>
  void Remove(T* owner, R (T::*method)(P...)) {
    Erase(SignalKey::ForMember(owner, method));
  }
  /// Subscribes a free callable under `key`.
  void Add(std::string key, Handler handler) {
    Insert({SignalKey::Named(std::move(key)), std::move(handler)});
  }
  /// Removes the last subscription made under `key`.
  void Remove(const std::string& key) { Erase(SignalKey::Named(key)); }

  /// Calls every subscriber of the current list, in order.
  void Raise(Args... args) const {
    const std::shared_ptr<const List> list = Current();
    for (const Entry& entry : *list) entry.handler(args...);
  }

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
  // made under it too (it only copies handlers, never calls them).
  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> replaced;
    std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*handlers_);
    if (!change(*next)) return;
    replaced = std::move(handlers_);
    handlers_ = std::move(next);
    // `replaced` may be the last reference to the old list; it is freed after
    // the lock is released (declared before the guard).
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
};

}  // namespace engine
