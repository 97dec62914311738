// The three ad formats over their Android clients: the Java traffic of each
// command, which Java listener call reaches which public event, what the
// payloads carry, and what does not reach the public object (the banner's
// "opened", events raised before wiring, failures with nobody listening).

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ads/android/banner_ad_client.h"
#include "ads/android/velmora_ads_error_utils.h"
#include "ads/android/velmora_android_java_object_factory.h"
#include "ads/android/velmora_native_class_names.h"
#include "ads/public/banner_ad.h"
#include "ads/public/interstitial_ad.h"
#include "ads/public/rewarded_ad.h"
#include "bridge/jvalue.h"
#include "tests/ads/ads_fixture.h"

namespace velmora::ads::adstest {
namespace {

using bridge::JValue;
using Names = VelmoraNativeClassNames;

// Both helpers search the recorded constructor calls and take the last one, so with two ads of a
// class they give the newer. They have to be used before Java().Clear() removes those calls.
class AdFormatsTest : public AdsFixture {
 protected:
  /// The listener handed to the newest Java ad of `className`.
  bridge::JObject ListenerOf(const char* className) {
    auto built = Java().CallsTo(className, "<init>");
    EXPECT_FALSE(built.empty());
    // The Java constructor takes the activity as argument 0 and the listener as argument 1.
    return built.back().args.at(1).AsObject();
  }
  /// The Java ad object built last of `className`.
  bridge::JObject JavaAd(const char* className) { return *Java().CallsTo(className, "<init>").back().target; }
};

TEST_F(AdFormatsTest, SmartBannerAtTheBottomIsCreatedWithMinusOneByMinusTwoAndOne) {
  BannerAd banner("22358747", AdSize::Smart, AdPosition::Bottom);
  auto built = Java().CallsTo(Names::BannerAdClassName, "<init>");
  ASSERT_EQ(built.size(), 1u);
  // Fixes the argument order that ListenerOf depends on: activity first, listener second.
  EXPECT_EQ(built[0].args.at(0), JValue(Activity()));
  EXPECT_EQ(built[0].args.at(1).AsObject().ClassName(), Names::BannerAdListener);

  auto sizes = Java().CallsTo(Names::BannerAdSizeClassName, "<init>");
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].args, (std::vector<JValue>{JValue(-1), JValue(-2)}));
  auto create = Java().CallsTo(Names::BannerAdClassName, "create");
  ASSERT_EQ(create.size(), 1u);
  // The size goes over as a Java object, not as two numbers: the second argument must be the very
  // object built from (-1, -2) above. The 1 after it is the bottom position.
  EXPECT_EQ(create[0].args, (std::vector<JValue>{JValue(std::string("22358747")), JValue(*sizes[0].target), JValue(1)}));
}

// Each command has to make one Java call, without arguments, on the object its format built.
// Comparing the whole list of names also catches an extra call.
TEST_F(AdFormatsTest, CommandsGoToTheJavaAdByTheirJavaNames) {
  struct Case {
    const char* className;
    std::function<void()> run;
    std::vector<std::string> expected;
  };
  BannerAd banner("b", AdSize::BANNER, AdPosition::Top);
  InterstitialAd interstitial("v", "s");
  RewardedAd rewarded("r");
  std::vector<Case> cases = {
      {Names::BannerAdClassName, [&] { banner.LoadAd(); banner.Show(); banner.Hide(); banner.Destroy(); },
       {"loadAd", "show", "hide", "destroy"}},
      {Names::InterstitialAdClassName, [&] { interstitial.Load(); interstitial.Show(); interstitial.Destroy(); },
       {"load", "show", "destroy"}},
      {Names::RewardedVideoAdClassName, [&] { rewarded.Load(); rewarded.Show(); rewarded.Destroy(); },
       {"load", "show", "destroy"}},
  };
  // Collected before the loop, because the Clear() in its first pass would remove the constructor
  // calls of all three ads.
  std::vector<bridge::JObject> javaAds;
  for (const Case& c : cases) javaAds.push_back(JavaAd(c.className));
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    const bridge::JObject& ad = javaAds[i];
    Java().Clear();
    c.run();
    std::vector<std::string> names;
    for (const auto& call : Java().Calls()) {
      EXPECT_EQ(*call.target, ad);
      EXPECT_TRUE(call.args.empty());
      names.push_back(call.method);
    }
    EXPECT_EQ(names, c.expected) << c.className;
  }
  // Destroy only tells Java: later commands still reach the same Java object.
  const bridge::JObject& bannerAd = javaAds[0];
  Java().Clear();
  // The first case has already destroyed this banner, so this Show comes after a Destroy.
  banner.Show();
  ASSERT_EQ(Java().CallsTo("show").size(), 1u);
  EXPECT_EQ(*Java().CallsTo("show")[0].target, bannerAd);
}

