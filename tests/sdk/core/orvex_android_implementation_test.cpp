// The Android SDK object: the call mechanism (activity lookup, argument
// lists, the retry without a result) and the call table's native names and
// argument orders (result conversions, custom events and unique items are in
// orvex_android_results_test.cpp).

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "bridge/java_exception.h"
#include "engine/log_capture.h"
#include "sdk/core/json_helper.h"
#include "sdk/live_ops/tiered_event.h"
#include "sdk/callbacks/tiered_event_progress.h"
#include "sdk/live_ops/daily_bonus.h"
#include "sdk/callbacks/enum_ad_type.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/unique_player_item_data.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex::coretest {
namespace {

using Args = std::vector<bridge::JValue>;

// ---- the call mechanism ---------------------------------------------------------------------

class NativeCallTest : public OrvexFixture {};

// No result is scripted for checkPrivacyPolicy, so the first attempt, which asks for one, cannot
// succeed and the same call goes out again without asking. Java().CallsTo() sees both attempts,
// hence two entries. The fixture's NativeCalls() lists the calls that ran, so a retried call shows
// up there once.
TEST_F(NativeCallTest, AMethodThatReturnsNothingIsCalledAgainWithoutAskingForAResult) {
  Sdk().CheckPrivacyPolicy();
  std::vector<bridge::RecordedCall> calls = Java().CallsTo("checkPrivacyPolicy");
  // This must be an ASSERT: the lines below index calls[0] and calls[1], which would be out of
  // range if the retry had not happened.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_TRUE(calls[0].ResultAsked());
  EXPECT_FALSE(calls[1].ResultAsked());
  // The retry has to repeat the arguments unchanged. The call table below relies on this, because
  // LastArgs() looks at the last recorded call, which for a method without a result is the retry.
  EXPECT_EQ(calls[0].args, calls[1].args);
}

// A scripted text satisfies the first attempt, so there must be no second one. A retry after a
// good result would run the native method twice, which matters for methods with side effects.
TEST_F(NativeCallTest, AStringMethodIsCalledOnceAndItsTextReturned) {
  Java().Script("getWallet", bridge::JValue(std::string(R"({"currencies":[]})")));
  EXPECT_EQ(Sdk().GetWalletFromSdk(), std::optional<std::string>(R"({"currencies":[]})"));
  EXPECT_EQ(Java().CallsTo("getWallet").size(), 1u);
}

// The scripted exception is raised on the attempt that asks for a result and again on the retry.
// The getter swallows both and gives nullopt, so a caller cannot tell a Java failure from a null
// result except through the log.
TEST_F(NativeCallTest, AJavaFailureOfAStringMethodIsRetriedWithoutResultAndGivesAbsent) {
  Java().ScriptFailure("getConfigValue", bridge::JavaException::Runtime, "boom");
  // The capture has to exist before the call, since it is there to collect what the call logs.
  engine::LogCapture log;
  EXPECT_EQ(Sdk().GetConfigValue("key"), std::nullopt);
  // The retry failed too: reported in the log, never to the caller.
  EXPECT_EQ(log.Count("native call getConfigValue failed"), 1u);
  std::vector<bridge::RecordedCall> calls = Java().CallsTo("getConfigValue");
  // Two entries prove that an exception, and not only a missing result, leads to the retry. The
  // size is asserted first because calls[1] is read next.
  ASSERT_EQ(calls.size(), 2u);
  EXPECT_FALSE(calls[1].ResultAsked());
  // The retry still carries the key, so a native method that has no return value would get its
  // full argument list on the second attempt.
  EXPECT_EQ(calls[1].args, Args{S("key")});
}

// Null and empty text are different answers: JValue() comes back as nullopt, while a scripted ""
// comes back as a present, empty string. Turning empty into absent would hide a configuration
// value that is deliberately blank.
TEST_F(NativeCallTest, ANullStringResultIsAbsentAndUnchanged) {
  Java().Script("getConfigValue", bridge::JValue());
  EXPECT_EQ(Sdk().GetConfigValue("missing"), std::nullopt);
  // Scripting the same method again replaces the earlier null result for the calls that follow.
  Java().Script("getConfigValue", bridge::JValue(std::string("")));
  EXPECT_EQ(Sdk().GetConfigValue("empty"), std::optional<std::string>(""));
}

// A lone null argument must not be taken for an empty argument list. SetCustomBundleId(nullopt)
// sends a list of size one holding a null, while RequestGameConfig(), which has no parameters,
// sends a list of size zero. The C++ and native names differ here too: the value goes to
// setApplicationPackageName.
TEST_F(NativeCallTest, ASingleNullArgumentIsAOneElementList) {
  Sdk().SetCustomBundleId(std::nullopt);
  EXPECT_EQ(LastArgs("setApplicationPackageName"), Args{Null()});
  Sdk().RequestGameConfig();
  EXPECT_TRUE(LastArgs("requestGameConfig").empty());
}

// Models the time before the host has published its activity: the player class can be found, but
// its currentActivity field is null. The SDK object must treat that as a state that may pass, not
// as a final answer.
class NoActivityTest : public OrvexFixture {
 protected:
  // The base set-up runs first because it prepares the fresh app and SDK object. Registering the
  // class afterwards makes the null currentActivity the state that the test body starts from.
  void SetUp() override {
    OrvexFixture::SetUp();
    // The player class exists, but no activity has been published yet.
    bridge::Runtime::Instance().RegisterClass(OrvexAndroidImplementation::PlayerActivityClassName)
        .StaticField("currentActivity", bridge::JValue());
  }
};

// Without an activity, the getters fall back to nullopt for texts, false for flags and zero for
// numbers, and a call without a result is dropped quietly. None of them throws.
TEST_F(NoActivityTest, WithoutAnActivityNothingIsCalledAndGettersGiveTheirDefaults) {
  Java().Record(bridge::RecordingRuntime::DefaultActivityClassName);
  // A result of "3" is scripted on purpose. GetPrivValue() still gives 0 below, which shows that
  // the default comes from the missing activity and not from a missing result; with an activity
  // the same text would convert to 3.
  Java().Script("getPrivValue", bridge::JValue(std::string("3")));
  EXPECT_EQ(Sdk().GetWalletFromSdk(), std::nullopt);
  EXPECT_FALSE(Sdk().IsLoggedIn());
  EXPECT_EQ(Sdk().GetPrivValue(), 0);
  EXPECT_EQ(Sdk().GetLongFirebaseRemoteConfig("k", "n"), 0);
  EXPECT_EQ(Sdk().GetDoubleFirebaseRemoteConfig("k", "n"), 0.0);
  Sdk().RequestUserData();
  // Count() covers every recorded call, so zero also rules out a first attempt or a retry made on
  // some other target.
  EXPECT_EQ(Java().Count(), 0u);
}

// A failed lookup is not remembered, but a successful one is. GetUserId() runs while the field is
// null and gives nullopt; once an activity is installed, the next call looks again, finds it and
// keeps it.
TEST_F(NoActivityTest, TheActivityIsLookedUpUntilFoundAndThenKept) {
  EXPECT_EQ(Sdk().GetUserId(), std::nullopt);
  bridge::JObject first = Java().InstallActivity(OrvexAndroidImplementation::PlayerActivityClassName);
  Sdk().RequestUserData();
  // One RequestUserData() gives two entries, the attempt that asks for a result and the retry.
  // Both must happen after the activity appeared, as the earlier GetUserId() reached nothing.
  ASSERT_EQ(Java().CallsTo("requestUserData").size(), 2u);
  EXPECT_EQ(Java().CallsTo("requestUserData").back().target, first);
  // A later activity is not picked up: the first one is kept for the process.
  Java().InstallActivity(OrvexAndroidImplementation::PlayerActivityClassName);
  // The second installed activity is now the current one, yet the target must still be the first.
  // Code that looked up the activity on each call would fail here.
  Sdk().RequestUserData();
  EXPECT_EQ(Java().CallsTo("requestUserData").back().target, first);
}

// ---- the call table -------------------------------------------------------------------------

struct CallCase {
  // Used as the test's name by the lambda at the end of each suite, so it must be unique within
  // its suite and hold only characters that GoogleTest accepts in names, which excludes spaces and
  // dashes.
  const char* label;
  // Takes the SDK object as a parameter because the cases are built when the suites are
  // registered, before any fixture or SDK object exists. The lambdas must therefore capture
  // nothing from a test.
  std::function<void(OrvexAndroidImplementation&)> call;
  // The name on the Java side, which need not match the C++ one: EnablePushNotifications() sends
  // "enableNotifications", and DisablePushNotifications() sends the singular
  // "disableNotification". These strings are the contract with the native code, so a rename in C++
  // must leave them as they are.
  const char* method;
  Args args;
};

// Runs each CallCase against a fresh SDK object. Some TEST_F tests further down use this class as
// well; they must not call GetParam(), which is valid only inside a TEST_P.
class CallTableTest : public OrvexFixture, public ::testing::WithParamInterface<CallCase> {};

// Runs the case's lambda and then compares both the native calls that ran and the arguments of the
// last one. To cover a new SDK method, add a CallCase to a suite; this body needs no change.
TEST_P(CallTableTest, SendsTheNativeMethodWithItsArgumentsInWireOrder) {
  const CallCase& c = GetParam();
  c.call(Sdk());
  std::vector<std::string> ran = NativeCalls();
  // Comparing the whole list, not just looking for the name, makes an extra native call fail the
  // case. It is also an ASSERT, since the arguments mean little if the wrong method ran.
  ASSERT_EQ(ran, std::vector<std::string>{c.method});
  EXPECT_EQ(LastArgs(c.method), c.args) << "sent " << Show(LastArgs(c.method)) << ", expected " << Show(c.args);
}

using Impl = OrvexAndroidImplementation;

// Optional arguments are treated in two ways. OrvexInit() with no ids sends only two arguments,
// leaving the third out, while most other calls keep a null in its place.
// RequestFirebaseRemoteConfig() sends its 3600 as a 64-bit integer, whereas SavePrivValue() and
// CheckAgeGate() send 32-bit ones.
INSTANTIATE_TEST_SUITE_P(
    StartUpAndIdentity, CallTableTest,
    ::testing::Values(
        CallCase{"Staging", [](Impl& s) { s.SetStagingEnvironment(); }, "setStagingEnvironment", {}},
        CallCase{"Production", [](Impl& s) { s.SetProductionEnvironment(); }, "setProductionEnvironment", {}},
        CallCase{"Plugin", [](Impl& s) { s.SetPluginInformation("P", "1"); }, "setPluginInformation", {S("P"), S("1")}},
        CallCase{"InitWithoutIds", [](Impl& s) { s.OrvexInit(false, true, std::nullopt); }, "init", {B(false), B(true)}},
        CallCase{"InitWithIds",
                 [](Impl& s) {
                   // The ids travel as a single JSON text, so one entry "adjust" with value "a1"
                   // must arrive as {"adjust":"a1"} in the third argument, after the two flags in
                   // the order they were passed.
                   OrderedMap<std::string> ids;
                   ids["adjust"] = "a1";
                   s.OrvexInit(true, false, ids);
                 },
                 "init",
                 {B(true), B(false), S(R"({"adjust":"a1"})")}},
        CallCase{"ConfirmUserIdChange", [](Impl& s) { s.ConfirmUserIdChange(); }, "confirmUserIdChange", {}},
        CallCase{"SetUserId", [](Impl& s) { s.SetUserId("fb", "u1"); }, "setUserId", {S("fb"), S("u1")}},
        CallCase{"AddExternalId", [](Impl& s) { s.AddExternalId("p", "i"); }, "addExternalId", {S("p"), S("i")}},
        CallCase{"RemoveExternalId", [](Impl& s) { s.RemoveExternalId("p"); }, "removeExternalId", {S("p")}},
        CallCase{"RequestGameConfig", [](Impl& s) { s.RequestGameConfig(); }, "requestGameConfig", {}},
        CallCase{"RemoteConfig", [](Impl& s) { s.RequestFirebaseRemoteConfig(3600); }, "requestFirebaseRemoteConfig",
                 {L(3600)}},
        CallCase{"RemoteDefaults", [](Impl& s) { s.SetFirebaseRemoteConfigDefaults("{}"); },
                 "setFirebaseRemoteConfigDefaults", {S("{}")}},
        CallCase{"CheckPrivacyPolicy", [](Impl& s) { s.CheckPrivacyPolicy(); }, "checkPrivacyPolicy", {}},
        CallCase{"SavePrivValue", [](Impl& s) { s.SavePrivValue(2); }, "savePrivValue", {I(2)}},
        CallCase{"CheckAgeGate", [](Impl& s) { s.CheckAgeGate(true, 16); }, "checkAgeGate", {B(true), I(16)}},
        CallCase{"Permission",
                 [](Impl& s) { s.RequestDangerousPermission(Impl::Permissions::CAMERA, "why", "denied"); },
                 "requestDangerousPermission",
                 {S("android.permission.CAMERA"), S("why"), S("denied")}},
        CallCase{"AppSettings", [](Impl& s) { s.ShowAppSettings(); }, "showAppSettings", {}},
        CallCase{"NativeDialog", [](Impl& s) { s.ShowNativeDialog("t", "m", "b"); }, "showNativeDialog",
                 {S("t"), S("m"), S("b")}},
        CallCase{"Fps", [](Impl& s) { s.RecordFPSValue(59.5); }, "recordFPSValue", {D(59.5)}},
        CallCase{"MoreApps", [](Impl& s) { s.RequestMoreApps(); }, "requestMoreApps", {}},
        CallCase{"PlayMoreApps", [](Impl& s) { s.PlayMoreApps(); }, "playMoreApps", {}},
        CallCase{"EnablePush", [](Impl& s) { s.EnablePushNotifications(); }, "enableNotifications", {}},
        CallCase{"DisablePush", [](Impl& s) { s.DisablePushNotifications(); }, "disableNotification", {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.label); });

// Absent texts keep their place as Java nulls, so SubtractCurrencyFromWallet() still sends seven
// arguments when four are nullopt. Perks are sent as one JSON text, and a perk with only a name
// still writes its three lists as empty arrays. Giving every argument of a call a different text,
// such as "r", "l", "d", "t" and "c", makes a swap of two of them visible.
INSTANTIATE_TEST_SUITE_P(
    PlayerData, CallTableTest,
    ::testing::Values(
        CallCase{"UpdatePlayerData", [](Impl& s) { s.UpdatePlayerData(); }, "updatePlayerData", {}},
        CallCase{"Transactions", [](Impl& s) { s.ProcessUserDataTransactions("[]", "r", "l", "d", "t", "c"); },
                 "processUserDataTransactions", {S("[]"), S("r"), S("l"), S("d"), S("t"), S("c")}},
        CallCase{"AddCurrency", [](Impl& s) { s.AddCurrencyToWallet(25, 10, "r", "l", "d", "t", "c"); },
                 "addCurrencyToWallet", {I(25), I(10), S("r"), S("l"), S("d"), S("t"), S("c")}},
        CallCase{"SubtractCurrency",
                 [](Impl& s) { s.SubtractCurrencyFromWallet(28, 3, "r", std::nullopt, std::nullopt, std::nullopt, std::nullopt); },
                 "subtractCurrencyFromWallet", {I(28), I(3), S("r"), Null(), Null(), Null(), Null()}},
        CallCase{"AddItem", [](Impl& s) { s.AddItemToInventory(100077, 1, "r", "l", "d", "t", "c"); },
                 "addItemToInventory", {I(100077), I(1), S("r"), S("l"), S("d"), S("t"), S("c")}},
        CallCase{"SubtractItem", [](Impl& s) { s.SubtractItemFromInventory(100088, 2, "r", "l", "d", "t", "c"); },
                 "subtractItemFromInventory", {I(100088), I(2), S("r"), S("l"), S("d"), S("t"), S("c")}},
        // No perks: the perk argument is a Java null, not the text "null".
        CallCase{"BuyBundleWithoutPerks",
                 [](Impl& s) { s.BuyBundle(7, "ItemBought", "Shop", "d", "t", std::nullopt, "cb"); },
                 "buyBundle", {I(7), S("ItemBought"), S("Shop"), S("d"), S("t"), Null(), S("cb")}},
        CallCase{"BuyBundleWithPerks",
                 [](Impl& s) { s.BuyBundle(7, "r", "l", "d", "t", std::vector<PerkItem>{PerkItem("P")}, "cb"); },
                 "buyBundle",
                 {I(7), S("r"), S("l"), S("d"), S("t"),
                  S(R"([{"name":"P","priceReductions":[],"additions":[],"gachaWeights":[]}])"), S("cb")}},
        CallCase{"OpenGacha", [](Impl& s) { s.OpenGacha(100088, "r", "l", "d", std::nullopt, "cb"); }, "openGacha",
                 {I(100088), S("r"), S("l"), S("d"), Null(), S("cb")}},
        CallCase{"CurrencyLimit", [](Impl& s) { s.SetCurrencyLimit(25, 99); }, "setCurrencyLimit", {I(25), I(99)}},
        CallCase{"ItemLimit", [](Impl& s) { s.SetItemLimit(49, 1); }, "setItemLimit", {I(49), I(1)}},
        CallCase{"ResetPlayerData", [](Impl& s) { s.ResetPlayerData(); }, "resetPlayerData", {}},
        CallCase{"ResetWallet", [](Impl& s) { s.ResetWallet(); }, "resetWallet", {}},
        CallCase{"ResetInventory", [](Impl& s) { s.ResetInventory(); }, "resetInventory", {}},
        CallCase{"ResetData", [](Impl& s) { s.ResetData(); }, "resetData", {}},
        CallCase{"CreateUniqueItem", [](Impl& s) { (void)s.CreateUniquePlayerItem(49, "u-1"); }, "createUniqueItem",
                 {I(49), S("u-1")}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.label); });

// The four progress-update and claim calls take (reason, reasonDetails,
// location) and send (reason, location, reasonDetails).
INSTANTIATE_TEST_SUITE_P(
    Missions, CallTableTest,
    ::testing::Values(
        CallCase{"UpdateBoth",
                 [](Impl& s) { s.UpdateContainerAndMissionProgress("[c]", "[m]", "reason", "details", "location", "tx"); },
                 "updateContainerAndMissionProgress",
                 {S("[c]"), S("[m]"), S("reason"), S("location"), S("details"), S("tx")}},
        CallCase{"UpdateContainers",
                 [](Impl& s) { s.UpdateContainerProgress("[c]", "reason", "details", "location", "tx"); },
                 "updateContainerProgress", {S("[c]"), S("reason"), S("location"), S("details"), S("tx")}},
        CallCase{"UpdateMissions", [](Impl& s) { s.UpdateMissionProgress("[m]", "reason", "details", "location", "tx"); },
                 "updateMissionProgress", {S("[m]"), S("reason"), S("location"), S("details"), S("tx")}},
        CallCase{"ClaimContainers",
                 [](Impl& s) { s.ClaimContainersReward("[c]", "reason", "details", "location", "tx"); },
                 "claimContainersReward", {S("[c]"), S("reason"), S("location"), S("details"), S("tx")}},
        CallCase{"ClaimMissions", [](Impl& s) { s.ClaimMissionsReward("[m]", "reason", "details", "location", "tx"); },
                 "claimMissionsReward", {S("[m]"), S("reason"), S("location"), S("details"), S("tx")}},
        CallCase{"ResetMissions", [](Impl& s) { s.ResetMissionData(); }, "resetMissionData", {}},
        CallCase{"GameData", [](Impl& s) { (void)s.GetOrvexGameDataFromSdk(); }, "getOrvexGameData", {}},
        CallCase{"Containers", [](Impl& s) { (void)s.GetContainersConfigurationFromSdk(); },
                 "getContainersConfiguration", {}},
        CallCase{"MissionsConfig", [](Impl& s) { (void)s.GetMissionsConfigurationFromSdk(); },
                 "getMissionsConfiguration", {}},
        CallCase{"ContainerProgress", [](Impl& s) { (void)s.GetUserAllContainerProgressFromSdk(); },
                 "getUserAllContainerProgress", {}},
        CallCase{"MissionProgress", [](Impl& s) { (void)s.GetUserAllMissionProgressFromSdk(); },
                 "getUserAllMissionProgress", {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.label); });

// A missing validation object in UserLogin() is sent as the text "null", because the JSON value
// itself is written out; this differs from the missing perks of BuyBundle(), which become a Java
// null. Names may be turned round as well: velmoraConnectLogin() sends "loginVelmoraConnect", and
// velmoraConnectOpenDashboard() sends plain "openDashboard".
INSTANTIATE_TEST_SUITE_P(
    UserDataAndLogin, CallTableTest,
    ::testing::Values(
        CallCase{"RequestUserData", [](Impl& s) { s.RequestUserData(); }, "requestUserData", {}},
        CallCase{"Merge", [](Impl& s) { s.MergeUserData("data", "local"); }, "mergeUserData", {S("data"), S("local")}},
        CallCase{"MergeConflictDialog", [](Impl& s) { s.ShowMergeConflictDialog("t", "m", "l", "r", "g"); },
                 "showMergeConflictDialog", {S("t"), S("m"), S("l"), S("r"), S("g")}},
        CallCase{"SyncErrorDialog", [](Impl& s) { s.ShowSyncErrorDialog("t", "m", "s"); }, "showSyncErrorDialog",
                 {S("t"), S("m"), S("s")}},
        // Same native name as the sync-error dialog, told apart by five arguments.
        CallCase{"MergeFailedDialog", [](Impl& s) { s.ShowMergeFailedDialog("t", "m", "retry", "data", "type"); },
                 "showSyncErrorDialog", {S("t"), S("m"), S("retry"), S("data"), S("type")}},
        CallCase{"SetPrivate", [](Impl& s) { s.SetPrivateGameState("{}"); }, "setPrivateGameState", {S("{}")}},
        CallCase{"GetPrivate", [](Impl& s) { (void)s.GetPrivateGameState(); }, "getPrivateGameState", {}},
        CallCase{"SetPublic", [](Impl& s) { s.SetPublicGameState("{}"); }, "setPublicGameState", {S("{}")}},
        CallCase{"OtherUsers", [](Impl& s) { s.GetOtherUsersGameState("fb", "[\"a\"]"); }, "getOtherUsersGameState",
                 {S("fb"), S("[\"a\"]")}},
        CallCase{"LoginWithoutValidation", [](Impl& s) { s.UserLogin("id", "fb", "tok", nullptr); }, "userLogin",
                 {S("id"), S("fb"), S("tok"), S("null")}},
        CallCase{"LoginWithValidation",
                 [](Impl& s) { s.UserLogin("id", "fb", "tok", nlohmann::ordered_json{{"sig", "x"}}); }, "userLogin",
                 {S("id"), S("fb"), S("tok"), S(R"({"sig":"x"})")}},
        CallCase{"Logout", [](Impl& s) { s.UserLogout(true); }, "userLogout", {B(true)}},
        CallCase{"Guest", [](Impl& s) { s.UserPlayAsGuest(); }, "userPlayAsGuest", {}},
        CallCase{"Unauthorized", [](Impl& s) { s.ShowUnauthorizedDialog("t", "m", "l", "g"); },
                 "showUnauthorizedDialog", {S("t"), S("m"), S("l"), S("g")}},
        CallCase{"VelmoraLogin", [](Impl& s) { s.velmoraConnectLogin("google"); }, "loginVelmoraConnect",
                 {S("google")}},
        CallCase{"VelmoraLogout", [](Impl& s) { s.velmoraConnectLogout(); }, "logoutVelmoraConnect", {}},
        CallCase{"VelmoraUserInfo", [](Impl& s) { s.velmoraConnectUserInfo(); }, "getUserInfo", {}},
        CallCase{"VelmoraDashboard", [](Impl& s) { s.velmoraConnectOpenDashboard(); }, "openDashboard", {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.label); });

// The three forms of GetLocalization() go to three different native methods: no arguments to
// getLocalization, a list to getLocalizationArgs as a JSON array, and a map to getLocalizationMap
// as a JSON object. Lists of texts elsewhere, such as the help center's tags, are also packed into
// one JSON array and not sent as separate arguments.
INSTANTIATE_TEST_SUITE_P(
    LiveOps, CallTableTest,
    ::testing::Values(
        CallCase{"RequestDailyBonus", [](Impl& s) { s.RequestDailyBonus(); }, "requestDailyBonus", {}},
        CallCase{"ShowDailyBonusNative", [](Impl& s) { s.ShowDailyBonusNative(); }, "showDailyBonus", {}},
        CallCase{"CollectDailyBonus", [](Impl& s) { s.CollectDailyBonus(); }, "collectDailyBonus", {}},
        CallCase{"RequestSplash", [](Impl& s) { s.RequestSplashScreen("start"); }, "requestSplashScreen", {S("start")}},
        CallCase{"ShowSplash", [](Impl& s) { s.ShowSplashScreen(); }, "showSplashScreen", {}},
        CallCase{"RequestPromotions", [](Impl& s) { s.RequestPromotions(); }, "requestPromotions", {}},
        CallCase{"BundlePromotion", [](Impl& s) { (void)s.GetBundlePromotion(7); }, "getBundlePromotion", {I(7)}},
        CallCase{"PromotionScreen", [](Impl& s) { s.ShowPromotionScreen(3); }, "showPromotionScreen", {I(3)}},
        CallCase{"RequestTiered", [](Impl& s) { s.RequestTieredEvents(); }, "requestTieredEvents", {}},
        CallCase{"ShowTiered", [](Impl& s) { s.ShowTieredEventProgress(4); }, "showTieredEventProgress", {I(4)}},
        CallCase{"ClaimTier", [](Impl& s) { s.ClaimTierRewards(4, 2); }, "claimTierReward", {I(4), I(2)}},
        CallCase{"ClaimToken", [](Impl& s) { s.ClaimToken("tok", "DEEPLINK"); }, "claimToken",
                 {S("tok"), S("DEEPLINK")}},
        CallCase{"ServerTime", [](Impl& s) { s.RequestServerTime(); }, "requestServerTime", {}},
        CallCase{"ImagePath", [](Impl& s) { (void)s.GetImagePath("http://x/a.png"); }, "getImagePath",
                 {S("http://x/a.png")}},
        CallCase{"RequestImage", [](Impl& s) { s.RequestImage("http://x/a.png", 9, "item"); }, "requestImage",
                 {S("http://x/a.png"), I(9), S("item")}},
        CallCase{"ClearDiskCache", [](Impl& s) { s.ClearDiskCache(); }, "clearDiskCache", {}},
        CallCase{"Preload", [](Impl& s) { s.PreloadItemAndBundleImages(); }, "preloadItemAndBundleImages", {}},
        CallCase{"RequestBundles", [](Impl& s) { s.RequestAssetBundles(); }, "requestAssetBundles", {}},
        CallCase{"AllBundles", [](Impl& s) { (void)s.GetAllAssetBundles(); }, "getAssetBundles", {}},
        CallCase{"RequestLocalization", [](Impl& s) { s.RequestLocalization("de_DE", true); }, "requestLocalization",
                 {S("de_DE"), B(true)}},
        CallCase{"Localization", [](Impl& s) { (void)s.GetLocalization("k", "d"); }, "getLocalization",
                 {S("k"), S("d")}},
        CallCase{"LocalizationArgs",
                 [](Impl& s) { (void)s.GetLocalization("k", "d", std::vector<std::string>{"a", "b"}); },
                 "getLocalizationArgs", {S("k"), S("d"), S(R"(["a","b"])")}},
        CallCase{"LocalizationMap",
                 [](Impl& s) {
                   // The map's type is spelled out so that overload resolution picks the map form;
                   // a vector of strings would go to getLocalizationArgs instead.
                   OrderedMap<std::string> args;
                   // A single entry name = Ana must arrive as the text {"name":"Ana"}, after the
                   // key and the default text.
                   args["name"] = "Ana";
                   (void)s.GetLocalization("k", "d", args);
                 },
                 "getLocalizationMap", {S("k"), S("d"), S(R"({"name":"Ana"})")}},
        CallCase{"HelpCenter",
                 [](Impl& s) { s.ShowHelpCenterWebview("https://help", std::vector<std::string>{"VIP", "MIB"}); },
                 "showZendeskWebViewHelpCenter", {S("https://help"), S(R"(["VIP","MIB"])")}},
        CallCase{"AppRate", [](Impl& s) { s.ShowAppRatePopup("no", "later", "msg", "https://fb", 3, 5); },
                 "showAppRatePopup", {S("no"), S("later"), S("msg"), S("https://fb"), I(3), I(5)}},
        CallCase{"ClearLog", [](Impl& s) { (void)s.clearLog(); }, "clearLog", {}},
        CallCase{"GetLog", [](Impl& s) { (void)s.getLog(); }, "getLog", {}}),
    [](const ::testing::TestParamInfo<CallCase>& info) { return std::string(info.param.label); });

// These operations are part of the shared SDK interface but send nothing to Java here. Callers can
// use them without checking the platform, but no native call follows from them.
TEST_F(CallTableTest, AdvertOperationsDoNothingOnAndroid) {
  Sdk().RequestRewardVideo("l", "t");
  Sdk().PlayRewardVideo("l", "t");
  Sdk().RequestInterstitial();
  Sdk().PlayInterstitial("p");
  Sdk().RequestBannerAd("top", "banner");
  Sdk().ShowBannerAd();
  Sdk().HideBannerAd();
  Sdk().SetAdTestDevice("d");
  Sdk().ClosedParentalGate(true);
  Sdk().RequestATTPermission();
  // The answer is true although no advert was ever requested, so on Android it says nothing about
  // whether an advert is loaded.
  EXPECT_TRUE(Sdk().IsAdAvailable(EnumAdType::Interstitial));
  // The count is taken after IsAdAvailable() too, so the availability check must also be answered
  // without asking Java.
  EXPECT_EQ(Java().Count(), 0u);
}

// A plain TEST is enough, because the constants can be read without an SDK object or a Java
// runtime.
TEST(PermissionsTest, EveryConstantIsTheAndroidPermissionOfItsName) {
  using P = OrvexAndroidImplementation::Permissions;
  // Each name is written out as text next to its constant, so a constant holding another
  // permission's string is caught, not just a misspelt one. A new constant has to be added here by
  // hand; nothing detects one that was left out.
  const std::vector<std::pair<std::string, const char*>> constants = {
      {"READ_CALENDAR", P::READ_CALENDAR},   {"WRITE_CALENDAR", P::WRITE_CALENDAR},
      {"CAMERA", P::CAMERA},                 {"READ_CONTACTS", P::READ_CONTACTS},
      {"WRITE_CONTACTS", P::WRITE_CONTACTS}, {"GET_ACCOUNTS", P::GET_ACCOUNTS},
      {"ACCESS_FINE_LOCATION", P::ACCESS_FINE_LOCATION}, {"ACCESS_COARSE_LOCATION", P::ACCESS_COARSE_LOCATION},
      {"RECORD_AUDIO", P::RECORD_AUDIO},     {"READ_PHONE_STATE", P::READ_PHONE_STATE},
      {"CALL_PHONE", P::CALL_PHONE},         {"SEND_SMS", P::SEND_SMS},
      {"RECEIVE_SMS", P::RECEIVE_SMS},       {"READ_SMS", P::READ_SMS},
      {"WRITE_EXTERNAL_STORAGE", P::WRITE_EXTERNAL_STORAGE}, {"READ_EXTERNAL_STORAGE", P::READ_EXTERNAL_STORAGE}};
  // The name is a std::string, so this compares characters and not pointers. For CAMERA the
  // expected text is "android.permission.CAMERA", the same one that the Permission case of the
  // call table sends.
  for (const auto& [name, value] : constants) EXPECT_EQ(value, "android.permission." + name);
}

// ---- privacy settings screen --------------------------------------------------------------------

TEST_F(CallTableTest, PrivacySettingsFollowTheReceiversChecks) {
  // The setting is changed in the configure callback, so it is in place before the receiver wakes.
  // QuietReceiver() does not start the SDK, which keeps start-up calls out of the counts below.
  Orvex& receiver = QuietReceiver([](Orvex& r) { r.checkPrivacyPolicyAndroid = false; });
  Sdk().ShowPrivacyPolicySettings();
  EXPECT_EQ(Java().Count(), 0u);  // privacy check off: nothing

  // The same receiver is changed after it woke, and the next call must follow the new value. The
  // SDK object therefore has to read the setting on each call and must not keep a copy.
  receiver.checkPrivacyPolicyAndroid = true;
  Sdk().ShowPrivacyPolicySettings();
  EXPECT_EQ(NativeCalls(), std::vector<std::string>{"showPrivacyPolicySettings"});

  // Forgets the showPrivacyPolicySettings call made just above; otherwise the zero count at the
  // end could not hold.
  Java().Clear();
  int shown = 0;
  // The hook stands in for the template's settings screen and only counts. It captures the local
  // counter by reference, so it must be called only while this test body is running.
  OrvexImplementationBase::SetPrivacyPolicySettingsScreenHook([&] { ++shown; });
  // With the template switched on, the hook replaces the native screen: it runs once and Java gets
  // no call. The receiver's privacy check is still on here, so this covers only the choice between
  // the two screens.
  Orvex::UsePrivacyPolicyTemplate = true;
  Sdk().ShowPrivacyPolicySettings();
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(Java().Count(), 0u);
}

// Both read the receiver's designer settings; without a receiver they throw
// what their headers say, and send nothing.
TEST_F(CallTableTest, WithoutAReceiverRegisterDeviceAndPrivacySettingsThrow) {
  // The counter is there to prove that the hook is not reached: an exception thrown after the
  // screen had been shown would pass the EXPECT_THROW checks but fail the last one.
  int shown = 0;
  OrvexImplementationBase::SetPrivacyPolicySettingsScreenHook([&] { ++shown; });
  EXPECT_THROW(Sdk().RegisterDevice(), OrvexReceiverNotFound);
  EXPECT_THROW(Sdk().ShowPrivacyPolicySettings(), OrvexReceiverNotFound);
  // The switch to the template must not get round the receiver check. The call throws with the
  // template off and with it on, so the receiver is needed before either screen is chosen.
  Orvex::UsePrivacyPolicyTemplate = true;
  EXPECT_THROW(Sdk().ShowPrivacyPolicySettings(), OrvexReceiverNotFound);
  EXPECT_EQ(Java().Count(), 0u);
  EXPECT_EQ(shown, 0);
  // "init" without a receiver is sent alone: no "registerDevice", no throw.
  EXPECT_NO_THROW(Sdk().OrvexInit(false, false, std::nullopt));
  // Nothing was recorded before OrvexInit(), as the count above shows, so this list holds only
  // what that call sent.
  EXPECT_EQ(NativeCalls(), std::vector<std::string>{"init"});
}

}  // namespace
}  // namespace orvex::coretest
