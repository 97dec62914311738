// The ads executor's two figures, each timed against its baseline inside one
// benchmark (bench::MeasurePair):
//  - an idle drain (nothing queued) against one uncontended std::mutex lock
//    and unlock: at most 0.1;
//  - 4 threads each queueing 250,000 actions while the main thread drains,
//    against a plain std::mutex + std::vector queue drained the same way
//    (take the lock, swap the vector out, run it): at most 1.0. Both sides
//    check that every action ran once and in per-thread order.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"
#include "bench/common/ratio.h"

namespace {

using velmora::ads::VelmoraAdsEventExecutor;

constexpr int kIdleRepeats = 100000;
// Both sides repeat their work in unrolled groups (the pragma makes the
// compiler unroll them; -O2 does not on its own), so the loop's own cost, the
// same on both sides, weighs as little as possible in the ratio, and where
// the loop happens to sit in memory does not move it.
constexpr int kUnroll = 8;

void BM_PairIdleDrainVsMutexLockUnlock(benchmark::State& state) {
  velmora::ads::testing::ResetExecutorForTests();
  std::mutex mutex;
  bench::MeasurePair(
      state,
      [] {
        for (int i = 0; i < kIdleRepeats; i += kUnroll) {
#pragma GCC unroll 8
          for (int j = 0; j < kUnroll; ++j) {
            VelmoraAdsEventExecutor::DrainQueue();
            benchmark::ClobberMemory();
          }
        }
      },
      [&mutex] {
        for (int i = 0; i < kIdleRepeats; i += kUnroll) {
#pragma GCC unroll 8
          for (int j = 0; j < kUnroll; ++j) {
            mutex.lock();
            mutex.unlock();
            benchmark::ClobberMemory();
          }
        }
      });
}
BENCHMARK(BM_PairIdleDrainVsMutexLockUnlock)->Unit(benchmark::kMicrosecond)->MinTime(0.5);
const bench::PairedRatio kIdle("ads executor idle drain / mutex lock+unlock", "BM_PairIdleDrainVsMutexLockUnlock", 0.1);

constexpr int kProducers = 4;
constexpr int kPerProducer = 250000;

/// Per-thread order check shared by both sides; only the draining thread
/// touches it.
struct OrderCheck {
  std::vector<int> next = std::vector<int>(kProducers, 0);
  int ran = 0;
  int outOfOrder = 0;
  void Run(int thread, int index) {
    if (next[thread] != index) ++outOfOrder;
    next[thread] = index + 1;
    ++ran;
  }
  void Verify(const char* side) const {
    if (ran != kProducers * kPerProducer || outOfOrder != 0) {
      std::fprintf(stderr, "%s: %d actions ran, %d out of order\n", side, ran, outOfOrder);
      std::abort();
    }
  }
};

/// The baseline: one mutex, one vector, the drain swaps it out.
class MutexVectorQueue {
 public:
  void Enqueue(std::function<void()> action) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back(std::move(action));
  }
  void Drain() {
    std::vector<std::function<void()>> batch;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      batch.swap(queue_);
    }
    for (auto& action : batch) action();
  }

 private:
  std::mutex mutex_;
  std::vector<std::function<void()>> queue_;
};

template <class Enqueue, class Drain>
void RunProducers(OrderCheck& check, Enqueue enqueue, Drain drain) {
  std::vector<std::thread> producers;
  producers.reserve(kProducers);
  for (int t = 0; t < kProducers; ++t) {
    producers.emplace_back([t, &check, &enqueue] {
      for (int i = 0; i < kPerProducer; ++i) enqueue([t, i, &check] { check.Run(t, i); });
    });
  }
  while (check.ran < kProducers * kPerProducer) drain();
  for (auto& producer : producers) producer.join();
}

void BM_PairExecutorVsMutexVectorQueue(benchmark::State& state) {
  velmora::ads::testing::ResetExecutorForTests();
  bench::MeasurePair(
      state,
      [] {
        OrderCheck check;
        RunProducers(
            check, [](std::function<void()> action) { VelmoraAdsEventExecutor::EnqueueEvent(std::move(action)); },
            [] { VelmoraAdsEventExecutor::DrainQueue(); });
        check.Verify("executor");
      },
      [] {
        OrderCheck check;
        MutexVectorQueue queue;
        RunProducers(
            check, [&queue](std::function<void()> action) { queue.Enqueue(std::move(action)); },
            [&queue] { queue.Drain(); });
        check.Verify("mutex+vector");
      });
}
BENCHMARK(BM_PairExecutorVsMutexVectorQueue)->Unit(benchmark::kMillisecond)->Iterations(15);
const bench::PairedRatio kThroughput("ads executor 4x250000 actions / mutex+vector queue",
                                     "BM_PairExecutorVsMutexVectorQueue", 1.0);

}  // namespace
