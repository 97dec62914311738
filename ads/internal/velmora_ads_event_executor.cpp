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

/// One queued action; `bound` is false for a free function (skipped).
struct QueuedAction {
  std::function<void()> run;
  bool bound = true;
};

// Process-wide state, constant-initialised so that actions can be queued
// from any thread before anything else ran. Never destroyed before exit;
// nothing here joins or waits.
constinit std::mutex queueLock;
constinit std::vector<QueuedAction> adEventsQueue;
constinit std::atomic<bool> adEventsQueueEmpty{true};
// Main thread only: the buffer the queue swaps with, kept with its capacity
// so that a busy queue stops allocating once it has grown.
constinit std::vector<QueuedAction> spareBatch;
// Main thread only.
engine::Ref<VelmoraAdsEventExecutor> instance;

}  // namespace

void VelmoraAdsEventExecutor::Initialize() {
  if (IsActive()) return;
  engine::Scene& scene = engine::App::Current().GetScene();
  engine::GameObject& object = scene.CreateObject(ObjectName);
  instance = &object.AddComponent<VelmoraAdsEventExecutor>();
}

void VelmoraAdsEventExecutor::EnqueueEvent(std::function<void()> action) {
  if (!action) throw std::invalid_argument("VelmoraAdsEventExecutor::EnqueueEvent needs an action");
  QueuedAction queued{std::move(action), true};
  queued.bound = queued.run.target<void (*)()>() == nullptr;
  std::lock_guard<std::mutex> lock(queueLock);
  adEventsQueue.push_back(std::move(queued));
  // Written only under the lock, so this read is exact: only the first
  // action after a drain pays for the store.
  if (adEventsQueueEmpty.load(std::memory_order_relaxed)) adEventsQueueEmpty.store(false, std::memory_order_seq_cst);
}

void VelmoraAdsEventExecutor::InvokeInUpdate(const engine::Signal<>& eventParam) {
  EnqueueEvent([&eventParam] { eventParam.Raise(); });
}

void VelmoraAdsEventExecutor::DrainQueue() {
  if (adEventsQueueEmpty.load(std::memory_order_acquire)) return;
  std::vector<QueuedAction> batch;
  {
    std::lock_guard<std::mutex> lock(queueLock);
    batch.swap(adEventsQueue);
    adEventsQueue.swap(spareBatch);
    adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
  for (QueuedAction& action : batch) {
    if (action.bound) action.run();
  }
  // Reached only when no action threw: keep the buffer for a later swap.
  batch.clear();
  if (spareBatch.capacity() < batch.capacity()) spareBatch.swap(batch);
}

bool VelmoraAdsEventExecutor::IsActive() {
  VelmoraAdsEventExecutor* executor = instance.Get();
  return executor != nullptr && executor->IsActiveAndEnabled();
}

void VelmoraAdsEventExecutor::Awake() { engine::DontDestroyOnLoad(GetGameObject()); }

void VelmoraAdsEventExecutor::Update() { DrainQueue(); }

void VelmoraAdsEventExecutor::OnDisable() {
  if (instance.Get() == this) instance = nullptr;
}

namespace testing {

void ResetExecutorForTests() {
  std::vector<QueuedAction> dropped;
  {
    std::lock_guard<std::mutex> lock(queueLock);
    dropped.swap(adEventsQueue);
    adEventsQueueEmpty.store(true, std::memory_order_seq_cst);
  }
  spareBatch = {};
  instance = nullptr;
}

}  // namespace testing

}  // namespace velmora::ads
