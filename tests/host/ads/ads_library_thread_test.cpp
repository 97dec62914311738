// The stand-in ads library driven through the bridge as the ads client
// drives it: listener calls arrive on the library's worker threads, never
// the main thread; full-screen adverts and banners appear as engine widgets;
// the reward comes when the countdown ends; destroy and shutdown stop what
// is still in flight.

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "bridge/java_builtins.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "bridge/jproxy.h"
#include "bridge/jvalue.h"
#include "bridge/runtime_testing.h"
#include "engine/game_object.h"
#include "engine/headless_app.h"
#include "engine/rect.h"
#include "engine/settings.h"
#include "engine/ui/rect_transform.h"
#include "host/ads/ad_overlay.h"
#include "host/ads/ads_java_names.h"
#include "host/ads/ads_library.h"

namespace host::ads {
namespace {

using bridge::JObject;
using bridge::JValue;

/// A listener proxy that records every call with its thread.
class Listener : public bridge::JProxy {
 public:
  struct Call {
    std::string method;
    std::vector<JValue> args;
    std::thread::id thread;
  };
  explicit Listener(const char* interfaceName) : JProxy(interfaceName) {}
  // Detach runs here, in the derived destructor, while `mutex_` and `calls_` still exist; by the
  // time the base destructor runs they are gone. A listener is a local of the test body and dies
  // before the fixture shuts the library down, so a worker may still be busy.
  ~Listener() override { Detach(); }

  // Called on the library's workers while the test thread reads, so it takes the lock that Calls
  // takes.
  JValue Invoke(const std::string& method, const std::vector<JValue>& args) override {
    std::lock_guard<std::mutex> lock(mutex_);
    calls_.push_back({method, args, std::this_thread::get_id()});
    return JValue();
  }
  // Returns a copy, so the caller can walk it without the lock while workers go on adding calls.
  std::vector<Call> Calls() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  // Gives a copy of the first call with that name; a later repeat is not seen, so counting repeats
  // needs Methods or Calls.
  std::optional<Call> Find(const std::string& method) const {
    for (const Call& call : Calls()) {
      if (call.method == method) return call;
    }
    return std::nullopt;
  }
  std::vector<std::string> Methods() const {
    std::vector<std::string> names;
    for (const Call& call : Calls()) names.push_back(call.method);
    return names;
  }

 private:
  mutable std::mutex mutex_;
  std::vector<Call> calls_;
};

class AdsLibraryTest : public ::testing::Test {
 protected:
  AdsLibraryTest() {
    // The runtime is reset before the first object is created in it; `activity_` is optional
    // because members are built before this body runs.
    bridge::testing::ResetRuntime();
    activity_ = JObject::Create("com.skyhop.test.Activity");
  }
  ~AdsLibraryTest() override {
    // The workers call listeners through the bridge, so they are stopped before its runtime is
    // reset.
    library_.Shutdown();
    bridge::testing::ResetRuntime();
  }

  /// Starts the library with `settings` (keys of the settings file).
  void Start(std::vector<std::pair<std::string, std::string>> settings = {}) {
    engine::Settings& current = app_.GetSettings();
    current.Set("velmoraAdsInitDelaySeconds", "0");
    current.Set("velmoraAdsLoadDelayMinSeconds", "0");
    current.Set("velmoraAdsLoadDelayMaxSeconds", "0.01");
    current.Set("velmoraAdsCountdownSeconds", "1");
    // Applied after the fixture's quick defaults, so a test's own value wins, and before Start.
    for (auto& [key, value] : settings) current.Set(key, value);
    library_.Start(app_);
  }

  /// Runs frames (with real pauses, the workers use real time) until `done`
  /// or five seconds passed.
  bool WaitFor(const std::function<bool()>& done) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Tested before the first frame, so a condition that already holds costs no frame. The
    // deadline is real time, since the workers do not follow the app's clock.
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      app_.RunFrame();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
  }
  bool WaitForCall(const Listener& listener, const std::string& method) {
    return WaitFor([&] { return listener.Find(method).has_value(); });
  }

  JObject NewAd(const char* className, const Listener& listener) {
    return bridge::JClass(className).New({JValue(activity_), JValue(listener.JavaObject())});
  }

