// Start-up: the Java traffic of VelmoraAds::Initialize (settings, activity,
// listener), the completion through the listener, and the adapter status map
// read from the Java status object.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "ads/android/velmora_ads_client.h"
#include "ads/android/velmora_native_class_names.h"
#include "ads/internal/velmora_ads_event_executor.h"
#include "ads/public/velmora_ads.h"
#include "bridge/java_exception.h"
#include "bridge/jvalue.h"
#include "engine/scene.h"
#include "tests/ads/ads_fixture.h"

namespace velmora::ads::adstest {
namespace {

using bridge::JValue;
using Names = VelmoraNativeClassNames;

// The recorded Java side logs initialize but does not answer it, so a completion happens only
// where a test plays Java's part through CompleteWith. A test about the start-up calls alone
// leaves the completion out.
class VelmoraAdsTest : public AdsFixture {
 protected:
  /// Calls the listener "initialize" handed to Java, as Java does on completion.
  void CompleteWith(const bridge::JObject& status) {
    // The call goes through the client's own Java object, the one Initialize passes as its third
    // argument, so it takes the path a real callback takes. That object exists before any
    // Initialize, which CompletionWithNoStoredActionDoesNothing relies on.
    VelmoraAdsClient::Instance().JavaObject().CallVoid("onInitializationCompleted", {JValue(status)});
  }
};

TEST_F(VelmoraAdsTest, SettingsGoToJavaAsFiveSettersInOrderThenOneInitialize) {
  // The empty consent string is present, not absent, so it must still reach Java as a setter call
  // with "" as its argument.
  VelmoraAds::Initialize(nullptr, Settings(true, std::string(""), false, false, true));

  EXPECT_EQ(CallNames(), (std::vector<std::string>{
                             std::string(Names::SettingsClassName) + ".<init>",
                             std::string(Names::SettingsClassName) + ".setWithUserConsent",
                             std::string(Names::SettingsClassName) + ".setGdprConsentString",
                             std::string(Names::SettingsClassName) + ".setCOPPACompliant",
                             std::string(Names::SettingsClassName) + ".setTestModeEnabled",
                             std::string(Names::SettingsClassName) + ".setDebugModeEnabled",
                             std::string(Names::VelmoraAdsClassName) + ".initialize",
                         }));
  // Index 0 is the constructor, 1 to 5 are the setters in the order listed above and 6 is the
  // final initialize; the checks below lean on those positions.
  std::vector<bridge::RecordedCall> calls = Java().Calls();
  EXPECT_EQ(calls[1].args, std::vector<JValue>{JValue(true)});
  EXPECT_EQ(calls[2].args, std::vector<JValue>{JValue(std::string(""))});
  EXPECT_EQ(calls[3].args, std::vector<JValue>{JValue(false)});
  EXPECT_EQ(calls[4].args, std::vector<JValue>{JValue(false)});
  EXPECT_EQ(calls[5].args, std::vector<JValue>{JValue(true)});
  // A constructor call records the new object as its target, so equal targets prove that all five
  // setters worked on the one settings object.
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(*calls[i].target, *calls[0].target) << "setter " << i;

  const bridge::RecordedCall& init = calls[6];
  ASSERT_EQ(init.args.size(), 3u);
  EXPECT_EQ(init.args[0], JValue(Activity()));
  EXPECT_EQ(init.args[1], JValue(*calls[0].target));
  EXPECT_EQ(init.args[2], JValue(VelmoraAdsClient::Instance().JavaObject()));
  EXPECT_EQ(init.args[2].AsObject().ClassName(), Names::OnVelmoraAdsInitializationCompleted);
}

TEST_F(VelmoraAdsTest, AbsentSettingsBuildNoJavaObjectAndPassNull) {
  VelmoraAds::Initialize(nullptr, std::nullopt);
  auto calls = Java().Calls();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].method, "initialize");
  // Slot 1 sits between the activity and the listener: absent settings are passed there as an
  // explicit null, so the argument positions stay the same.
  EXPECT_TRUE(calls[0].args.at(1).IsNull());
}

TEST_F(VelmoraAdsTest, CompletionReadsThreeAdaptersKeyedByTheJavaKeys) {
  std::optional<AdapterStatusMap> reported;
  VelmoraAds::Initialize([&](const InitializationStatus& status) { reported = status.getAdapterStatusMap(); },
                         std::nullopt);
  // Each row is key, name, description and ready flag, while AdapterStatus takes state,
  // description, name; "Alpha" is therefore second here and last in the expectation below.
  CompleteWith(MakeInitStatus({
      {"com.x.AlphaAdapter", "Alpha", "ready to serve", true},
      {"com.x.BetaAdapter", "Not Beta", "no app id", false},
      {"com.x.GammaAdapter", std::nullopt, std::nullopt, true},
  }));

  ASSERT_TRUE(reported.has_value());
  ASSERT_EQ(reported->size(), 3u);
  std::vector<std::string> keys;
  for (const auto& [key, status] : *reported) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"com.x.AlphaAdapter", "com.x.BetaAdapter", "com.x.GammaAdapter"}));
  EXPECT_EQ(reported->Find("com.x.AlphaAdapter")->second,
            AdapterStatus(AdapterState::Ready, std::string("ready to serve"), std::string("Alpha")));
  // The adapter's own name need not equal its key.
  EXPECT_EQ(reported->Find("com.x.BetaAdapter")->second,
            AdapterStatus(AdapterState::NotReady, std::string("no app id"), std::string("Not Beta")));
  // Null Java strings must arrive as absent values, not as empty strings, and a missing name or
  // description does not affect the Ready state.
  EXPECT_EQ(reported->Find("com.x.GammaAdapter")->second,
            AdapterStatus(AdapterState::Ready, std::nullopt, std::nullopt));
}

