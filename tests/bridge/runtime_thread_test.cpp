// Concurrent use of the bridge: registrations and calls from several
// threads, and proxies called from "Java" worker threads while the game
// thread releases them. Run under ThreadSanitizer.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "bridge/java_builtins.h"
#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "bridge/jproxy.h"
#include "bridge/recording_runtime.h"
#include "tests/bridge/runtime_fixture.h"

namespace bridge {
namespace {

constexpr int kThreads = 6;
// Rounds per thread, so 6 * 300 = 1800 in all, the total that several checks below expect.
constexpr int kRounds = 300;

class RuntimeThreadTest : public test::RuntimeFixture {};

TEST_F(RuntimeThreadTest, ConcurrentRegistrationAndCalls) {
  std::atomic<int32_t> next{0};
  // fetch_add returns the value before the addition, so the first call gives 1 and each call a
  // different number.
  runtime().RegisterClass("com.x.Counter").StaticMethod("next", Returns::Int, [&next](const JArgs&) {
    return JValue(next.fetch_add(1) + 1);
  });
  std::atomic<int> unknown{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      const std::string own = "com.x.Own" + std::to_string(t);
      for (int i = 0; i < kRounds; ++i) {
        // Each thread keeps re-registering its own class and a shared one...
        runtime().RegisterClass(own).Method("value", Returns::Int, [i](const JObject&, const JArgs&) {
          return JValue(int32_t{i});
        });
        // All threads write this field, so the read below may see any thread's number. Its value
        // is not checked, only that it can be read as an int.
        runtime().RegisterClass("com.x.Shared").StaticField("LAST", JValue(int32_t{t}));
        // ...while calling everything.
        EXPECT_GT(JClass("com.x.Counter").CallStatic<int32_t>("next"), 0);
        // Only this thread registers this class, so the call must find the method from the current
        // round.
        EXPECT_EQ(JObject::Create(own).Call<int32_t>("value"), i);
        JClass("com.x.Shared").GetStatic<int32_t>("LAST");
        JObject map = JClass("java.util.HashMap").New();
        map.CallVoid("put", {JValue("k"), JValue(i)});
        EXPECT_EQ(map.Call<JValue>("get", {JValue("k")}), JValue(i));
        try {
          // Cycles through three unregistered names. Each round must raise exactly once, which
          // gives the 1800 checked at the end.
          JClass("com.x.Missing" + std::to_string(i % 3)).CallStaticVoid("m");
        } catch (const JavaException&) {
          ++unknown;
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  // 1800 calls came from the threads, so this one must return 1801; a lost update would make it
  // smaller.
  EXPECT_EQ(JClass("com.x.Counter").CallStatic<int32_t>("next"), kThreads * kRounds + 1);
  EXPECT_EQ(unknown.load(), kThreads * kRounds);
}

TEST_F(RuntimeThreadTest, ProxiesCalledFromJavaThreads) {
  class Listener : public JProxy {
   public:
    Listener() : JProxy("com.x.Listener") {
      Implement("onEvent", [this](const JArgs& args) { total += args.at(0).AsInt(); });
      // The error must not reach the calling thread, where an uncaught exception would end the
      // process. It is logged instead, one line per call.
      Implement("onThrow", [](const JArgs&) { throw std::runtime_error("boom"); });
    }
    // Detaching here and not in the base matters: total is destroyed before the base destructor
    // runs, and a handler could still be using it.
    ~Listener() override { Detach(); }
    std::atomic<int64_t> total{0};
  };
  Listener listener;
  // A shared map of listeners, as the host's ad library keeps them.
  JObject listeners = JavaBuiltins::NewMap({{"main", JValue(listener)}});
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        JObject target = listeners.Call<JObject>("get", {JValue("main")});
        target.CallVoid("onEvent", {JValue(int32_t{1})});
        target.CallVoid("onThrow");
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(listener.total.load(), kThreads * kRounds);
  EXPECT_EQ(Errors().size(), static_cast<std::size_t>(kThreads * kRounds));
}

TEST_F(RuntimeThreadTest, ReleasingAProxyWhileJavaThreadsCallIt) {
  // A listener whose handler reads its own members; releasing it must wait
  // for running calls, and later calls must find nothing.
  class Listener : public JProxy {
   public:
    explicit Listener(std::atomic<int>& calls) : JProxy("com.x.Listener"), calls_(calls) {
      Implement("onEvent", [this](const JArgs&) {
        values_.push_back(1);  // touches members that die with the object
        ++calls_;
      });
    }
    // Waits for a running handler before values_ is destroyed.
    ~Listener() override { Detach(); }

   private:
    std::atomic<int>& calls_;
    std::vector<int> values_;
  };
  for (int round = 0; round < 20; ++round) {
    // Lives outside the listener because it is read after the release.
    std::atomic<int> calls{0};
    auto listener = std::make_unique<Listener>(calls);
    // The Java side of the proxy outlives the listener, so the threads can go on calling it after
    // the release.
    JObject face = listener->JavaObject();
    std::atomic<bool> stop{false};
    std::vector<std::thread> threads;
    std::mutex oneAtATime;  // the handler's vector is not itself thread-safe
    for (int t = 0; t < 3; ++t) {
      threads.emplace_back([&] {
        while (!stop) {
          std::lock_guard<std::mutex> lock(oneAtATime);
          face.CallVoid("onEvent");
        }
      });
    }
    while (calls.load() < 10) std::this_thread::yield();
    listener.reset();  // while calls keep coming
    // Once reset returns, no handler is running and none can start, so this count is final.
    const int atRelease = calls.load();
    // Gives the threads time to make calls on the released proxy; without it the check could pass
    // with hardly any.
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
    stop = true;
    for (auto& thread : threads) thread.join();
    EXPECT_EQ(calls.load(), atRelease) << "no call reached the released proxy";
  }
}

TEST_F(RuntimeThreadTest, RecordingFromSeveralThreads) {
  RecordingRuntime java;
  JObject activity = java.InstallActivity("com.skyhop.engine.SkyhopPlayerActivity");
  // Gives getValue its fixed answer. track has no script, yet its calls are recorded as well.
  java.Script("getValue", JValue("v"));
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < kRounds; ++i) {
        EXPECT_EQ(activity.Call<std::string>("getValue"), "v");
        activity.CallVoid("track", {JValue(i)});
        // Reads the record while other threads are adding to it; the result does not matter.
        java.Count();
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(java.CallsTo("getValue").size(), static_cast<std::size_t>(kThreads * kRounds));
  EXPECT_EQ(java.CallsTo("track").size(), static_cast<std::size_t>(kThreads * kRounds));
}

}  // namespace
}  // namespace bridge
