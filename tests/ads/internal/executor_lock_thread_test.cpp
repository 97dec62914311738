// The executor's queue lock when its waiters give up backing off: producers
// held up far longer than the back-off sleep in the kernel, and every unlock
// must wake the next one; none may get in while the lock is held.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"

namespace velmora::ads {
namespace {

TEST(ExecutorLockThreadTest, ProducersHeldUpPastTheBackOffSleepThenAllGetInOnceAndInOrder) {
  testing::ResetExecutorForTests();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 500;
  std::atomic<bool> held{false};
  std::atomic<bool> released{false};
  std::thread holder([&] {
    testing::HoldQueueLockForTests([&] {
      held = true;
      // Well past the waiters' back-off (a fraction of a millisecond).
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
      released = true;
    });
  });
  while (!held) std::this_thread::yield();

  std::atomic<int> inWhileHeld{0};
  std::vector<int> next(kThreads, 0);  // main thread only (actions run there)
  int outOfOrder = 0;
  int ran = 0;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        VelmoraAdsEventExecutor::EnqueueEvent([&, t, i] {
          if (next[t] != i) ++outOfOrder;
          next[t] = i + 1;
          ++ran;
        });
        if (!released) ++inWhileHeld;
      }
    });
  }
  holder.join();
  for (auto& producer : producers) producer.join();
  VelmoraAdsEventExecutor::DrainQueue();

  EXPECT_EQ(inWhileHeld, 0);
  EXPECT_EQ(ran, kThreads * kPerThread);
  EXPECT_EQ(outOfOrder, 0);
  testing::ResetExecutorForTests();
}

}  // namespace
}  // namespace velmora::ads
