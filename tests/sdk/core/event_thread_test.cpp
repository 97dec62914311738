// Subscribing and unsubscribing on some threads while another raises: every
// raise sees a whole subscriber list, never a half-changed one, and no
// subscription is lost or duplicated by a lost compare-and-swap.

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "sdk/core/event.h"

namespace {

using orvex::Event;

struct Counter {
  std::atomic<int> calls{0};
  void OnRaise(int) { calls.fetch_add(1, std::memory_order_relaxed); }
};

TEST(EventThreadTest, ConcurrentSubscribeUnsubscribeAndRaise) {
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  Event<int> event;
  Counter steady;
  event.Add(&steady, &Counter::OnRaise);  // subscribed for the whole test

  std::vector<Counter> churners(kThreads);
  std::atomic<bool> stop{false};
  std::atomic<int> raises{0};

  std::thread raiser([&] {
    while (!stop.load()) {
      event.Raise(1);
      raises.fetch_add(1);
    }
  });
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string key = "named-" + std::to_string(t);
      for (int i = 0; i < kRounds; ++i) {
        event.Remove(&churners[t], &Counter::OnRaise);
        event.Add(&churners[t], &Counter::OnRaise);
        event.Add(key, [](int) {});
        event.Remove(key);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // Let the raiser see the final list at least once.
  const int seen = raises.load();
  while (raises.load() < seen + 2) std::this_thread::yield();
  stop = true;
  raiser.join();

  // Every churner ends subscribed exactly once, and the steady subscriber
  // was called on every raise.
  EXPECT_EQ(event.SubscriberCount(), static_cast<std::size_t>(kThreads + 1));
  EXPECT_EQ(steady.calls.load(), raises.load());
  std::vector<int> before;
  for (auto& c : churners) before.push_back(c.calls.load());
  event.Raise(0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(churners[t].calls.load(), before[t] + 1) << t;
}

TEST(EventThreadTest, SubscribersAddedFromManyThreadsAreAllKept) {
  constexpr int kThreads = 6;
  constexpr int kPerThread = 150;
  Event<> event;
  std::atomic<int> calls{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < kPerThread; ++i) {
        event.Add("t" + std::to_string(t) + "-" + std::to_string(i), [&calls] { calls.fetch_add(1); });
        event.Raise();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(event.SubscriberCount(), static_cast<std::size_t>(kThreads * kPerThread));
  calls = 0;
  event.Raise();
  EXPECT_EQ(calls.load(), kThreads * kPerThread);
}

}  // namespace