// The number of arguments tells the two constructors apart: one id gives a create with one string,
// two ids give a create with two. The calls are in construction order, so creates[0] belongs to
// the first ad.
TEST_F(AdFormatsTest, InterstitialCreateTakesOneIdOrVastThenStatic) {
  InterstitialAd one("22371036");
  InterstitialAd two("vast", "static");
  auto creates = Java().CallsTo(Names::InterstitialAdClassName, "create");
  ASSERT_EQ(creates.size(), 2u);
  EXPECT_EQ(creates[0].args, std::vector<JValue>{JValue(std::string("22371036"))});
  EXPECT_EQ(creates[1].args, (std::vector<JValue>{JValue(std::string("vast")), JValue(std::string("static"))}));
  EXPECT_EQ(ListenerOf(Names::InterstitialAdClassName).ClassName(), Names::InterstitialAdListener);
  auto rewardedCreates = Java().CallsTo(Names::RewardedVideoAdClassName, "create");
  // No rewarded ad is built here, so a create under its class name would mean that the two formats
  // had been mixed up.
  EXPECT_TRUE(rewardedCreates.empty());
}

// Every listener method of every format, and the public event it reaches.
TEST_F(AdFormatsTest, EachListenerMethodRaisesItsPublicEventWithTheFormatAsSender) {
  // All three formats are alive with handlers on every plain event, so a call wired to the wrong
  // format or event would put a different name in seen.
  BannerAd banner("b", AdSize::BANNER, AdPosition::Top);
  InterstitialAd interstitial("v");
  RewardedAd rewarded("r");
  std::vector<std::string> seen;
  // The expected sender is the address of the public ad. A handler that was given the client's
  // address instead would fail here.
  auto record = [&seen](const void* expectedSender, std::string name) {
    return [&seen, expectedSender, name](EventSender sender, const EventArgs&) {
      EXPECT_EQ(sender, expectedSender) << name;
      seen.push_back(name);
    };
  };
  banner.OnAdLoaded.Add("t", record(&banner, "banner loaded"));
  banner.OnAdDisplayed.Add("t", record(&banner, "banner displayed"));
  banner.OnAdClosed.Add("t", record(&banner, "banner closed"));
  banner.OnAdLeftApplication.Add("t", record(&banner, "banner left"));
  banner.OnAdHide.Add("t", record(&banner, "banner hide"));
  interstitial.OnAdLoaded.Add("t", record(&interstitial, "interstitial loaded"));
  interstitial.OnAdDisplayed.Add("t", record(&interstitial, "interstitial displayed"));
  interstitial.OnAdClosed.Add("t", record(&interstitial, "interstitial closed"));
  interstitial.OnAdLeavingApplication.Add("t", record(&interstitial, "interstitial left"));
  rewarded.OnAdLoaded.Add("t", record(&rewarded, "rewarded loaded"));
  rewarded.OnAdDisplayed.Add("t", record(&rewarded, "rewarded displayed"));
  rewarded.OnAdClosed.Add("t", record(&rewarded, "rewarded closed"));
  rewarded.OnAdLeavingApplication.Add("t", record(&rewarded, "rewarded left"));

  struct Case {
    const char* className;
    const char* method;
    const char* expected;
  };
  // One Java method can have two public names: "onAdLeftApplication" raises OnAdLeftApplication on
  // the banner but OnAdLeavingApplication on the other two. "onAdHide" is tried on the banner
  // alone.
  const Case cases[] = {
      {Names::BannerAdClassName, "onAdLoaded", "banner loaded"},
      {Names::BannerAdClassName, "onAdDisplayed", "banner displayed"},
      {Names::BannerAdClassName, "onAdClosed", "banner closed"},
      {Names::BannerAdClassName, "onAdLeftApplication", "banner left"},
      {Names::BannerAdClassName, "onAdHide", "banner hide"},
      {Names::InterstitialAdClassName, "onAdLoaded", "interstitial loaded"},
      {Names::InterstitialAdClassName, "onAdDisplayed", "interstitial displayed"},
      {Names::InterstitialAdClassName, "onAdClosed", "interstitial closed"},
      {Names::InterstitialAdClassName, "onAdLeftApplication", "interstitial left"},
      {Names::RewardedVideoAdClassName, "onAdLoaded", "rewarded loaded"},
      {Names::RewardedVideoAdClassName, "onAdDisplayed", "rewarded displayed"},
      {Names::RewardedVideoAdClassName, "onAdClosed", "rewarded closed"},
      {Names::RewardedVideoAdClassName, "onAdLeftApplication", "rewarded left"},
  };
  for (const Case& c : cases) {
    seen.clear();
    ListenerOf(c.className).CallVoid(c.method);
    // seen is emptied for each case and compared as a whole, so this fails on a missing event, a
    // wrong one and one raised twice.
    EXPECT_EQ(seen, std::vector<std::string>{c.expected}) << c.className << "." << c.method;
  }
}

