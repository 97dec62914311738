// The ads client across threads (run under ThreadSanitizer): producers
// queueing to the executor while the main thread drains, handlers added and
// removed while a Java thread raises, and an advert destroyed while a Java
// thread is calling its listener.

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ads/android/velmora_native_class_names.h"
#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"
#include "ads/public/banner_ad.h"
#include "ads/public/rewarded_ad.h"
#include "bridge/runtime.h"
#include "bridge/jvalue.h"
#include "tests/ads/ads_fixture.h"

namespace velmora::ads::adstest {
namespace {

using Names = VelmoraNativeClassNames;

TEST(AdsExecutorThreadTest, FourProducersEveryActionOnceInPerThreadOrder) {
  testing::ResetExecutorForTests();
  constexpr int kThreads = 4;
  constexpr int kPerThread = 20000;
  std::vector<int> next(kThreads, 0);  // main thread only (actions run there)
  int outOfOrder = 0;
  int ran = 0;
  std::vector<std::thread> producers;
  for (int t = 0; t < kThreads; ++t) {
    producers.emplace_back([t, &next, &outOfOrder, &ran] {
      for (int i = 0; i < kPerThread; ++i) {
        VelmoraAdsEventExecutor::EnqueueEvent([t, i, &next, &outOfOrder, &ran] {
          if (next[t] != i) ++outOfOrder;
          next[t] = i + 1;
          ++ran;
        });
      }
    });
  }
  const int total = kThreads * kPerThread;
  // Bounded: the producers finish, so the queue empties.
  for (int spins = 0; ran < total && spins < 50'000'000; ++spins) VelmoraAdsEventExecutor::DrainQueue();
  for (auto& producer : producers) producer.join();
  VelmoraAdsEventExecutor::DrainQueue();
  EXPECT_EQ(ran, total);
  EXPECT_EQ(outOfOrder, 0);
  for (int t = 0; t < kThreads; ++t) EXPECT_EQ(next[t], kPerThread);
  testing::ResetExecutorForTests();
}

class AdEventsThreadTest : public AdsFixture {
 protected:
  AdEventsThreadTest() {
    bridge::Runtime::Instance().SetLogSink([this](bridge::LogLevel, const std::string&) { ++runtimeLines_; });
  }
  bridge::JObject ListenerOf(const char* className) {
    return Java().CallsTo(className, "<init>").back().args.at(1).AsObject();
  }
  std::atomic<int> runtimeLines_{0};
};

TEST_F(AdEventsThreadTest, HandlersAddedAndRemovedWhileAJavaThreadRaises) {
  BannerAd banner("b", AdSize::BANNER, AdPosition::Bottom);
  std::atomic<int> steady{0};
  std::atomic<int> churned{0};
  banner.OnAdLoaded.Add("steady", [&](EventSender, const EventArgs&) { steady.fetch_add(1, std::memory_order_relaxed); });
  bridge::JObject listener = ListenerOf(Names::BannerAdClassName);
  constexpr int kRaises = 5000;
  std::thread java([&] {
    for (int i = 0; i < kRaises; ++i) listener.CallVoid("onAdLoaded");
  });
  for (int i = 0; i < 2000; ++i) {
    const std::string key = "churn" + std::to_string(i % 7);
    banner.OnAdLoaded.Add(key, [&](EventSender, const EventArgs&) { churned.fetch_add(1, std::memory_order_relaxed); });
    if (i % 3 != 0) banner.OnAdLoaded.Remove(key);
  }
  java.join();
  // The handler that was there all along saw every raise exactly once.
  EXPECT_EQ(steady.load(), kRaises);
  EXPECT_EQ(runtimeLines_.load(), 0);
}

TEST_F(AdEventsThreadTest, AdvertDestroyedWhileJavaCallsItsListenerGetsNothingAfterwards) {
  for (int round = 0; round < 20; ++round) {
    auto rewarded = std::make_unique<RewardedAd>("r");
    std::atomic<int> calls{0};
    RewardedAd* raw = rewarded.get();
    rewarded->OnAdLoaded.Add("t", [&calls, raw](EventSender sender, const EventArgs&) {
      // Touches the advert: a handler running on a freed advert would be
      // caught here by the address sanitizer.
      EXPECT_EQ(sender, static_cast<const void*>(raw));
      EXPECT_GT(raw->OnAdLoaded.SubscriberCount(), 0u);
      calls.fetch_add(1, std::memory_order_relaxed);
    });
    rewarded->OnUserRewardEarned.Add("t", [&calls](EventSender, const std::optional<RewardedItem>&) {
      calls.fetch_add(1, std::memory_order_relaxed);
    });
    bridge::JObject listener = ListenerOf(Names::RewardedVideoAdClassName);
    bridge::JObject item = MakeRewardItem(25);
    std::atomic<bool> started{false};
    std::atomic<bool> stop{false};
    std::thread java([&] {
      for (int i = 0; i < 100000 && !stop.load(); ++i) {
        listener.CallVoid("onAdLoaded");
        listener.CallVoid("onUserRewardEarned", {bridge::JValue(item)});
        started.store(true);
      }
    });
    while (!started.load()) std::this_thread::yield();
    rewarded.reset();
    const int afterDestroy = calls.load();
    for (int i = 0; i < 50; ++i) std::this_thread::yield();
    EXPECT_EQ(calls.load(), afterDestroy) << "round " << round;
    stop.store(true);
    java.join();
    EXPECT_EQ(calls.load(), afterDestroy);
  }
}

}  // namespace
}  // namespace velmora::ads::adstest