  engine::HeadlessApp app_;
  // Declared after `app_`, so it is destroyed first; the library is started with that app.
  AdsLibrary library_;
  std::optional<JObject> activity_;
  const std::thread::id main_ = std::this_thread::get_id();
};

constexpr const char* kBannerListener = "com.velmora.sdk.ads.bridge.banner.BridgeBannerAdListener";
constexpr const char* kBaseListener = "com.velmora.sdk.ads.bridge.BridgeBaseAdListener";
constexpr const char* kRewardedListener = "com.velmora.sdk.ads.bridge.rewarded.BridgeRewardedAdListener";

TEST_F(AdsLibraryTest, InitializeCompletesOnAWorkerWithThreeAdapters) {
  Start();
  Listener listener("com.velmora.sdk.ads.initialization.OnVelmoraAdsInitializationCompleted");
  JObject settings = bridge::JClass(AdsJavaNames::Settings).New();
  settings.CallVoid("setDebugModeEnabled", {JValue(true)});
  bridge::JClass(AdsJavaNames::VelmoraAds)
      .CallStaticVoid("initialize", {JValue(*activity_), JValue(settings), JValue(listener.JavaObject())});
  ASSERT_TRUE(WaitForCall(listener, "onInitializationCompleted"));
  Listener::Call done = *listener.Find("onInitializationCompleted");
  EXPECT_NE(done.thread, main_);

  JObject map = done.args.at(0).AsObject().Call<JObject>("getAdNetworkStatusMap");
  EXPECT_EQ(map.Call<int32_t>("size"), 3);
  JValue ready = bridge::JClass(AdsJavaNames::AdapterState).GetStaticValue("READY");
  // Like Java's toArray, this takes an array with room for the three keys.
  std::vector<std::string> keys = map.Call<JObject>("keySet").Call<std::vector<std::string>>(
      "toArray", {JValue::StringArray(std::vector<std::string>(3))});
  int readyCount = 0;
  for (const std::string& key : keys) {
    JObject adapter = map.Call<JObject>("get", {JValue(key)});
    EXPECT_FALSE(adapter.Call<std::string>("getName").empty());
    if (adapter.Call<JObject>("getState").Call<bool>("equals", {ready})) ++readyCount;
  }
  // One of the three is expected not to be ready: initialization completes all the same.
  EXPECT_EQ(readyCount, 2);
}

TEST_F(AdsLibraryTest, LoadsSucceedOrFailByTheFillRate) {
  struct Case {
    const char* fillRate;
    const char* expected;
  };
  // Rates 1 and 0 leave nothing to chance: the load always succeeds or always fails.
  for (const Case& c : {Case{"1", "onAdLoaded"}, Case{"0", "onAdFailedToLoad"}}) {
    // Stops the library of the previous case before new settings are read. In the first case
    // nothing has been started yet, so Shutdown has to put up with that.
    library_.Shutdown();
    Start({{"velmoraAdsFillRate", c.fillRate}});
    Listener listener(kBaseListener);
    JObject ad = NewAd(AdsJavaNames::InterstitialAd, listener);
    ad.CallVoid("create", {JValue("22371036"), JValue("22371036")});
    ad.CallVoid("load");
    // Waits for any call, not the expected one, so a wrong outcome fails at the comparison below
    // and not as a five-second timeout.
    ASSERT_TRUE(WaitFor([&] { return !listener.Calls().empty(); })) << c.fillRate;
    Listener::Call call = listener.Calls().at(0);
    EXPECT_EQ(call.method, c.expected);
    EXPECT_NE(call.thread, main_);
    if (call.method == "onAdFailedToLoad") {
      JObject error = call.args.at(0).AsObject();
      EXPECT_EQ(error.Call<JObject>("getErrorCodes").Call<std::string>("getName"), AdsErrorCodes::NoFill);
      EXPECT_EQ(error.Call<std::string>("getErrorContext"), "22371036");
    }
  }
}

TEST_F(AdsLibraryTest, ShowBeforeLoadFailsToDisplayAndShowsNothing) {
  Start();
  Listener listener(kBaseListener);
  JObject ad = NewAd(AdsJavaNames::InterstitialAd, listener);
  ad.CallVoid("create", {JValue("i")});
  ad.CallVoid("show");
  ASSERT_TRUE(WaitForCall(listener, "onAdFailedToDisplay"));
  JObject error = listener.Find("onAdFailedToDisplay")->args.at(0).AsObject();
  EXPECT_EQ(error.Call<JObject>("getErrorCodes").Call<std::string>("getName"), AdsErrorCodes::AdNotReady);
  // Gives a panel that was wrongly asked for two frames to appear; without them its absence would
  // prove little.
  app_.RunFrames(2);
  EXPECT_EQ(app_.GetScene().Find(AdOverlay::FullScreenName), nullptr);
}

TEST_F(AdsLibraryTest, InterstitialShowsAPanelUntilItsCloseButtonIsClicked) {
  Start();
  Listener listener(kBaseListener);
  JObject ad = NewAd(AdsJavaNames::InterstitialAd, listener);
  ad.CallVoid("create", {JValue("i")});
  ad.CallVoid("load");
  ASSERT_TRUE(WaitForCall(listener, "onAdLoaded"));
  ad.CallVoid("show");
  ASSERT_TRUE(WaitForCall(listener, "onAdDisplayed"));
  engine::GameObject* panel = app_.GetScene().Find(AdOverlay::FullScreenName);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(app_.TextOf(AdOverlay::CountdownName).has_value());
  ASSERT_TRUE(app_.Click(AdOverlay::CloseButtonName));
  ASSERT_TRUE(WaitForCall(listener, "onAdClosed"));
  EXPECT_NE(listener.Find("onAdClosed")->thread, main_);
  // Comparing the whole list also rules out repeats and calls of other kinds, such as a failed
  // display.
  EXPECT_EQ(listener.Methods(), (std::vector<std::string>{"onAdLoaded", "onAdDisplayed", "onAdClosed"}));
  // A shown advert must load again before the next show.
  ad.CallVoid("show");
  // Find returns the first match, and the list above had no onAdFailedToDisplay, so this one must
  // come from the second show.
  ASSERT_TRUE(WaitForCall(listener, "onAdFailedToDisplay"));
}

TEST_F(AdsLibraryTest, RewardedVideoGrantsItsAmountWhenTheCountdownEnds) {
  // 40 and not the default 25, so the amount checked below must come from the settings.
  Start({{"velmoraAdsRewardAmount", "40"}});
  Listener listener(kRewardedListener);
  JObject ad = NewAd(AdsJavaNames::RewardedVideoAd, listener);
  ad.CallVoid("create", {JValue("22328044")});
  ad.CallVoid("load");
  ASSERT_TRUE(WaitForCall(listener, "onAdLoaded"));
  ad.CallVoid("show");
  ASSERT_TRUE(WaitForCall(listener, "onAdDisplayed"));
  EXPECT_FALSE(listener.Find("onUserRewardEarned").has_value());
  app_.Advance(1.1);  // the one-second countdown of this test's settings
  // Advancing moves the app's clock only; the reward still comes from a worker in real time, so it
  // has to be waited for.
  ASSERT_TRUE(WaitForCall(listener, "onUserRewardEarned"));
  Listener::Call reward = *listener.Find("onUserRewardEarned");
  EXPECT_NE(reward.thread, main_);
  EXPECT_EQ(reward.args.at(0).AsObject().Call<int32_t>("getAmount"), 40);
  ASSERT_TRUE(app_.Click(AdOverlay::CloseButtonName));
  ASSERT_TRUE(WaitForCall(listener, "onAdClosed"));
}

TEST_F(AdsLibraryTest, BannerAppearsWithItsSizeAtItsEdgeAndHides) {
  Start();
  Listener listener(kBannerListener);
  JObject banner = NewAd(AdsJavaNames::BannerAd, listener);
  JObject size = bridge::JClass(AdsJavaNames::BannerAdSize).New({JValue(320), JValue(50)});
  // With 1 as the last argument the banner sits at the bottom, as the check on its rectangle
  // shows.
  banner.CallVoid("create", {JValue("22358747"), JValue(size), JValue(1)});
  banner.CallVoid("loadAd");
  ASSERT_TRUE(WaitForCall(listener, "onAdLoaded"));
  banner.CallVoid("show");
  ASSERT_TRUE(WaitForCall(listener, "onAdDisplayed"));
  engine::GameObject* view = app_.GetScene().Find(AdOverlay::BannerName);
  ASSERT_NE(view, nullptr);
  engine::Rect rect = engine::RectTransform::Of(*view).ScreenRect();
  EXPECT_FLOAT_EQ(rect.width, 320);
  EXPECT_FLOAT_EQ(rect.height, 50);
  // `y` grows downwards: a height of 50 puts the top at 670 on a screen 720 high.
  EXPECT_FLOAT_EQ(rect.y + rect.height, 720);  // at the bottom edge
  banner.CallVoid("hide");
  ASSERT_TRUE(WaitForCall(listener, "onAdHide"));
  EXPECT_EQ(app_.GetScene().Find(AdOverlay::BannerName), nullptr);
}

TEST_F(AdsLibraryTest, DestroyCancelsTheListenerCallsStillWaiting) {
  // Equal limits give a fixed delay of 0.2 seconds, time enough for destroy to run before the load
  // reports.
  Start({{"velmoraAdsLoadDelayMinSeconds", "0.2"}, {"velmoraAdsLoadDelayMaxSeconds", "0.2"}});
  Listener listener(kBaseListener);
  JObject ad = NewAd(AdsJavaNames::InterstitialAd, listener);
  ad.CallVoid("create", {JValue("i")});
  ad.CallVoid("load");
  ad.CallVoid("destroy");
  // Until the queue is empty the listener might be silent only because the delay has not passed.
  ASSERT_TRUE(WaitFor([&] { return library_.Workers().Pending() == 0; }));
  EXPECT_TRUE(listener.Calls().empty());
}

TEST_F(AdsLibraryTest, ShutdownWithAdvertsInFlightJoinsAtOnce) {
  // Any of these loads would take 30 seconds, so a Shutdown that waited for one would miss the
  // five-second limit below.
  Start({{"velmoraAdsLoadDelayMinSeconds", "30"}, {"velmoraAdsLoadDelayMaxSeconds", "30"}});
  Listener listener(kBaseListener);
  std::vector<JObject> ads;
  for (int i = 0; i < 5; ++i) {
    // Kept in `ads` so that the adverts still exist when Shutdown runs.
    ads.push_back(NewAd(AdsJavaNames::RewardedVideoAd, listener));
    ads.back().CallVoid("create", {JValue("r")});
    ads.back().CallVoid("load");
  }
  const auto start = std::chrono::steady_clock::now();
  library_.Shutdown();
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
  EXPECT_TRUE(listener.Calls().empty());
}

}  // namespace
}  // namespace host::ads