TEST_F(AdFormatsTest, FailuresCarryTheErrorReadFromTheJavaErrorObject) {
  BannerAd banner("b", AdSize::BANNER, AdPosition::Top);
  InterstitialAd interstitial("v");
  RewardedAd rewarded("r");
  std::vector<std::string> seen;
  // Flattens an error into one line, such as "banner load NO_FILL/nothing/load": code, message,
  // context. A field without a value shows as "?", so it cannot pass for an empty string.
  auto record = [&seen](std::string name) {
    return [&seen, name](EventSender, const VelmoraAdsError& error) {
      seen.push_back(name + " " + error.ErrorCode().value_or("?") + "/" + error.Message().value_or("?") + "/" +
                     error.ErrorContext().value_or("?"));
    };
  };
  banner.OnAdFailedToLoad.Add("t", record("banner load"));
  banner.OnAdFailedToDisplay.Add("t", record("banner show"));
  interstitial.OnAdFailedToLoad.Add("t", record("interstitial load"));
  interstitial.OnAdFailedToDisplay.Add("t", record("interstitial show"));
  rewarded.OnAdFailedToLoad.Add("t", record("rewarded load"));
  rewarded.OnAdFailedToDisplay.Add("t", record("rewarded show"));

  // Each format gets a load failure and then a display failure, which gives six entries in a fixed
  // order. The two errors differ in every field, so swapped events or swapped fields would show.
  for (const char* className : {Names::BannerAdClassName, Names::InterstitialAdClassName, Names::RewardedVideoAdClassName}) {
    ListenerOf(className).CallVoid("onAdFailedToLoad", {JValue(MakeError("NO_FILL", "nothing", "load"))});
    ListenerOf(className).CallVoid("onAdFailedToDisplay", {JValue(MakeError("AD_NOT_READY", "later", "show"))});
  }
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "banner load NO_FILL/nothing/load", "banner show AD_NOT_READY/later/show",
                      "interstitial load NO_FILL/nothing/load", "interstitial show AD_NOT_READY/later/show",
                      "rewarded load NO_FILL/nothing/load", "rewarded show AD_NOT_READY/later/show"}));
}

TEST_F(AdFormatsTest, FailureWithNobodyListeningOnTheClientDoesNotReadTheJavaError) {
  // A bare client is used, so no public ad has added handlers to its failure events.
  BannerAdClient client(VelmoraAndroidJavaObjectFactory::Instance(), VelmoraAdsErrorUtils::Instance());
  Java().Clear();
  client.JavaObject().CallVoid("onAdFailedToLoad", {JValue(MakeError("NO_FILL", "m", "c"))});
  client.JavaObject().CallVoid("onAdFailedToDisplay", {JValue(MakeError("NO_FILL", "m", "c"))});
  // Counts calls to every Java class, so neither the code, the message nor the context was
  // fetched. Calling the listener itself is not recorded, or this could not be 0.
  EXPECT_EQ(Java().Count(), 0u);
  // With a handler the same call reads the error object.
  client.OnAdFailedToLoad().Add("t", [](EventSender, const VelmoraAdsError&) {});
  // The same call as before with a handler added, so the handler alone accounts for the read of
  // "getErrorCodes".
  client.JavaObject().CallVoid("onAdFailedToLoad", {JValue(MakeError("NO_FILL", "m", "c"))});
  EXPECT_EQ(Java().CallsTo("getErrorCodes").size(), 1u);
}

TEST_F(AdFormatsTest, BannerOpenedReachesOnlyHandlersOnTheClient) {
  auto client = std::make_shared<BannerAdClient>(VelmoraAndroidJavaObjectFactory::Instance(),
                                                 VelmoraAdsErrorUtils::Instance());
  // The banner is given a client that the test also holds, so handlers can be added at both levels
  // and compared for one Java call.
  BannerAd banner("b", AdSize::BANNER, AdPosition::Top, client);
  int publicCalls = 0;
  int clientCalls = 0;
  // These are the banner's five events with plain arguments. The two failure events carry an error
  // instead and do not fit this list.
  for (auto* event : {&banner.OnAdLoaded, &banner.OnAdDisplayed, &banner.OnAdClosed, &banner.OnAdLeftApplication,
                      &banner.OnAdHide}) {
    event->Add("t", [&](EventSender, const EventArgs&) { ++publicCalls; });
  }
  client->OnAdOpened().Add("t", [&](EventSender sender, const EventArgs&) {
    // At this level the sender is the client; handlers on the public ad are given the ad itself.
    EXPECT_EQ(sender, static_cast<const void*>(client.get()));
    ++clientCalls;
  });
  client->JavaObject().CallVoid("onAdOpened");
  EXPECT_EQ(publicCalls, 0);
  EXPECT_EQ(clientCalls, 1);
}

