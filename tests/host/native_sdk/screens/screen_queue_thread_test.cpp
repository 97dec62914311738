// Work posted from host threads reaches the main thread once each, in order
// per thread.

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "host/native_sdk/screens/main_thread_queue.h"

namespace host::screens {
namespace {

TEST(MainThreadQueueThreads, TasksFromSeveralThreadsRunOnceInTheirOrder) {
  MainThreadQueue queue;
  constexpr int kThreads = 4, kTasks = 200;
  std::vector<std::vector<int>> seen(kThreads);  // written by the draining thread only
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; ++t) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kTasks; ++i) queue.Post([&seen, t, i] { seen[t].push_back(i); });
    });
  }
  int ran = 0;
  while (ran < kThreads * kTasks) ran += queue.Drain();
  for (auto& poster : posters) poster.join();
  ran += queue.Drain();
  EXPECT_EQ(ran, kThreads * kTasks);
  for (const auto& list : seen) {
    ASSERT_EQ(list.size(), std::size_t(kTasks));
    for (int i = 0; i < kTasks; ++i) EXPECT_EQ(list[i], i);
  }
}

}  // namespace
}  // namespace host::screens
