#include "ads/internal/velmora_ads_event_executor.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "ads/internal/velmora_ads_testing.h"
#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/scene.h"

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif
#if defined(__linux__)
#include <linux/futex.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace velmora::ads {

namespace {

/// Tells the core that this thread is waiting in a loop (eases the memory
/// traffic and leaves the pipeline to a sibling thread).
inline void CpuRelax() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#elif defined(__aarch64__) || defined(__arm__)
  asm volatile("yield");
#endif
}

/// Sleeps while `word` holds `value` (spurious wake-ups allowed).
void SleepWhile(std::atomic<std::uint32_t>& word, std::uint32_t value) {
#if defined(__linux__)
  static_assert(sizeof(std::atomic<std::uint32_t>) == sizeof(std::uint32_t));
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAIT_PRIVATE, value, nullptr, nullptr, 0);
#else
  word.wait(value, std::memory_order_relaxed);
#endif
}

/// Wakes one thread sleeping in SleepWhile on `word`.
void WakeOne(std::atomic<std::uint32_t>& word) {
#if defined(__linux__)
  syscall(SYS_futex, reinterpret_cast<std::uint32_t*>(&word), FUTEX_WAKE_PRIVATE, 1, nullptr, nullptr, 0);
#else
  word.notify_one();
#endif
}

/// The queue's one lock: a mutex whose waiters back off before they sleep.
///
/// Producers hold it for one move into the vector. Under several producers
/// and a draining main thread, what costs is the lock's cache line changing
/// cores and, with std::mutex, system calls: its waiters sleep in the kernel
/// at the first contention, and nearly every unlock then pays a wake-up.
/// Here a waiter re-reads the lock word after delays that double from 1 us
/// to 16 us, touching the line only then, for at most 200 us; meanwhile the
/// holder takes and releases the lock again and again on a line its core
/// keeps, which is what lets the queue take actions faster than a plain
/// mutex. Only then does the waiter sleep in the kernel, so a holder that
/// lost its core (more threads than cores) does not keep the others spinning
/// for long. The delays are timed by the clock, not counted in pause
/// instructions, whose length differs tenfold between processors.
///
/// State: 0 free, 1 held, 2 held and a thread may sleep. A thread sets 2
/// before it sleeps, and again when it wakes and takes the lock, so an
/// unlock that finds 2 wakes one sleeper and one that finds 1 has nobody to
/// wake.
class QueueLock {
 public:
  void lock() {
    std::uint32_t expected = kFree;
    if (!state_.compare_exchange_strong(expected, kHeld, std::memory_order_acquire, std::memory_order_relaxed))
        [[unlikely]]
      LockContended();
  }
  void unlock() {
    if (state_.exchange(kFree, std::memory_order_release) == kHeldMaybeSleepers) [[unlikely]]
      WakeOne(state_);
  }