TEST_F(AdFormatsTest, RewardCarriesTheAmountOrNoItem) {
  RewardedAd rewarded("22328044");
  std::vector<std::optional<int32_t>> rewards;
  rewarded.OnUserRewardEarned.Add("t", [&](EventSender sender, const std::optional<RewardedItem>& item) {
    EXPECT_EQ(sender, static_cast<const void*>(&rewarded));
    // The event is raised even when Java passes no item, and the handler then gets an empty
    // optional instead of an amount of 0. The two calls below therefore give {25, nullopt}.
    rewards.push_back(item ? std::optional<int32_t>(item->Amount()) : std::nullopt);
  });
  bridge::JObject listener = ListenerOf(Names::RewardedVideoAdClassName);
  listener.CallVoid("onUserRewardEarned", {JValue(MakeRewardItem(25))});
  listener.CallVoid("onUserRewardEarned", {JValue()});
  EXPECT_EQ(rewards, (std::vector<std::optional<int32_t>>{25, std::nullopt}));
}

// This differs from the failure events, which leave the Java error unread when nobody listens: the
// amount is fetched before anyone is known to want it. A change to that order would change the
// Java traffic.
TEST_F(AdFormatsTest, RewardAmountIsReadEvenWithNobodyListening) {
  RewardedAd rewarded("r");
  bridge::JObject listener = ListenerOf(Names::RewardedVideoAdClassName);
  // Leaves only what the listener call causes. The listener was fetched first because this also
  // removes the constructor call.
  Java().Clear();
  listener.CallVoid("onUserRewardEarned", {JValue(MakeRewardItem(5))});
  EXPECT_EQ(Java().CallsTo("getAmount").size(), 1u);
}

// A Java side that calls the listener while the ad is being created: the
// public object's events are not wired yet.
TEST_F(AdFormatsTest, EventsRaisedDuringCreateDoNotReachThePublicObject) {
  // Runs inside the InterstitialAd constructor below. The Java constructor call has been recorded
  // by then, so ListenerOf already finds the listener.
  Java().Script(Names::InterstitialAdClassName, "create", bridge::Returns::Nothing, [this](const bridge::RecordedCall&) {
    ListenerOf(Names::InterstitialAdClassName).CallVoid("onAdLoaded");
    return JValue();
  });
  int loaded = 0;
  InterstitialAd interstitial("v");
  interstitial.OnAdLoaded.Add("t", [&](EventSender, const EventArgs&) { ++loaded; });
  // The early event is not stored and replayed to a handler added later, so a load that finishes
  // during create goes unreported.
  EXPECT_EQ(loaded, 0);
  // The same listener call after construction does arrive, so the 0 above comes from the timing
  // and not from a listener that does nothing.
  ListenerOf(Names::InterstitialAdClassName).CallVoid("onAdLoaded");
  EXPECT_EQ(loaded, 1);
}

TEST_F(AdFormatsTest, ReplacedFormatObjectGetsNothingFromItsOldListener) {
  auto banner = std::make_unique<BannerAd>("b", AdSize::BANNER, AdPosition::Top);
  int loaded = 0;
  banner->OnAdLoaded.Add("t", [&](EventSender, const EventArgs&) { ++loaded; });
  // Taken while the banner exists and kept past its end, as the Java side may do with a listener
  // it was given.
  bridge::JObject listener = ListenerOf(Names::BannerAdClassName);
  banner.reset();
  listener.CallVoid("onAdLoaded");  // logs one line, calls nothing
  // loaded outlives the banner, so a late call that still reached the handler would show up as 1.
  EXPECT_EQ(loaded, 0);
}

TEST_F(AdFormatsTest, FormatWithoutClientDoesNothing) {
  BannerAd banner("b", AdSize::BANNER, AdPosition::Top, nullptr);
  banner.LoadAd();
  banner.Show();
  // The second argument can also be a second ad id, so a typed empty pointer is passed to pick the
  // constructor that takes a client.
  InterstitialAd interstitial("v", std::shared_ptr<IInterstitialAdClient>());
  interstitial.Load();
  RewardedAd rewarded("r", nullptr);
  rewarded.Show();
  // The record has not been cleared in this test, so 0 covers the constructors too: without a
  // client no Java ad is built at all.
  EXPECT_EQ(Java().Count(), 0u);
}

}  // namespace
}  // namespace velmora::ads::adstest
