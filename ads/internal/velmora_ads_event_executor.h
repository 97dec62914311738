#pragma once
// VelmoraAdsEventExecutor: runs work handed over by the ads SDK's listener
// threads on the engine's main thread, once per frame, in queue order.
//
// Contract:
//  - EnqueueEvent and InvokeInUpdate may be called from any thread, at any
//    time, even before Initialize: actions then wait in the process-wide
//    queue until an executor drains it.
//  - Initialize, the drain (Update) and DrainQueue run on the main thread.
//  - One lock guards the queue; it is held only to append (a move into the
//    vector), or to take the whole queue (a swap). The action is built by
//    the caller, before the lock. No action ever runs under the lock, so
//    actions may enqueue more actions; those run in the next frame's drain.
//  - The lock is the executor's own (see the .cpp): a waiter backs off for a
//    while, re-reading the lock word after delays that double from 1 to
//    16 us, before it sleeps in the kernel. Under many producers that is
//    what lets the holder take and release it again on a cache line its
//    core keeps; a waiter may wait up to some 200 us before it sleeps.
//  - Actions run in the order their EnqueueEvent calls took the lock. An
//    action that is a plain function pointer (no receiver: a free function)
//    never runs, as the platform's delegates with no target are skipped: it
//    is queued like any other and skipped by the drain; lambdas and bound
//    members run.
//  - An action that throws ends that frame's drain: the failure propagates
//    to the engine's frame loop (which logs it), and the rest of that batch
//    is dropped, never run. Later actions are unaffected.
//  - An idle frame costs one atomic load of the "queue empty" flag: no lock,
//    no allocation. The flag is written only under the lock (release order
//    by producers, sequentially consistent by the drain) and read with
//    acquire order, which is all the drain needs: the lock orders the queue
//    itself, and a stale "empty" only delays the batch to the next frame.
//  - The queue keeps its capacity across drains: it swaps with a spare
//    vector the drain emptied, so once the traffic has been seen producers
//    do not grow it under the lock.
//  - Queued actions live until they ran (or were dropped); process exit does
//    not run them.
//
// The executor object ("VelmoraAdsMainThreadExecutor") survives scene loads.
// Disabling it clears the active executor; the next Initialize then makes a
// new object, which drains the same queue.

#include <atomic>
#include <functional>
#include <type_traits>
#include <utility>

#include "engine/component.h"
#include "engine/object.h"
#include "engine/signal.h"

namespace velmora::ads {

namespace testing {
void ResetExecutorForTests();
/// Runs `whileHeld` on the calling thread with the queue's lock taken, so a
/// test can make EnqueueEvent wait for as long as it likes.
void HoldQueueLockForTests(const std::function<void()>& whileHeld);
}  // namespace testing

class VelmoraAdsEventExecutor : public engine::Component {
 public:
  /// Name of the executor's scene object.
  static constexpr const char* ObjectName = "VelmoraAdsMainThreadExecutor";

  /// Creates the executor in the current app's scene unless one is active
  /// (main thread). Idempotent.
  static void Initialize();
  /// Queues `action` (any thread).
  /// @throws std::invalid_argument for an empty action (before any lock).
  static void EnqueueEvent(std::function<void()> action);
  /// Queues `receiver->method()`.
  template <class T>
  static void EnqueueEvent(T* receiver, void (T::*method)()) {
    EnqueueEvent([receiver, method] { (receiver->*method)(); });
  }
  /// Queues one action that raises `eventParam`: its listeners run on the
  /// main thread at the next drain. The event must outlive that drain.
  static void InvokeInUpdate(const engine::Signal<>& eventParam);

  /// Runs the queued batch now (main thread; what every frame does). Public
  /// for benchmarks and tests. Inline so that an idle frame costs the flag
  /// read alone.
  static void DrainQueue() {
    // Most frames are idle: the call to DrainBatch goes out of the way.
    if (_adEventsQueueEmpty.load(std::memory_order_acquire)) [[likely]]
      return;
    DrainBatch();
  }

  /// True while an executor object is active (not destroyed, not disabled).
  static bool IsActive();

  void Awake() override;
  void Update() override;
  void OnDisable() override;

 private:
  friend void testing::ResetExecutorForTests();
  static void DrainBatch();

  /// True while nothing is queued; written only under the queue's lock. On a
  /// cache line of its own, so the main thread's read does not slow down
  /// producers holding the lock.
  alignas(64) static constinit inline std::atomic<bool> _adEventsQueueEmpty{true};
};

}  // namespace velmora::ads
