#pragma once
// Subscriptions: Signal subscriptions that end with their holder. A
// component keeps one as a member and subscribes through it; when the
// component goes (or Clear is called) every subscription made through it is
// removed, so a raise can never reach a destroyed handler:
//
//   class Hud : public engine::Component {
//     void Awake() override { subs_.Replace(sdk.onCoins, this, &Hud::OnCoins); }
//     engine::Subscriptions subs_;  // declared last: removed first
//   };
//
//  - Safe when the Signal is destroyed first: each remembered subscription
//    holds the Signal's liveness token weakly and skips a Signal that is gone.
//  - Thread-safe like Signal: Add, Replace and Clear may run on any thread,
//    also while the Signal raises or is being destroyed elsewhere. As with
//    Signal::Remove, a raise already running on another thread may still
//    call a handler that was just removed; on one thread, none is called
//    after Clear returns.
//  - A copy starts empty (the subscriptions name the original as owner), so
//    a component copied for a template clone does not share them.

#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/signal.h"

namespace engine {

class Subscriptions {
 public:
  Subscriptions() = default;
  Subscriptions(const Subscriptions&) {}
  Subscriptions& operator=(const Subscriptions&) { return *this; }
  ~Subscriptions() { Clear(); }

  /// Removes `owner->method` from `signal` (the last such subscription, if
  /// any), then subscribes it again and remembers it: calling Replace
  /// repeatedly (each OnEnable, say) leaves one subscription.
  template <class... A, class O, class M>
  void Replace(Signal<A...>& signal, O* owner, M method) {
    signal.Remove(owner, method);
    Forget(signal.Life(), Signal<A...>::KeyOf(owner, method));
    Add(signal, owner, method);
  }
  /// Subscribes `owner->method` to `signal` and remembers it.
  template <class... A, class O, class M>
  void Add(Signal<A...>& signal, O* owner, M method) {
    signal.Add(owner, method);
    Remember(signal, Signal<A...>::KeyOf(owner, method));
  }
  /// Subscribes a free callable under `key` and remembers it.
  template <class... A>
  void Add(Signal<A...>& signal, std::string key, typename Signal<A...>::Handler handler) {
    SignalKey signalKey = SignalKey::Named(std::move(key));
    signal.Add(signalKey, std::move(handler));
    Remember(signal, std::move(signalKey));
  }
  /// Ends every subscription held (Signals already destroyed are skipped).
  void Clear() {
    std::vector<Record> records;
    {
      std::lock_guard lock(mutex_);
      records.swap(records_);
    }
    // Latest first, so duplicate subscriptions come off in reverse order.
    for (auto it = records.rbegin(); it != records.rend(); ++it) {
      const std::shared_ptr<SignalLife> life = it->life.lock();
      if (!life) continue;
      std::lock_guard lock(life->mutex);
      if (life->alive) it->erase(it->signal, it->key);
    }
  }
  /// Number of subscriptions held (tests).
  std::size_t Count() const {
    std::lock_guard lock(mutex_);
    return records_.size();
  }

 private:
  struct Record {
    std::weak_ptr<SignalLife> life;
    void* signal;
    SignalKey key;
    void (*erase)(void* signal, const SignalKey& key);
  };

  template <class... A>
  void Remember(Signal<A...>& signal, SignalKey key) {
    Record record{signal.Life(), &signal, std::move(key),
                  [](void* s, const SignalKey& k) { static_cast<Signal<A...>*>(s)->Remove(k); }};
    std::lock_guard lock(mutex_);
    records_.push_back(std::move(record));
  }
  // Drops the latest record of `key` on `signal` (its subscription was just
  // removed by the caller).
  void Forget(const std::shared_ptr<SignalLife>& life, const SignalKey& key) {
    std::lock_guard lock(mutex_);
    for (auto it = records_.rbegin(); it != records_.rend(); ++it) {
      const bool sameSignal = !it->life.owner_before(life) && !life.owner_before(it->life);
      if (sameSignal && it->key == key) {
        records_.erase(std::next(it).base());
        return;
      }
    }
  }

  mutable std::mutex mutex_;
  std::vector<Record> records_;
};

}  // namespace engine