TEST_F(VelmoraAdsTest, StatusMapReadFollowsTheJavaStepsInOrder) {
  std::optional<InitializationStatus> status;
  // The status object is kept instead of its map, so the map can be read after the log is cleared
  // and the log then holds that read alone.
  VelmoraAds::Initialize([&](const InitializationStatus& s) { status = s; }, std::nullopt);
  // The trailing false on the second row gives that key a null status object in the Java map.
  CompleteWith(MakeInitStatus({{"com.x.A", "A", "d", true}, {"com.x.Missing", "M", "d", true, false}}));
  ASSERT_TRUE(status.has_value());
  Java().Clear();

  AdapterStatusMap map = status->getAdapterStatusMap();

  // The size must be known before the array for toArray can be made. Then com.x.A costs five calls
  // (get, three getters, equals), while com.x.Missing stops after get, since there is no object to
  // ask.
  EXPECT_EQ(CallNames(), (std::vector<std::string>{
                             std::string(kStatusMapClass) + ".keySet",
                             std::string(kStatusMapClass) + ".size",
                             std::string(kKeySetClass) + ".toArray",
                             std::string(kStatusMapClass) + ".get",
                             std::string(kAdapterClass) + ".getDescription",
                             std::string(kAdapterClass) + ".getName",
                             std::string(kAdapterClass) + ".getState",
                             std::string(Names::AdapterStatusEnumName) + ".equals",
                             std::string(kStatusMapClass) + ".get",
                         }));
  // toArray gets a new String[] of the map's size.
  EXPECT_EQ(Java().CallsTo("toArray").at(0).args.at(0), JValue::StringArray({"", ""}));
  EXPECT_EQ(Java().CallsTo("equals").at(0).args.at(0), JValue(ReadyState()));
  // A key whose status object is null stays in the map with no value.
  ASSERT_TRUE(map.Contains("com.x.Missing"));
  EXPECT_FALSE(map.Find("com.x.Missing")->second.has_value());
}

TEST_F(VelmoraAdsTest, EmptyJavaMapGivesEmptyMapAndEachReadIsAFreshMap) {
  std::optional<InitializationStatus> status;
  VelmoraAds::Initialize([&](const InitializationStatus& s) { status = s; }, std::nullopt);
  CompleteWith(MakeInitStatus({}));
  ASSERT_TRUE(status.has_value());
  EXPECT_TRUE(status->getAdapterStatusMap().empty());

  CompleteWith(MakeInitStatus({{"com.x.A", "A", "d", true}}));
  Java().Clear();
  AdapterStatusMap first = status->getAdapterStatusMap();
  AdapterStatusMap second = status->getAdapterStatusMap();
  EXPECT_EQ(first, second);
  // Both reads went to Java: nothing was cached between them.
  EXPECT_EQ(Java().CallsTo("keySet").size(), 2u);
}

TEST_F(VelmoraAdsTest, SecondInitializeReplacesTheCompletionAction) {
  int first = 0;
  int second = 0;
  VelmoraAds::Initialize([&](const InitializationStatus&) { ++first; }, std::nullopt);
  VelmoraAds::Initialize([&](const InitializationStatus&) { ++second; }, std::nullopt);
  // Both calls reach Java, yet the client holds a single action: one completion leaves first at 0
  // and raises second to 1.
  EXPECT_EQ(Java().CallsTo("initialize").size(), 2u);
  CompleteWith(MakeInitStatus({}));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST_F(VelmoraAdsTest, CompletionWithNoStoredActionDoesNothing) {
  // Before any Initialize the client has no action: it does not even read
  // the status object.
  CompleteWith(MakeInitStatus({{"com.x.A", "A", "d", true}}));
  EXPECT_EQ(Java().Count(), 0u);
  // An absent action given to Initialize is dropped by the wrapper: the
  // client reads the status map once and nothing else happens.
  VelmoraAds::Initialize(nullptr, std::nullopt);
  Java().Clear();
  CompleteWith(MakeInitStatus({{"com.x.A", "A", "d", true}}));
  EXPECT_EQ(CallNames(), std::vector<std::string>{std::string(kInitStatusClass) + ".getAdNetworkStatusMap"});
}

TEST_F(VelmoraAdsTest, InitializeCreatesOneExecutorObjectHowEverOftenCalled) {
  VelmoraAds::Initialize(nullptr, std::nullopt);
  VelmoraAds::Initialize(nullptr, std::nullopt);
  int executors = 0;
  // The search covers the scene, so a second executor left by the second Initialize would make the
  // count 2; the name check applies to each one found.
  for (auto* executor : App().GetScene().FindObjectsOfType<VelmoraAdsEventExecutor>()) {
    ++executors;
    EXPECT_EQ(executor->Name(), VelmoraAdsEventExecutor::ObjectName);
  }
  EXPECT_EQ(executors, 1);
}

TEST_F(VelmoraAdsTest, JavaFailureOfInitializeReachesTheCaller) {
  // The failure is scripted by method name, so it is raised inside Initialize when that call is
  // made, and it must come through uncaught by the wrapper or the client.
  Java().ScriptFailure("initialize", "java.lang.IllegalStateException", "no activity");
  EXPECT_THROW(VelmoraAds::Initialize(nullptr, std::nullopt), bridge::JavaException);
}

}  // namespace
}  // namespace velmora::ads::adstest
