// Logging from several threads while subscribers come and go: every line
// reaches a subscriber that stayed subscribed throughout, exactly once.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "engine/log.h"
#include "engine/signal.h"
#include "engine/log_capture.h"

namespace {

TEST(LogThreads, ConcurrentLinesAndSubscriptions) {
  engine::Log::SetQuiet(true);
  engine::LogCapture steady;
  constexpr int kThreads = 4;
  constexpr int kLines = 500;
  std::atomic<bool> go{false};
  std::vector<std::thread> writers;
  for (int t = 0; t < kThreads; ++t) {
    writers.emplace_back([&go, t] {
      while (!go.load()) std::this_thread::yield();
      for (int i = 0; i < kLines; ++i) engine::Log::Info("thread " + std::to_string(t) + " line " + std::to_string(i));
    });
  }
  go.store(true);
  // Meanwhile subscribers are added and removed on this thread.
  std::atomic<int> transient{0};
  for (int i = 0; i < 200; ++i) {
    engine::Log::MessageReceived().Add("transient", [&](const std::string&, const std::string&, engine::LogLevel) { ++transient; });
    engine::Log::MessageReceived().Remove("transient");
  }
  for (auto& w : writers) w.join();
  EXPECT_EQ(steady.Count("thread "), static_cast<std::size_t>(kThreads * kLines));
  for (int t = 0; t < kThreads; ++t) {
    EXPECT_EQ(steady.Count("thread " + std::to_string(t) + " line "), static_cast<std::size_t>(kLines));
  }
}

}  // namespace
