// The wire console's core, run in-process: a scripted start-up prints exactly
// the native calls of the start-up order, every native message prints its
// event line, and unusable lines print one error each.

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bridge/runtime_testing.h"
#include "sdk/core/orvex.h"
#include "tests/sdk/core/wire_console_output.h"
#include "script/wire_console.h"
#include "script/wire_operations.h"

namespace orvex::coretest {
namespace {

using Json = nlohmann::ordered_json;

/// Every output line of a console run over `lines`.
std::vector<Json> RunConsole(const std::vector<std::string>& lines) { return wiretest::ConsoleOutput(lines); }

/// The lines with member `kind` ("call", "event", "error", ...).
std::vector<Json> Only(const std::vector<Json>& lines, const char* kind) {
  std::vector<Json> kept;
  // Matches on the member's presence, not its value, so a line whose member is null is still kept.
  // Lines are copied whole and in output order, which lets callers go on to read "args" by
  // position.
  for (const Json& line : lines)
    if (line.contains(kind)) kept.push_back(line);
  return kept;
}

std::vector<std::string> CallNames(const std::vector<Json>& lines) {
  std::vector<std::string> names;
  // Going through Only first matters: indexing a const Json with a missing key is undefined, and
  // Only guarantees that "call" is there. Arguments are dropped, so comparing the names checks the
  // order and number of calls and nothing else.
  for (const Json& line : Only(lines, "call")) names.push_back(line["call"].get<std::string>());
  return names;
}

// Three separate runs, each with its own reset bridge, so no consent or receiver setting carries
// over from one to the next. Each run compares the complete list of call names, so an extra,
// missing or repeated native call fails as surely as one out of order.
TEST(WireConsoleTest, ScriptedStartUpsPrintTheNativeCallsInStartUpOrder) {
  // Both consent checks off: init and registerDevice straight away.
  std::vector<Json> off = RunConsole({R"({"receiver": {"checkPrivacyPolicyAndroid": false, "COPPAEnabled": true, "AndroidStore": "Amazon"}})"});
  // No environment is given in this receiver line, and setProductionEnvironment is expected, so
  // this run also pins the default. The next run names "Staging" and gets setStagingEnvironment in
  // the same first place.
  EXPECT_EQ(CallNames(off),
            (std::vector<std::string>{"setProductionEnvironment", "setPluginInformation", "init", "registerDevice"}));
  std::vector<Json> calls = Only(off, "call");
  // The indexes follow the name list just checked: 1 is setPluginInformation, 2 is init and 3 is
  // registerDevice. If the start-up order changes, these have to move with it.
  EXPECT_EQ(calls[1]["args"], Json::parse(R"(["SkyhopEngine","5.0.0"])"));
  EXPECT_EQ(calls[2]["args"], Json::parse("[false,true]"));
  EXPECT_EQ(calls[3]["args"], Json::parse(R"(["Amazon"])"));

  // Privacy on: the privacy step first; init follows the player's consent.
  std::vector<Json> privacy = RunConsole({
      R"({"receiver": {"environment": "Staging"}})",
      R"({"message": "PrivacyPolicyStatus", "arg": "true"})",
  });
  // registerDevice is expected twice here but once in the run without consent checks. The repeat
  // is part of the checked sequence, so folding the two calls into one would fail this test. The
  // "PrivacyPolicyStatus" line is what lets the sequence go past checkPrivacyPolicy to init.
  EXPECT_EQ(CallNames(privacy), (std::vector<std::string>{"setStagingEnvironment", "setPluginInformation",
                                                          "checkPrivacyPolicy", "init", "registerDevice",
                                                          "registerDevice"}));
  std::vector<Json> privacyEvents = Only(privacy, "event");
  // An ASSERT rather than an EXPECT, because the next check reads element 0 and must not run on an
  // empty list.
  ASSERT_EQ(privacyEvents.size(), 1u);
  // The text form is compared, so the member order counts too: "event" first, then "args". It also
  // shows the conversion of the payload: the string "true" sent with the message arrives as the
  // JSON boolean true.
  EXPECT_EQ(privacyEvents[0].dump(), R"({"event":"PrivacyPolicyCallbacks.OnPrivacyPolicyStatus","args":[true]})");
  // The event is raised after the calls its consent caused.
  EXPECT_TRUE(privacy.back().contains("event"));

  // Age gate on: the gate first, then the privacy step for a 16+ player.
  std::vector<Json> ageGate = RunConsole({
      R"({"receiver": {"ageGateEnabledAndroid": true, "ShouldBlock": true, "MinimumAgeRequirement": 16}})",
      R"({"message": "AgeGateStatus", "arg": "{\"passed\":true,\"age\":\"16+\",\"checkPrivacyPolicy\":true}"})",
      R"({"message": "PrivacyPolicyStatus", "arg": "true"})",
  });
  // The age gate payload is JSON carried as a string inside the input line, hence the escaped
  // quotes. It says checkPrivacyPolicy is true, and the checkPrivacyPolicy call duly comes after
  // checkAgeGate; the third input line then answers that step and init follows.
  EXPECT_EQ(CallNames(ageGate),
            (std::vector<std::string>{"setProductionEnvironment", "setPluginInformation", "checkAgeGate",
                                      "checkPrivacyPolicy", "init", "registerDevice", "registerDevice"}));
  // Index 2 is checkAgeGate in the list above. Its 16 is the MinimumAgeRequirement from the
  // receiver line, passed as a number and not as text.
  EXPECT_EQ(Only(ageGate, "call")[2]["args"], Json::parse("[true,16]"));
}

// The preferences line comes before the receiver line so that the stored answer is already there
// when the receiver starts up. With useAgeGateTemplate on, that answer takes the place of a native
// age gate.
TEST(WireConsoleTest, StoredPreferencesFeedTheBuiltInConsentChecks) {
  std::vector<Json> lines = RunConsole({
      R"({"prefs": {"appAgeGatePassed": 1, "appAgeGateAge": "0-12"}})",
      R"({"receiver": {"ageGateEnabledAndroid": true, "useAgeGateTemplate": true}})",
      R"({"advance": 0.2})",
  });
  // Neither checkAgeGate nor checkPrivacyPolicy may appear: the gate is enabled, as in the earlier
  // age gate run, but here it is answered from the preferences and the start-up goes straight on
  // to init.
  EXPECT_EQ(CallNames(lines),
            (std::vector<std::string>{"setProductionEnvironment", "setPluginInformation", "init", "registerDevice"}));
  std::vector<Json> events = Only(lines, "event");
  ASSERT_EQ(events.size(), 1u);
  // The stored values come back in the event: appAgeGatePassed 1 becomes true, and appAgeGateAge
  // "0-12" is passed on unchanged.
  EXPECT_EQ(events[0].dump(), R"({"event":"AgeGateCallbacks.OnAgeGateStatus","args":[true,"0-12",false]})");
}

// One row of the message table. The pointers refer to string literals, which live as long as the
// program, so rows can be copied freely without owning anything.
struct WireMessageCase {
  const char* message;
  // The message's argument as plain text, even where that text is itself JSON. It is written here
  // unescaped; the test adds the escaping when it builds the input line.
  const char* payload;
  // The full name as printed, written out because it can't be derived from the message name:
  // "AdStart" gives OnAdStarted, and "OnResponseReceived" gives Orvex.OnOrvexEvent. Two messages
  // may share an event, as AgeGateStatus and InvokeAgeGateStatus do.
  const char* event;
};

// Every native message with a payload its parser accepts and the event line
// it must print.
const std::vector<WireMessageCase>& WireMessages() {
  // Row order is significant: the test compares the message column with Orvex::MessageNames()
  // element by element, so a new row belongs at the same position as its name in that list.
  static const std::vector<WireMessageCase> cases = {
      {"InitializationCompleted", "", "InitializationCallbacks.OnInitializationCompleted"},
      {"UserIdChangeRequest", "u2", "InitializationCallbacks.OnUserIdChangeRequest"},
      {"UserIdChangeCompleted", "", "InitializationCallbacks.OnUserIdChangeCompleted"},
      {"GameVersionStatus", "forced", "InitializationCallbacks.OnGameVersionStatus"},
      {"VelmoraLoginSuccessful", "{}", "VelmoraConnectCallback.OnVelmoraLoginSuccessful"},
      {"VelmoraLoginFailed", "{}", "VelmoraConnectCallback.OnVelmoraLoginFailed"},
      {"AdsInitialized", "", "AdvertisementCallbacks.OnAdsInitialized"},
      {"AdAvailable", "RewardVideo", "AdvertisementCallbacks.OnAdAvailable"},
      {"AdNotAvailable", "Banner", "AdvertisementCallbacks.OnAdNotAvailable"},
      {"AdStart", "Interstitial", "AdvertisementCallbacks.OnAdStarted"},
      {"AdFinished", "{}", "AdvertisementCallbacks.OnAdFinished"},
      {"OpenParentalGate", "", "AdvertisementCallbacks.OnOpenParentalGate"},
      {"ConfigUpdated", "", "ConfigCallbacks.OnConfigUpdated"},
      {"ConfigError", "{}", "ConfigCallbacks.OnConfigError"},
      {"FirebaseRemoteConfigUpdated", "", "ConfigCallbacks.OnFirebaseRemoteConfigUpdated"},
      {"OrvexGameDataAvailable", "{}", "GameDataCallbacks.OnOrvexGameDataAvailable"},
      {"OrvexGameDataError", "{}", "GameDataCallbacks.OnOrvexGameDataError"},
      {"MissionConfigurationAvailable", R"({"containers":"[]","missions":"[]"})",
       "MissionsCallbacks.OnMissionConfigurationAvailable"},
      {"MissionConfigurationNotAvailable", "", "MissionsCallbacks.OnMissionConfigurationNotAvailable"},
      {"MissionConfigurationError", "{}", "MissionsCallbacks.OnMissionConfigurationError"},
      {"UserDataAvailable", "{}", "UserDataCallbacks.OnUserDataAvailable"},
      {"UserDataError", R"({"error":{}})", "UserDataCallbacks.OnUserDataError"},
      {"UserDataMergeConflict", R"({"localData":{},"remoteData":{}})", "UserDataCallbacks.OnUserDataMergeConflict"},
      {"UserDataMergeSuccessful", "{}", "UserDataCallbacks.OnUserDataMergeSuccessful"},
      {"UserDataMergeFailed", R"({"mergeData":"d","mergeType":"t"})", "UserDataCallbacks.OnUserDataMergeFailed"},
      {"UserDataHandleMerge", "local", "UserDataCallbacks.OnUserDataHandleMerge"},
      {"UserDataSyncError", "", "UserDataCallbacks.OnUserDataSyncError"},
      {"UserDataLockError", "", "UserDataCallbacks.OnUserDataLockError"},
      {"PlayerDataUpdated", R"({"reason":"r"})", "UserDataCallbacks.OnPlayerDataUpdated"},
      {"PlayerDataNewUniqueItem", R"({"newUniqueItemJSON":{"uniqueItem":{"id":49,"uniqueId":"u"}}})",
       "UserDataCallbacks.OnPlayerDataNewUniqueItem"},
      {"PlayerDataEmptyGacha", "", "UserDataCallbacks.OnPlayerDataEmptyGacha"},
      {"GameStateUpdated", "public", "UserDataCallbacks.OnGameStateUpdated"},
      {"OtherUsersGameStateLoaded", "{}", "UserDataCallbacks.OnOtherUsersGameStateDataLoaded"},
      {"MissionDataUpdated", R"({"reason":"r"})", "UserDataCallbacks.OnMissionDataUpdated"},
      {"LoginSuccessful", R"({"resetData":false,"socialProvider":"p","socialId":"i","isGuest":true})",
       "SocialLoginCallbacks.OnLoginSuccessful"},
      {"LoginFailed", "{}", "SocialLoginCallbacks.OnLoginFailed"},
      {"RequestLogin", "", "SocialLoginCallbacks.OnRequestLogin"},
      {"LogoutSuccessful", "", "SocialLoginCallbacks.OnLogoutSuccessful"},
      {"LogoutFailed", "{}", "SocialLoginCallbacks.OnLogoutFailed"},
      {"AuthenticationError", "{}", "SocialLoginCallbacks.OnAuthenticationError"},
      {"AgeGateStatus", R"({"passed":false,"age":"0-12","checkPrivacyPolicy":false})", "AgeGateCallbacks.OnAgeGateStatus"},
      {"PrivacyPolicyStatus", "false", "PrivacyPolicyCallbacks.OnPrivacyPolicyStatus"},
      {"SplashScreenAvailable", "t", "SplashScreenCallbacks.OnSplashScreenAvailable"},
      {"SplashScreenNotAvailable", "", "SplashScreenCallbacks.OnSplashScreenNotAvailable"},
      {"SplashScreenOpen", "", "SplashScreenCallbacks.OnSplashScreenOpen"},
      {"SplashScreenClosed", "", "SplashScreenCallbacks.OnSplashScreenClosed"},
      {"SplashScreenOpenShop", "", "SplashScreenCallbacks.OnSplashScreenOpenShop"},
      {"SplashScreenData", "data", "SplashScreenCallbacks.OnSplashScreenData"},
      {"SplashScreenError", "{}", "SplashScreenCallbacks.OnSplashScreenError"},
      {"DailyBonusAvailable", "native", "DailyBonusCallbacks.OnDailyBonusAvailable"},
      {"DailyBonusNotAvailable", "", "DailyBonusCallbacks.OnDailyBonusNotAvailable"},
      {"DailyBonusOpen", "", "DailyBonusCallbacks.OnDailyBonusOpen"},
      {"DailyBonusClosed", "", "DailyBonusCallbacks.OnDailyBonusClosed"},
      {"DailyBonusReward", "[]", "DailyBonusCallbacks.OnDailyBonusReward"},
      {"DailyBonusError", "{}", "DailyBonusCallbacks.OnDailyBonusError"},
      {"DeepLinkReceived", R"({"url":"u","payload":{}})", "DeepLinkCallbacks.OnDeepLinkReceived"},
      {"RewardTokenReceived", "{}", "DeepLinkCallbacks.OnRewardTokenReceived"},
      {"RewardTokenClaimed", "{}", "DeepLinkCallbacks.OnRewardTokenClaimed"},
      {"RewardTokenClaimFailed", "{}", "DeepLinkCallbacks.OnRewardTokenClaimFailed"},
      {"ImageLoadSuccess", R"({"localPath":"p","imageContext":{}})", "ImageLoadingCallbacks.OnImageLoadSuccess"},
      {"ImageLoadFailed", R"({"imageContext":{},"errorCode":{}})", "ImageLoadingCallbacks.OnImageLoadFailed"},
      {"ImagePreloadingCompleted", "", "ImageLoadingCallbacks.OnImagePreloadingCompleted"},
      {"ServerTimeRequestSuccess", "42", "ServerTimeCallbacks.OnServerTimeRequestSuccess"},
      {"ServerTimeRequestFailed", "{}", "ServerTimeCallbacks.OnServerTimeRequestFailed"},
      {"PromotionsAvailable", "[]", "PromotionsCallbacks.OnPromotionsAvailable"},
      {"PromotionsNotAvailable", "", "PromotionsCallbacks.OnPromotionsNotAvailable"},
      {"PromotionAmountBought", R"({"promotionId":1,"amountPurchased":1,"maxAmountReached":true})",
       "PromotionsCallbacks.OnPromotionAmountBought"},
      {"TieredEventsAvailable", "", "TieredEventsCallbacks.OnTieredEventsAvailable"},
      {"TieredEventsNotAvailable", "", "TieredEventsCallbacks.OnTieredEventsNotAvailable"},
      {"TieredEventUpdated", "{}", "TieredEventsCallbacks.OnTieredEventUpdated"},
      {"TieredEventProgressOpen", "", "TieredEventsCallbacks.OnTieredEventProgressOpen"},
      {"TieredEventProgressClosed", "", "TieredEventsCallbacks.OnTieredEventProgressClosed"},
      {"TieredEventsError", "{}", "TieredEventsCallbacks.OnTieredEventsError"},
      {"AssetBundlesAvailable", "[]", "AssetBundlesCallbacks.OnAssetBundlesAvailable"},
      {"AssetBundlesNotAvailable", "", "AssetBundlesCallbacks.OnAssetBundlesNotAvailable"},
      {"LocalizationAvailable", R"({"locale":"en_US","isDefaultLocale":true})",
       "LocalizationCallbacks.OnLocalizationAvailable"},
      {"LocalizationNotAvailable", "", "LocalizationCallbacks.OnLocalizationNotAvailable"},
      {"LocalizationError", "{}", "LocalizationCallbacks.OnLocalizationError"},
      {"OnResponseReceived", R"({"type":"x"})", "Orvex.OnOrvexEvent"},
      {"PermissionResponse", R"({"permission":"android.permission.CAMERA","granted":true,"permanentlyDenied":false})",
       "Orvex.OnPermissionResponse"},
      {"InvokeAgeGateStatus", "", "AgeGateCallbacks.OnAgeGateStatus"},
      {"InvokePrivacyPolicyStatus", "", "PrivacyPolicyCallbacks.OnPrivacyPolicyStatus"},
  };
  return cases;
}

TEST(WireConsoleTest, EveryNativeMessagePrintsItsEventLine) {
  std::vector<std::string> covered;
  for (const WireMessageCase& c : WireMessages()) {
    covered.emplace_back(c.message);
    // Every row gets a console of its own, so one message can't affect the next. With
    // initializeOnAwake false the receiver makes no start-up calls. Building the line through Json
    // and dump() escapes the payload: {"reason":"r"} is sent as "{\"reason\":\"r\"}".
    std::vector<Json> lines = RunConsole({R"({"receiver": {"initializeOnAwake": false}})",
                                   Json{{"message", c.message}, {"arg", c.payload}}.dump()});
    std::vector<std::string> events;
    for (const Json& line : Only(lines, "event")) events.push_back(line["event"].get<std::string>());
    // Searches for the event instead of demanding that it be the only one, so a message that
    // raises others as well still passes. As an EXPECT it lets the loop finish, and one run
    // reports every failing row by its message name.
    EXPECT_NE(std::find(events.begin(), events.end(), c.event), events.end())
        << c.message << " printed " << ::testing::PrintToString(events);
    // This catches only input lines the console can't use. A payload that its parser refuses is
    // logged instead, and shows up as a missing event in the check above.
    EXPECT_TRUE(Only(lines, "error").empty()) << c.message;
  }
  // Vector equality makes the table complete: a message without a row, a row without a message, a
  // duplicate or a different order all fail here.
  EXPECT_EQ(covered, Orvex::MessageNames());
}

TEST(WireConsoleTest, ReturnsScriptStringResultsAndOperationsPrintResults) {
  // The "returns" line sets what the named native calls give back, so it has to come before the
  // operations that use them. isLoggedIn is left unscripted on purpose of the comparison below,
  // which expects false for it.
  std::vector<Json> lines = RunConsole({
      R"({"returns": {"getPrivValue": "2", "getConfigValue": null}})",
      R"({"op": "GetGDPRSettings"})",
      R"({"op": "GetConfigValue", "args": ["missing"]})",
      R"({"op": "IsLoggedIn"})",
      R"({"op": "BuyBundle", "args": [7, "ItemBought", "Shop", null, null, null, "cb-1"]})",
  });
  std::vector<Json> kept;
  // Log lines are dropped because the comparison below is against the complete remaining output,
  // where a single extra line would fail.
  for (const Json& line : lines)
    if (!line.contains("log")) kept.push_back(line);
  std::vector<std::string> dumped;
  for (const Json& line : kept) dumped.push_back(line.dump());
  // Four operations give seven lines: three print their call and then a result, while BuyBundle
  // prints its call alone. The scripted "2" is read as ads true and content false, and a scripted
  // null stays null. The null arguments of BuyBundle keep their places, so "cb-1" is still the
  // seventh.
  EXPECT_EQ(dumped, (std::vector<std::string>{
                        R"({"call":"getPrivValue","args":[]})",
                        R"({"result":{"withPersonalisedAds":true,"withPersonalisedContent":false}})",
                        R"({"call":"getConfigValue","args":["missing"]})",
                        R"({"result":null})",
                        R"({"call":"isLoggedIn","args":[]})",
                        R"({"result":false})",
                        R"({"call":"buyBundle","args":[7,"ItemBought","Shop",null,null,null,"cb-1"]})",
                    }));
}

TEST(WireConsoleTest, UnusableLinesPrintOneErrorEachAndTheRunGoesOn) {
  // The first seven lines are unusable, each in a different way, from text that isn't JSON to a
  // negative frame count. The three usable ones come last, so their effects show that the console
  // carried on after the errors.
  std::vector<Json> lines = RunConsole({
      "not json",
      "[1, 2]",
      R"({"op": "NoSuchOperation"})",
      R"({"op": "SavePrivValue", "args": ["three"]})",
      R"({"receiver": {"noSuchSetting": true}})",
      R"({"receiver": {"environment": "Moon"}})",
      R"({"frames": -1})",
      R"({"receiver": {"initializeOnAwake": false}})",
      R"({"message": "ConfigError", "arg": "{broken"})",
      R"({"op": "SavePrivValue", "args": [3]})",
  });
  // Only the total is checked, one for each of the first seven lines. An eighth would mean that
  // the broken ConfigError payload had been reported as an input error too.
  EXPECT_EQ(Only(lines, "error").size(), 7u);
  // The broken payload is logged (one line naming the message), not an input error.
  bool logged = false;
  // Looks for a part of the text in any log line, so other log output and the wording after
  // "dropped" are free to change.
  for (const Json& line : Only(lines, "log"))
    if (line["log"].get<std::string>().find("message ConfigError dropped") != std::string::npos) logged = true;
  EXPECT_TRUE(logged);
  // The bad receiver lines created nothing, and the last line still ran.
  EXPECT_EQ(CallNames(lines), std::vector<std::string>{"savePrivValue"});
}

TEST(WireConsoleTest, RunReadsEveryLineAndExitsZero) {
  // This test calls RunWireConsole directly and not through ConsoleOutput, so it has to reset the
  // shared bridge itself, here and again after the run, to keep state from leaking between tests.
  bridge::testing::ResetRuntime();
  // The empty line in the middle is deliberate: it must be passed over without an error, and the
  // line after it must still be read.
  std::istringstream in("{\"op\": \"RequestUserData\"}\n\n{\"frames\": 2}\n");
  std::ostringstream out;
  EXPECT_EQ(wire::RunWireConsole(in, out), 0);
  bridge::testing::ResetRuntime();
  // Comparing the raw text also pins the compact form and the newline that ends the line. Neither
  // the empty line nor {"frames": 2} may print anything, whereas a frame count of -1 gives an
  // error in the test above.
  EXPECT_EQ(out.str(), "{\"call\":\"requestUserData\",\"args\":[]}\n");
}

}  // namespace
}  // namespace orvex::coretest
