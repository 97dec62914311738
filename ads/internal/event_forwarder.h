#pragma once
// EventForwarder: how a format object re-raises its client's events as its
// own, with itself as sender. Each forwarding handler is subscribed under a
// key naming the owner and the event, so the owner can take exactly its own
// handlers out again when it goes away.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ads/public/event_args.h"

namespace velmora::ads {

class EventForwarder {
 public:
  explicit EventForwarder(EventSender owner) : owner_(owner) {}
  EventForwarder(const EventForwarder&) = delete;
  EventForwarder& operator=(const EventForwarder&) = delete;
  ~EventForwarder() { Unsubscribe(); }

  /// Subscribes a handler to `from` that raises `to` with the owner as sender.
  /// Both events must outlive the forwarder, or `Unsubscribe` must run first.
  template <class Payload>
  void Forward(AdEvent<Payload>& from, AdEvent<Payload>& to, const char* name) {
    engine::SignalKey key = Key(name);
    EventSender owner = owner_;
    from.Add(key, [owner, &to](EventSender, const Payload& payload) { to.Raise(owner, payload); });
    removers_.push_back([&from, key] { from.Remove(key); });
  }

  /// Takes every forwarding handler out (a raise already running on another
  /// thread still calls it once: it uses the list it started with).
  void Unsubscribe() {
    for (auto& remove : removers_) remove();
    removers_.clear();
  }

 private:
  engine::SignalKey Key(const char* name) const {
    engine::SignalKey key = engine::SignalKey::Named(name);
    key.owner = owner_;
    return key;
  }

  EventSender owner_;
  std::vector<std::function<void()>> removers_;
};

}  // namespace velmora::ads