 private:
  static constexpr std::uint32_t kFree = 0;
  static constexpr std::uint32_t kHeld = 1;
  static constexpr std::uint32_t kHeldMaybeSleepers = 2;
  static constexpr std::chrono::nanoseconds kFirstDelay{1'000};
  static constexpr std::chrono::nanoseconds kLongestDelay{16'000};
  static constexpr std::chrono::nanoseconds kBackOffFor{200'000};

  /// Reads first: a compare-exchange on a held lock would take its line
  /// away from the holder for nothing.
  bool TryTake() {
    std::uint32_t seen = state_.load(std::memory_order_relaxed);
    return seen == kFree &&
           state_.compare_exchange_weak(seen, kHeld, std::memory_order_acquire, std::memory_order_relaxed);
  }

  [[gnu::noinline]] void LockContended() {
    using Clock = std::chrono::steady_clock;
    Clock::time_point now = Clock::now();
    const Clock::time_point giveUp = now + kBackOffFor;
    std::chrono::nanoseconds delay = kFirstDelay;
    while (true) {
      const Clock::time_point until = now + delay;
      do {
        CpuRelax();
        now = Clock::now();
      } while (now < until);
      if (TryTake()) return;
      if (now >= giveUp) break;
      delay = std::min(delay * 2, kLongestDelay);
    }
    if (state_.load(std::memory_order_relaxed) == kHeldMaybeSleepers) SleepWhile(state_, kHeldMaybeSleepers);
    while (state_.exchange(kHeldMaybeSleepers, std::memory_order_acquire) != kFree)
      SleepWhile(state_, kHeldMaybeSleepers);
  }

  std::atomic<std::uint32_t> state_{kFree};
};

// The lock and the queue share a cache line (a producer touches both); the
// flag sits on its own (see the header).
struct alignas(64) SharedQueue {
  QueueLock lock;
  std::vector<std::function<void()>> adEventsQueue;
};

// Process-wide, created on first use so that any thread may queue before
// anything else ran; never destroyed (nothing here joins or waits, and a
// Java thread may still queue while the process exits).
SharedQueue& Shared() {
  static SharedQueue* const shared = new SharedQueue();
  return *shared;
}

// Main thread only.
engine::Ref<VelmoraAdsEventExecutor> _instance;

/// A plain function pointer has no receiver object: it never runs.
bool IsFreeFunction(const std::function<void()>& action) { return action.target<void (*)()>() != nullptr; }

}  // namespace

void VelmoraAdsEventExecutor::Initialize() {
  if (IsActive()) return;
  engine::Scene& scene = engine::App::Current().GetScene();
  engine::GameObject& object = scene.CreateObject(ObjectName);
  _instance = &object.AddComponent<VelmoraAdsEventExecutor>();
}

void VelmoraAdsEventExecutor::EnqueueEvent(std::function<void()> action) {
  if (!action) throw std::invalid_argument("VelmoraAdsEventExecutor::EnqueueEvent needs an action");
  SharedQueue& shared = Shared();
  std::lock_guard<QueueLock> lock(shared.lock);
  shared.adEventsQueue.push_back(std::move(action));
  // The lock's release publishes the append; a reader that sees "not empty"
  // takes the lock before it touches the queue.
  _adEventsQueueEmpty.store(false, std::memory_order_release);
}

void VelmoraAdsEventExecutor::InvokeInUpdate(const engine::Signal<>& eventParam) {
  EnqueueEvent([&eventParam] { eventParam.Raise(); });
}

void VelmoraAdsEventExecutor::DrainBatch() {
  // The queue swaps with a spare buffer that kept its capacity from an
  // earlier batch, so producers stop growing the vector under the lock once
  // the traffic has been seen (main thread only). Both swaps move three
  // pointers: the lock is held for that and the flag alone.
  static std::vector<std::function<void()>> spare;
  std::vector<std::function<void()>> batch;
  SharedQueue& shared = Shared();
  {
    std::lock_guard<QueueLock> lock(shared.lock);
    batch.swap(shared.adEventsQueue);
    shared.adEventsQueue.swap(spare);
    _adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
  // Outside the lock: actions may queue more (for the next frame). A
  // failure leaves the rest of the batch unrun; it is dropped with `batch`.
  // Free functions are skipped here rather than refused when queued: the
  // check costs producers time between their turns at the lock, and the
  // main thread reads each action anyway.
  for (std::function<void()>& action : batch) {
    if (!IsFreeFunction(action)) action();
  }
  batch.clear();
  spare.swap(batch);
}

bool VelmoraAdsEventExecutor::IsActive() {
  VelmoraAdsEventExecutor* executor = _instance.Get();
  return executor != nullptr && executor->IsActiveAndEnabled();
}

void VelmoraAdsEventExecutor::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

void VelmoraAdsEventExecutor::Update() { DrainQueue(); }

void VelmoraAdsEventExecutor::OnDisable() {
  if (_instance.Get() == this) _instance = nullptr;
}

namespace testing {

void ResetExecutorForTests() {
  std::vector<std::function<void()>> dropped;
  SharedQueue& shared = Shared();
  {
    std::lock_guard<QueueLock> lock(shared.lock);
    dropped.swap(shared.adEventsQueue);
    VelmoraAdsEventExecutor::_adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
  _instance = nullptr;
}

void HoldQueueLockForTests(const std::function<void()>& whileHeld) {
  std::lock_guard<QueueLock> lock(Shared().lock);
  whileHeld();
}

}  // namespace testing

}  // namespace velmora::ads
