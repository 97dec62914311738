// The ads client over the host's ads library, headless: start-up, then each
// format loads and shows, and the rewarded video grants its amount. Every
// event arrives on a library worker thread and reaches the main thread
// through the executor; quitting with adverts in flight joins the workers.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ads/android/velmora_native_class_names.h"
#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/internal/velmora_ads_testing.h"
#include "ads/public/banner_ad.h"
#include "ads/public/interstitial_ad.h"
#include "ads/public/rewarded_ad.h"
#include "ads/public/velmora_ads.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "bridge/runtime.h"
#include "bridge/runtime_testing.h"
#include "engine/headless_app.h"
#include "engine/settings.h"
#include "host/ads/ad_overlay.h"
#include "host/ads/ads_library.h"

namespace velmora::ads {
namespace {

// Runs the client against the host's library instead of scripted Java objects. Note writes each
// event twice: to raisedOn_ on the raising thread and to onMain_ from the executor's action.
// WaitOnMain runs frames until the second entry turns up, which makes each stage of a test wait
// for the one before.
class HostFlowTest : public ::testing::Test {
 protected:
  HostFlowTest() {
    bridge::testing::ResetRuntime();
    testing::ResetAdsForTests();
    // No recording runtime installs an activity in this fixture, so the current-activity field is
    // filled by hand before the library starts.
    bridge::Runtime::Instance()
        .RegisterClass(VelmoraNativeClassNames::PlayerActivityClassName)
        .StaticField(VelmoraNativeClassNames::CurrentActivityField, bridge::JValue(bridge::JObject::Create("test.Activity")));
    engine::Settings& settings = app_.GetSettings();
    // These values are set before Start. The short delays keep the test quick, and the countdown
    // of 1 second is what the reward stage has to pass.
    settings.Set("velmoraAdsInitDelaySeconds", "0");
    settings.Set("velmoraAdsLoadDelayMinSeconds", "0");
    settings.Set("velmoraAdsLoadDelayMaxSeconds", "0.01");
    settings.Set("velmoraAdsCountdownSeconds", "1");
    library_.Start(app_);
  }
  ~HostFlowTest() override {
    // The workers are joined before anything is reset, since a worker still running could raise an
    // event into state that is being cleared. The members are still alive at this point, so a late
    // Note can use mutex_ and raisedOn_.
    library_.Shutdown();
    testing::ResetAdsForTests();
    bridge::testing::ResetRuntime();
  }

