#pragma once
// Event<Args...>: the multicast notification every callback class exposes.
//
// Contract:
//  - Subscribers are called in subscription order.
//  - Add/Remove replace the whole subscriber list (copy on write) and install
//    the new list with a compare-and-swap loop, so subscribing on one thread
//    while another thread raises is safe without a lock around user code.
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
#include <atomic>
#include <cstring>
#include <functional>
#include <memory>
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

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  Event() : handlers_(std::make_shared<const List>()) {}
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  /// Subscribes `owner->method`. `owner` must stay alive while subscribed.
  template <class T, class R, class... P>
  void Add(T* owner, R (T::*method)(P...)) {
    Insert({HandlerKey::ForMember(owner, method),
            [owner, method](Args... args) { (owner->*method)(std::forward<Args>(args)...); }});
  }
  template <class T, class R, class... P>
  void Remove(T* owner, R (T::*method)(P...)) {
    Erase(HandlerKey::ForMember(owner, method));
  }

  /// Subscribes a free callable under an explicit key.
  void Add(HandlerKey key, Handler handler) { Insert({std::move(key), std::move(handler)}); }
  void Add(std::string key, Handler handler) { Add(HandlerKey::Named(std::move(key)), std::move(handler)); }
  void Remove(const HandlerKey& key) { Erase(key); }
  void Remove(const std::string& key) { Erase(HandlerKey::Named(key)); }

  /// Calls every subscriber of the list as it is now, in order.
  void Raise(Args... args) const {
    std::shared_ptr<const List> list = handlers_.load(std::memory_order_acquire);
    for (const Entry& entry : *list) entry.handler(args...);
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

  bool HasSubscribers() const { return !handlers_.load(std::memory_order_acquire)->empty(); }
  std::size_t SubscriberCount() const { return handlers_.load(std::memory_order_acquire)->size(); }

  /// Drops every subscription (tests and shutdown only).
  void Clear() { handlers_.store(std::make_shared<const List>(), std::memory_order_release); }

 private:
  struct Entry {
    HandlerKey key;
    Handler handler;
  };
  using List = std::vector<Entry>;

  template <class Change>
  void Update(Change&& change) {
    std::shared_ptr<const List> current = handlers_.load(std::memory_order_acquire);
    for (;;) {
      auto next = std::make_shared<List>(*current);
      if (!change(*next)) return;
      std::shared_ptr<const List> replacement = std::move(next);
      if (handlers_.compare_exchange_weak(current, replacement, std::memory_order_acq_rel,
                                          std::memory_order_acquire)) {
        return;
      }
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

  std::atomic<std::shared_ptr<const List>> handlers_;
};

}  // namespace orvex
