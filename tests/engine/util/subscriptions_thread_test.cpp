// Subscriptions used from several threads while the signal raises, and a
// signal destroyed on one thread while another clears its subscriptions.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "engine/subscriptions.h"

namespace {

struct Counter {
  std::atomic<int> calls{0};
  void OnValue(int) { calls.fetch_add(1); }
};

TEST(SubscriptionsThreads, ReplaceAndClearWhileRaising) {
  engine::Signal<int> signal;
  // A raise on another thread may still call a handler just removed (it
  // walks the list as it stood), so the handlers outlive the raiser.
  Counter counters[3];
  std::atomic<bool> stop{false};
  std::thread raiser([&] {
    while (!stop.load()) signal.Raise(1);
  });
  std::vector<std::thread> workers;
  for (int t = 0; t < 3; ++t) {
    workers.emplace_back([&signal, &counter = counters[t]] {
      for (int i = 0; i < 200; ++i) {
        engine::Subscriptions subs;
        subs.Replace(signal, &counter, &Counter::OnValue);
        subs.Replace(signal, &counter, &Counter::OnValue);
        EXPECT_EQ(subs.Count(), 1u);
      }
    });
  }
  for (auto& w : workers) w.join();
  stop.store(true);
  raiser.join();
  EXPECT_EQ(signal.SubscriberCount(), 0u);
}

TEST(SubscriptionsThreads, SignalDestroyedWhileSubscriptionsClear) {
  for (int round = 0; round < 200; ++round) {
    Counter counter;
    auto signal = std::make_unique<engine::Signal<int>>();
    auto subs = std::make_unique<engine::Subscriptions>();
    for (int i = 0; i < 4; ++i) subs->Add(*signal, &counter, &Counter::OnValue);
    signal->Raise(0);
    std::atomic<bool> go{false};
    std::thread clearer([&] {
      while (!go.load()) std::this_thread::yield();
      subs.reset();
    });
    go.store(true);
    signal.reset();
    clearer.join();
    EXPECT_EQ(counter.calls.load(), 4);
  }
}

}  // namespace