  /// Records an event: the raising thread now, the main thread later through
  /// the executor.
  std::function<void()> Note(std::string name) {
    // Holds a copy of the name but a plain pointer to the fixture, so the returned function must
    // not be called after the fixture is gone.
    return [this, name] {
      {
        // Several workers may get here at once. The lock is released before EnqueueEvent, so this
        // mutex is not held while the executor takes its own queue lock.
        std::lock_guard<std::mutex> lock(mutex_);
        raisedOn_.push_back({name, std::this_thread::get_id()});
      }
      VelmoraAdsEventExecutor::EnqueueEvent([this, name] {
        EXPECT_EQ(std::this_thread::get_id(), main_);
        onMain_.push_back(name);
      });
    };
  }
  // Needs no lock because onMain_ is used on the main thread alone. Entries are not removed, so a
  // name counts as seen from then on and each stage needs a name of its own.
  bool SeenOnMain(const std::string& name) const {
    for (const std::string& seen : onMain_) {
      if (seen == name) return true;
    }
    return false;
  }
  // Each pass runs one frame, which drains the executor, then sleeps for 1 ms so that the workers
  // can get on. After 5 seconds it returns false, so a lost event fails the test instead of
  // hanging it.
  bool WaitOnMain(const std::string& name) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (!SeenOnMain(name)) {
      if (std::chrono::steady_clock::now() > until) return false;
      app_.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  // An empty list passes too, so this means something only after the waits have shown that events
  // arrived.
  void ExpectAllRaisedOffTheMainThread() {
    std::lock_guard<std::mutex> lock(mutex_);
    for (const auto& [name, thread] : raisedOn_) EXPECT_NE(thread, main_) << name;
  }

  engine::HeadlessApp app_;
  // Declared after app_, so it is destroyed before the app it was started on.
  host::ads::AdsLibrary library_;
  // Taken while the fixture is built, on the same thread that later runs the test body and its
  // frames.
  const std::thread::id main_ = std::this_thread::get_id();
  std::mutex mutex_;
  std::vector<std::pair<std::string, std::thread::id>> raisedOn_;
  std::vector<std::string> onMain_;
};

TEST_F(HostFlowTest, StartUpThenEveryFormatLoadsAndShowsAndTheRewardIsGranted) {
  std::optional<AdapterStatusMap> adapters;
  std::function<void()> initialized = Note("initialized");
  VelmoraAds::Initialize(
      [&](const InitializationStatus& status) {
        AdapterStatusMap map = status.getAdapterStatusMap();
        // Queued before the note, and the executor keeps queue order, so adapters is filled by the
        // time "initialized" is seen. The worker hands over a copy of the map and leaves the write
        // to the main thread.
        VelmoraAdsEventExecutor::EnqueueEvent([&adapters, map] { adapters = map; });
        initialized();
      },
      Settings(false, std::string(""), false, false, true));
  ASSERT_TRUE(WaitOnMain("initialized"));
  ASSERT_TRUE(adapters.has_value());
  EXPECT_EQ(adapters->size(), 3u);
  int ready = 0;
  // A null status adds 0, because the && stops before the dereference. With three adapters of
  // which two are ready, the sum is 2.
  for (const auto& [key, status] : *adapters) ready += status && status->InitializationState == AdapterState::Ready;
  EXPECT_EQ(ready, 2);

  BannerAd banner("22358747", AdSize::BANNER, AdPosition::Bottom);
  auto bannerLoaded = Note("banner loaded");
  auto bannerShown = Note("banner displayed");
  banner.OnAdLoaded.Add("t", [&](EventSender, const EventArgs&) { bannerLoaded(); });
  banner.OnAdDisplayed.Add("t", [&](EventSender, const EventArgs&) { bannerShown(); });
  banner.LoadAd();
  ASSERT_TRUE(WaitOnMain("banner loaded"));
  banner.Show();
  ASSERT_TRUE(WaitOnMain("banner displayed"));
  EXPECT_NE(app_.GetScene().Find(host::ads::AdOverlay::BannerName), nullptr);

  InterstitialAd interstitial("22371036", "22371036");
  auto loaded = Note("interstitial loaded");
  auto shown = Note("interstitial displayed");
  auto closed = Note("interstitial closed");
  interstitial.OnAdLoaded.Add("t", [&](EventSender, const EventArgs&) { loaded(); });
  interstitial.OnAdDisplayed.Add("t", [&](EventSender, const EventArgs&) { shown(); });
  interstitial.OnAdClosed.Add("t", [&](EventSender, const EventArgs&) { closed(); });
  interstitial.Load();
  ASSERT_TRUE(WaitOnMain("interstitial loaded"));
  interstitial.Show();
  ASSERT_TRUE(WaitOnMain("interstitial displayed"));
  // The click waits until the display event has been seen, when the overlay with its close button
  // is up.
  ASSERT_TRUE(app_.Click(host::ads::AdOverlay::CloseButtonName));
  ASSERT_TRUE(WaitOnMain("interstitial closed"));

  RewardedAd rewarded("22328044");
  auto rewardedLoaded = Note("rewarded loaded");
  auto rewardedShown = Note("rewarded displayed");
  auto rewardNote = Note("reward");
  std::optional<int32_t> amount;
  rewarded.OnAdLoaded.Add("t", [&](EventSender, const EventArgs&) { rewardedLoaded(); });
  rewarded.OnAdDisplayed.Add("t", [&](EventSender, const EventArgs&) { rewardedShown(); });
  rewarded.OnUserRewardEarned.Add("t", [&](EventSender, const std::optional<RewardedItem>& item) {
    // A reward without an item becomes -1, so it fails the comparison with 25 below.
    const int32_t value = item ? item->Amount() : -1;
    // As with the adapter map, the value is queued ahead of its note, so amount is set once
    // "reward" is seen.
    VelmoraAdsEventExecutor::EnqueueEvent([&amount, value] { amount = value; });
    rewardNote();
  });
  rewarded.Load();
  ASSERT_TRUE(WaitOnMain("rewarded loaded"));
  rewarded.Show();
  ASSERT_TRUE(WaitOnMain("rewarded displayed"));
  // 1.1 passes the countdown of 1 second with a little to spare.
  app_.Advance(1.1);  // the countdown of this test's settings
  ASSERT_TRUE(WaitOnMain("reward"));
  EXPECT_EQ(amount, 25);

  ExpectAllRaisedOffTheMainThread();
}

TEST_F(HostFlowTest, QuittingWithAdvertsInFlightJoinsTheWorkers) {
  // The fixture has already started the library with near-zero delays, so it is stopped and
  // started again under the longer ones.
  library_.Shutdown();
  engine::Settings& settings = app_.GetSettings();
  // Equal minimum and maximum fix the load time at 50 ms. The sleep of 20 ms below then normally
  // ends while the loads are still pending.
  settings.Set("velmoraAdsLoadDelayMinSeconds", "0.05");
  settings.Set("velmoraAdsLoadDelayMaxSeconds", "0.05");
  library_.Start(app_);
  std::vector<std::unique_ptr<RewardedAd>> ads;
  int loadedCount = 0;
  // The handlers count on worker threads, so every access to loadedCount takes this lock.
  std::mutex loadedMutex;
  for (int i = 0; i < 8; ++i) {
    ads.push_back(std::make_unique<RewardedAd>("r"));
    ads.back()->OnAdLoaded.Add("t", [&](EventSender, const EventArgs&) {
      std::lock_guard<std::mutex> lock(loadedMutex);
      ++loadedCount;
    });
    ads.back()->Load();
  }
  // Half the adverts go away while their loads are in flight, then the app quits.
  for (int i = 0; i < 4; ++i) ads[i].reset();
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  // Comes before ads.clear(), so the four remaining adverts are still alive while the workers that
  // may call them are joined.
  library_.Shutdown();
  ads.clear();
  std::lock_guard<std::mutex> lock(loadedMutex);
  // The adverts that were reset must not count, which leaves at most 4. How many of the others
  // finish before the shutdown depends on timing, so any count from 0 to 4 passes.
  EXPECT_LE(loadedCount, 4);
}

}  // namespace
}  // namespace velmora::ads
