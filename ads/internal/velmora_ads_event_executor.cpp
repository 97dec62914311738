#include "ads/internal/velmora_ads_event_executor.h"

#include <atomic>
#include <mutex>
#include <stdexcept>
#include <vector>

#include "ads/internal/velmora_ads_testing.h"
#include "engine/app.h"
#include "engine/game_object.h"
#include "engine/scene.h"

namespace velmora::ads {

namespace {

// The lock and the queue share a cache line (a producer touches both); the
// flag sits on its own (see the header).
struct alignas(64) SharedQueue {
  std::mutex lock;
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
  // A free function would be skipped by the drain; it is dropped here
  // instead, which nobody can tell apart, and keeps the drain's loop bare.
  if (IsFreeFunction(action)) return;
  SharedQueue& shared = Shared();
  std::lock_guard<std::mutex> lock(shared.lock);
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
  // the traffic has been seen (main thread only).
  static std::vector<std::function<void()>> spare;
  std::vector<std::function<void()>> batch;
  SharedQueue& shared = Shared();
  {
    std::lock_guard<std::mutex> lock(shared.lock);
    batch.swap(shared.adEventsQueue);
    shared.adEventsQueue.swap(spare);
    _adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
  // Outside the lock: actions may queue more (for the next frame). A
  // failure leaves the rest of the batch unrun; it is dropped with `batch`.
  for (std::function<void()>& action : batch) action();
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
    std::lock_guard<std::mutex> lock(shared.lock);
    dropped.swap(shared.adEventsQueue);
    VelmoraAdsEventExecutor::_adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
  _instance = nullptr;
}

}  // namespace testing

}  // namespace velmora::ads
