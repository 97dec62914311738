// The receiver's message entry points: every native message reaches its
// callback object's event; a message that fails ends with one log line and
// the next one is handled normally.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/log_capture.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/asset_bundles_callbacks.h"
#include "sdk/callbacks/config_callbacks.h"
#include "sdk/callbacks/daily_bonus_callbacks.h"
#include "sdk/callbacks/deep_link_callbacks.h"
#include "sdk/callbacks/game_data_callbacks.h"
#include "sdk/callbacks/image_loading_callbacks.h"
#include "sdk/callbacks/initialization_callbacks.h"
#include "sdk/callbacks/localization_callbacks.h"
#include "sdk/callbacks/missions_callbacks.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/callbacks/promotions_callbacks.h"
#include "sdk/callbacks/server_time_callbacks.h"
#include "sdk/callbacks/social_login_callbacks.h"
#include "sdk/callbacks/splash_screen_callbacks.h"
#include "sdk/callbacks/tiered_events_callbacks.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/callbacks/velmora_connect_callback.h"
#include "tests/sdk/core/orvex_test_fixture.h"

namespace orvex::coretest {
namespace {

/// Subscribes a probe that counts raises of one event.
using Probe = std::function<void(OrvexAndroidImplementation&, std::function<void()>)>;

// Builds a Probe for an event that belongs to one of the callback objects. It has to be a macro
// because both arguments are member names pasted into the expression. The generic parameter pack
// accepts whatever the event passes, so events with different signatures share one form. The inner
// lambda copies hit, since the subscription lives on after the probe itself has returned.
#define EVENT(object, event)                                                            \
  [](OrvexAndroidImplementation& sdk, std::function<void()> hit) {                      \
    sdk.object.event.Add("probe", [hit](auto&&...) { hit(); });                         \
  }

// One row of the table: the message name, a payload, and the probe for the event that has to
// follow. The pointers refer to string literals, so copying a row is cheap and leaves nothing
// dangling. The message also serves as the name of the generated test, so it must be unique and
// made of letters, digits and underscores.
struct MessageCase {
  const char* message;
  const char* payload;
  Probe probe;
};

// One entry per message of the dispatch table, with a payload its fire
// operation accepts.
const std::vector<MessageCase>& Cases() {
  // Built on first use and then kept for the whole run, so the returned reference stays valid for
  // each caller. The order of the rows matters: MessageTableTest compares the names with the
  // receiver's own list position by position. A new message therefore needs a row at the matching
  // place, with a payload that its handler can read, or that test or the dispatch test fails.
  static const std::vector<MessageCase> cases = {
      {"InitializationCompleted", "ignored", EVENT(InitializationCallbacks, OnInitializationCompleted)},
      {"UserIdChangeRequest", "user-2", EVENT(InitializationCallbacks, OnUserIdChangeRequest)},
      {"UserIdChangeCompleted", "", EVENT(InitializationCallbacks, OnUserIdChangeCompleted)},
      {"GameVersionStatus", "FORCED", EVENT(InitializationCallbacks, OnGameVersionStatus)},
      {"VelmoraLoginSuccessful", R"({"token":"t"})", EVENT(VelmoraConnectCallback, OnVelmoraLoginSuccessful)},
      {"VelmoraLoginFailed", R"({"error":"e"})", EVENT(VelmoraConnectCallback, OnVelmoraLoginFailed)},
      {"AdsInitialized", "", EVENT(AdvertisementCallbacks, OnAdsInitialized)},
      {"AdAvailable", "RewardVideo", EVENT(AdvertisementCallbacks, OnAdAvailable)},
      {"AdNotAvailable", "Interstitial", EVENT(AdvertisementCallbacks, OnAdNotAvailable)},
      {"AdStart", "RewardVideo", EVENT(AdvertisementCallbacks, OnAdStarted)},
      {"AdFinished", R"({"adType":"RewardVideo"})", EVENT(AdvertisementCallbacks, OnAdFinished)},
      {"OpenParentalGate", "", EVENT(AdvertisementCallbacks, OnOpenParentalGate)},
      {"ConfigUpdated", "", EVENT(ConfigCallbacks, OnConfigUpdated)},
      {"ConfigError", R"({"id":1,"name":"ConfigError"})", EVENT(ConfigCallbacks, OnConfigError)},
      {"FirebaseRemoteConfigUpdated", "", EVENT(ConfigCallbacks, OnFirebaseRemoteConfigUpdated)},
      {"OrvexGameDataAvailable", "{}", EVENT(GameDataCallbacks, OnOrvexGameDataAvailable)},
      {"OrvexGameDataError", R"({"id":2})", EVENT(GameDataCallbacks, OnOrvexGameDataError)},
      {"MissionConfigurationAvailable", R"({"containers":"[]","missions":"[]"})",
       EVENT(MissionsCallbacks, OnMissionConfigurationAvailable)},
      {"MissionConfigurationNotAvailable", "", EVENT(MissionsCallbacks, OnMissionConfigurationNotAvailable)},
      {"MissionConfigurationError", R"({"id":3})", EVENT(MissionsCallbacks, OnMissionConfigurationError)},
      {"UserDataAvailable", R"({})", EVENT(UserDataCallbacks, OnUserDataAvailable)},
      {"UserDataError", R"({"error":{"id":4}})", EVENT(UserDataCallbacks, OnUserDataError)},
      {"UserDataMergeConflict", R"({"localData":{},"remoteData":{}})", EVENT(UserDataCallbacks, OnUserDataMergeConflict)},
      {"UserDataMergeSuccessful", R"({})", EVENT(UserDataCallbacks, OnUserDataMergeSuccessful)},
      {"UserDataMergeFailed", R"({"mergeData":"d","mergeType":"local"})", EVENT(UserDataCallbacks, OnUserDataMergeFailed)},
      {"UserDataHandleMerge", "remote", EVENT(UserDataCallbacks, OnUserDataHandleMerge)},
      {"UserDataSyncError", "", EVENT(UserDataCallbacks, OnUserDataSyncError)},
      {"UserDataLockError", "", EVENT(UserDataCallbacks, OnUserDataLockError)},
      {"PlayerDataUpdated", R"({"reason":"ItemBought"})", EVENT(UserDataCallbacks, OnPlayerDataUpdated)},
      {"PlayerDataNewUniqueItem", R"({"newUniqueItemJSON":{"uniqueItem":{"id":49,"uniqueId":"u1"},"reason":"r"}})",
       EVENT(UserDataCallbacks, OnPlayerDataNewUniqueItem)},
      {"PlayerDataEmptyGacha", "", EVENT(UserDataCallbacks, OnPlayerDataEmptyGacha)},
      {"GameStateUpdated", "private", EVENT(UserDataCallbacks, OnGameStateUpdated)},
      {"OtherUsersGameStateLoaded", R"({})", EVENT(UserDataCallbacks, OnOtherUsersGameStateDataLoaded)},
      {"MissionDataUpdated", R"({"reason":"MissionProgress"})", EVENT(UserDataCallbacks, OnMissionDataUpdated)},
      {"LoginSuccessful", R"({"resetData":false,"socialProvider":"facebook","socialId":"1","isGuest":false})",
       EVENT(SocialLoginCallbacks, OnLoginSuccessful)},
      {"LoginFailed", R"({"id":5})", EVENT(SocialLoginCallbacks, OnLoginFailed)},
      {"RequestLogin", "", EVENT(SocialLoginCallbacks, OnRequestLogin)},
      {"LogoutSuccessful", "", EVENT(SocialLoginCallbacks, OnLogoutSuccessful)},
      {"LogoutFailed", R"({"id":6})", EVENT(SocialLoginCallbacks, OnLogoutFailed)},
      {"AuthenticationError", R"({"id":7})", EVENT(SocialLoginCallbacks, OnAuthenticationError)},
      {"AgeGateStatus", R"({"passed":false,"age":"0-12","checkPrivacyPolicy":false})",
       EVENT(AgeGateCallbacks, OnAgeGateStatus)},
      {"PrivacyPolicyStatus", "false", EVENT(PrivacyPolicyCallbacks, OnPrivacyPolicyStatus)},
      {"SplashScreenAvailable", "start", EVENT(SplashScreenCallbacks, OnSplashScreenAvailable)},
      {"SplashScreenNotAvailable", "", EVENT(SplashScreenCallbacks, OnSplashScreenNotAvailable)},
      {"SplashScreenOpen", "", EVENT(SplashScreenCallbacks, OnSplashScreenOpen)},
      {"SplashScreenClosed", "", EVENT(SplashScreenCallbacks, OnSplashScreenClosed)},
      {"SplashScreenOpenShop", "", EVENT(SplashScreenCallbacks, OnSplashScreenOpenShop)},
      {"SplashScreenData", "payload", EVENT(SplashScreenCallbacks, OnSplashScreenData)},
      {"SplashScreenError", R"({"id":8})", EVENT(SplashScreenCallbacks, OnSplashScreenError)},
      {"DailyBonusAvailable", "native", EVENT(DailyBonusCallbacks, OnDailyBonusAvailable)},
      {"DailyBonusNotAvailable", "", EVENT(DailyBonusCallbacks, OnDailyBonusNotAvailable)},
      {"DailyBonusOpen", "", EVENT(DailyBonusCallbacks, OnDailyBonusOpen)},
      {"DailyBonusClosed", "", EVENT(DailyBonusCallbacks, OnDailyBonusClosed)},
      {"DailyBonusReward", "[]", EVENT(DailyBonusCallbacks, OnDailyBonusReward)},
      {"DailyBonusError", R"({"id":9})", EVENT(DailyBonusCallbacks, OnDailyBonusError)},
      {"DeepLinkReceived", R"({"url":"skyhop://x","payload":{}})", EVENT(DeepLinkCallbacks, OnDeepLinkReceived)},
      {"RewardTokenReceived", R"({"token":"t","reward":[],"rewardType":"DEEPLINK"})",
       EVENT(DeepLinkCallbacks, OnRewardTokenReceived)},
      {"RewardTokenClaimed", R"({"reward":[],"rewardType":"DEEPLINK"})", EVENT(DeepLinkCallbacks, OnRewardTokenClaimed)},
      {"RewardTokenClaimFailed", R"({"rewardType":"DEEPLINK"})", EVENT(DeepLinkCallbacks, OnRewardTokenClaimFailed)},
      {"ImageLoadSuccess", R"({"localPath":"/tmp/a.png","imageContext":{}})",
       EVENT(ImageLoadingCallbacks, OnImageLoadSuccess)},
      {"ImageLoadFailed", R"({"imageContext":{},"errorCode":{"id":10}})", EVENT(ImageLoadingCallbacks, OnImageLoadFailed)},
      {"ImagePreloadingCompleted", "", EVENT(ImageLoadingCallbacks, OnImagePreloadingCompleted)},
      {"ServerTimeRequestSuccess", "1700000000000", EVENT(ServerTimeCallbacks, OnServerTimeRequestSuccess)},
      {"ServerTimeRequestFailed", R"({"id":11})", EVENT(ServerTimeCallbacks, OnServerTimeRequestFailed)},
      {"PromotionsAvailable", "[]", EVENT(PromotionsCallbacks, OnPromotionsAvailable)},
      {"PromotionsNotAvailable", "", EVENT(PromotionsCallbacks, OnPromotionsNotAvailable)},
      {"PromotionAmountBought", R"({"promotionId":1,"amountPurchased":2,"maxAmountReached":false})",
       EVENT(PromotionsCallbacks, OnPromotionAmountBought)},
      {"TieredEventsAvailable", "", EVENT(TieredEventsCallbacks, OnTieredEventsAvailable)},
      {"TieredEventsNotAvailable", "", EVENT(TieredEventsCallbacks, OnTieredEventsNotAvailable)},
      {"TieredEventUpdated", R"({"tieredEventId":1})", EVENT(TieredEventsCallbacks, OnTieredEventUpdated)},
      {"TieredEventProgressOpen", "", EVENT(TieredEventsCallbacks, OnTieredEventProgressOpen)},
      {"TieredEventProgressClosed", "", EVENT(TieredEventsCallbacks, OnTieredEventProgressClosed)},
      {"TieredEventsError", R"({"id":12})", EVENT(TieredEventsCallbacks, OnTieredEventsError)},
      {"AssetBundlesAvailable", "[]", EVENT(AssetBundlesCallbacks, OnAssetBundlesAvailable)},
      {"AssetBundlesNotAvailable", "", EVENT(AssetBundlesCallbacks, OnAssetBundlesNotAvailable)},
      {"LocalizationAvailable", R"({"locale":"de_DE","isDefaultLocale":false})",
       EVENT(LocalizationCallbacks, OnLocalizationAvailable)},
      {"LocalizationNotAvailable", "", EVENT(LocalizationCallbacks, OnLocalizationNotAvailable)},
      {"LocalizationError", R"({"id":13})", EVENT(LocalizationCallbacks, OnLocalizationError)},
      {"OnResponseReceived", R"({"name":"n","type":"other"})",
       [](OrvexAndroidImplementation& sdk, std::function<void()> hit) {
         // Written out by hand because this event sits on the SDK object itself, while EVENT
         // expects a callback object in front of the event. The same holds for the permission
         // event below.
         sdk.OnOrvexEvent.Add("probe", [hit](const OrvexResponse&) { hit(); });
       }},
      {"PermissionResponse", R"({"permission":"android.permission.CAMERA","granted":true,"permanentlyDenied":false})",
       [](OrvexAndroidImplementation& sdk, std::function<void()> hit) {
         sdk.OnPermissionResponse.Add("probe", [hit](const PermissionResponseObject&) { hit(); });
       }},
      {"InvokeAgeGateStatus", "", EVENT(AgeGateCallbacks, OnAgeGateStatus)},
      {"InvokePrivacyPolicyStatus", "", EVENT(PrivacyPolicyCallbacks, OnPrivacyPolicyStatus)},
  };
  return cases;
}

// The fixture already brings the GoogleTest base class, so only the parameter interface is added
// here. Deriving from TestWithParam as well would bring in that base class a second time.
class MessageDispatchTest : public OrvexFixture, public ::testing::WithParamInterface<MessageCase> {};

// Runs once per row. The probe subscribes to the expected event, the message is delivered through
// the receiver, and the counter shows whether the name was wired to the right event. A message
// wired to a neighbouring event leaves the counter at 0, and one that raises its event twice gives
// 2; both fail the test.
TEST_P(MessageDispatchTest, TheMessageRaisesItsEventOnce) {
  const MessageCase& c = GetParam();
  QuietReceiver();
  int raised = 0;
  c.probe(Sdk(), [&raised] { ++raised; });
  // Opened just before the delivery, so the lines searched below belong to handling this message
  // and not to the setup.
  engine::LogCapture log;
  Deliver(c.message, c.payload);
  EXPECT_EQ(raised, 1) << c.message << " with " << c.payload;
  // A message that fails leaves a line with the word "dropped". Checking for none also catches a
  // handler that raises its event first and fails afterwards, which the counter alone would miss.
  EXPECT_EQ(log.Count("dropped"), 0u);
}

INSTANTIATE_TEST_SUITE_P(EveryMessage, MessageDispatchTest, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                           // Names each generated test after its message, so a failure points
                           // straight to the row. The default would be a running number that
                           // shifts whenever a row is inserted.
                           return std::string(info.param.message);
                         });

// Closes the gap that the dispatch test leaves open: that one only sees messages which have a row.
// Comparing the two whole lists finds a registered message without a row, a row without a
// registration, a duplicate, and a difference in order.
TEST(MessageTableTest, TheReceiverRegistersExactlyTheMessagesOfTheTable) {
  std::vector<std::string> tested;
  for (const MessageCase& c : Cases()) tested.emplace_back(c.message);
  EXPECT_EQ(Orvex::MessageNames(), tested);
}

class MessageFailureTest : public OrvexFixture {};

// Both messages are sent before the one frame runs, so the good one is already waiting when the
// bad one fails. The single error counted comes from the second message, and the single log line
// from the first. Sending them in separate frames would not show that the rest of the batch
// survives.
TEST_F(MessageFailureTest, AnUnreadablePayloadEndsThatMessageWithOneLineAndTheNextGoesOn) {
  QuietReceiver();
  int errors = 0;
  Sdk().ConfigCallbacks.OnConfigError.Add("t", [&](const OrvexErrorMessage&) { ++errors; });
  engine::LogCapture log;
  engine::Messages::Send(Orvex::ReceiverObjectName, "ConfigError", "{not json");
  engine::Messages::Send(Orvex::ReceiverObjectName, "ConfigError", R"({"id":1})");
  App().RunFrame();
  EXPECT_EQ(errors, 1);
  EXPECT_EQ(log.Count("message ConfigError dropped"), 1u);
}

// The text "maybe" can't be read as a status, so handling ends before the event is raised. It must
// not be taken for a refusal or a consent.
TEST_F(MessageFailureTest, AMissingRequiredMemberEndsThatMessage) {
  QuietReceiver();
  int statuses = 0;
  Sdk().PrivacyPolicyCallbacks.OnPrivacyPolicyStatus.Add("t", [&](bool) { ++statuses; });
  engine::LogCapture log;
  Deliver("PrivacyPolicyStatus", "maybe");
  EXPECT_EQ(statuses, 0);
  EXPECT_EQ(log.Count("message PrivacyPolicyStatus dropped"), 1u);
  // The failed message must not have reached the native side either, for example to store or
  // report a status that was never given.
  EXPECT_TRUE(NativeCalls().empty());
  // The same subscriber is used again: after the failure a readable payload still gets through and
  // takes the count from 0 to 1.
  Deliver("PrivacyPolicyStatus", "false");
  EXPECT_EQ(statuses, 1);
}

// Subscribers are called in the order they were added, and an exception ends the raise at that
// point. "boom" throws first, so "later" is never reached, while the other message of the same
// frame is handled as usual.
TEST_F(MessageFailureTest, ASubscriberThatThrowsStopsThatMessageOnly) {
  QuietReceiver();
  // Shared by the second and third subscriber. It would end at 2 if the raise went on past the
  // exception, and at 0 if the failure also took the following message with it.
  int later = 0;
  Sdk().ConfigCallbacks.OnConfigUpdated.Add("boom", [] { throw std::runtime_error("subscriber failed"); });
  Sdk().ConfigCallbacks.OnConfigUpdated.Add("later", [&] { ++later; });
  Sdk().ConfigCallbacks.OnFirebaseRemoteConfigUpdated.Add("next", [&] { ++later; });
  engine::LogCapture log;
  engine::Messages::Send(Orvex::ReceiverObjectName, "ConfigUpdated", "");
  engine::Messages::Send(Orvex::ReceiverObjectName, "FirebaseRemoteConfigUpdated", "");
  App().RunFrame();
  EXPECT_EQ(later, 1);  // the second subscriber of the failed raise was skipped
  // The failure is the engine's: one Exception line naming the message.
  std::size_t named = 0;
  // Looks for lines of level Exception whose stack text holds the message name.
  // "FirebaseRemoteConfigUpdated" contains "ConfigUpdated" too, so a failure logged for the second
  // message would be counted as well and push the total past 1.
  for (const engine::CapturedLine& line : log.Lines()) {
    if (line.level == engine::LogLevel::Exception && line.stackTrace.find("ConfigUpdated") != std::string::npos) ++named;
  }
  EXPECT_EQ(named, 1u);
}

class ResponseEnvelopeTest : public OrvexFixture {};

// The type is compared without regard to case or outer spaces, so "  NotificationReward " still
// counts as a reward. The comparison leaves the envelope as it came: its subscribers see the
// original text. Both subscribers write into one list, which makes the order visible, envelope
// first and reward second.
TEST_F(ResponseEnvelopeTest, NotificationRewardMatchesWhateverCaseAndSpacesAndRaisesAfterTheEnvelope) {
  QuietReceiver();
  std::vector<std::string> order;
  Sdk().OnOrvexEvent.Add("t", [&](const OrvexResponse& r) { order.push_back("envelope " + r.type.value_or("")); });
  Sdk().AdvertisementCallbacks.OnReward.Add("t", [&](const PushNotificationRewardResponse& r) {
    // Both levels are optional and are tested before the amount is read. A missing one shows up as
    // -1 in the list, where it can't be confused with the expected 30.
    order.push_back("reward " + std::to_string(r.data && r.data->eventData ? r.data->eventData->reward : -1));
  });
  Deliver("OnResponseReceived",
          R"({"name":"push","type":"  NotificationReward ","data":{"eventData":{"currencyName":"stars","currencyId":25,"reward":30}}})");
  // The three spaces after "envelope" are one from the subscriber's own prefix and two from the
  // payload; the space at the end comes from the payload too.
  EXPECT_EQ(order, (std::vector<std::string>{"envelope   NotificationReward ", "reward 30"}));

  // Starts a fresh list for the types that carry no reward. Another type raises the envelope event
  // alone, and so does a response without a type, which value_or turns into an empty text after
  // the prefix.
  order.clear();
  Deliver("OnResponseReceived", R"({"name":"other","type":"promotion"})");
  Deliver("OnResponseReceived", R"({"name":"untyped"})");
  EXPECT_EQ(order, (std::vector<std::string>{"envelope promotion", "envelope "}));
}

}  // namespace
}  // namespace orvex::coretest
