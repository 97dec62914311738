// The receiver's message entry points: every native message the SDK accepts,
// in the order of the dispatch table, each handed to one callback object.
// Parsing belongs to the callback's fire operation.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/log.h"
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
#include "sdk/core/orvex.h"
#include "sdk/core/records.h"

namespace orvex {

namespace {

using Entry = std::pair<const char*, std::function<void(Orvex&, const std::string&)>>;

// Looks the SDK object up again for each message instead of keeping a reference. The table below
// is static and lives until the program ends, while ResetOrvexState can destroy the SDK object in
// between, so a stored reference could outlive its target. Note that two objects are in play: this
// one owns the callback objects, while the Orvex& handed to a handler is the receiver that
// registered the message.
OrvexAndroidImplementation& Sdk() { return Orvex::Instance(); }

/// The dispatch table. Messages that carry nothing ignore their text.
const std::vector<Entry>& Entries() {
  // Built on the first call and never changed afterwards, so the addresses of its elements stay
  // fixed. RegisterMessages depends on that, because its registered lambdas refer to the handlers
  // stored here. One row is all a new message needs: both MessageNames and RegisterMessages walk
  // this table, so the name is listed and registered without further edits. The string is the key
  // a message is registered under, so changing its spelling changes which message reaches the
  // handler. The lambdas capture nothing and take what they need from their arguments or from
  // Sdk().
  static const std::vector<Entry> entries = {
      // Initialization
      {"InitializationCompleted", [](Orvex&, const std::string&) { Sdk().InitializationCallbacks.fireInitializationCompleted(); }},
      {"UserIdChangeRequest", [](Orvex&, const std::string& t) { Sdk().InitializationCallbacks.fireUserIdChangeRequest(t); }},
      {"UserIdChangeCompleted", [](Orvex&, const std::string&) { Sdk().InitializationCallbacks.fireUserIdChangeCompleted(); }},
      {"GameVersionStatus", [](Orvex&, const std::string& t) { Sdk().InitializationCallbacks.fireGameVersionStatus(t); }},
      // The maker's account service
      {"VelmoraLoginSuccessful", [](Orvex&, const std::string& t) { Sdk().VelmoraConnectCallback.fireVelmoraLoginSuccessful(t); }},
      {"VelmoraLoginFailed", [](Orvex&, const std::string& t) { Sdk().VelmoraConnectCallback.fireVelmoraLoginFailed(t); }},
      // Adverts
      {"AdsInitialized", [](Orvex&, const std::string&) { Sdk().AdvertisementCallbacks.fireAdsInitialized(); }},
      {"AdAvailable", [](Orvex&, const std::string& t) { Sdk().AdvertisementCallbacks.fireAdAvailable(t); }},
      {"AdNotAvailable", [](Orvex&, const std::string& t) { Sdk().AdvertisementCallbacks.fireAdNotAvailable(t); }},
      {"AdStart", [](Orvex&, const std::string& t) { Sdk().AdvertisementCallbacks.fireAdStart(t); }},
      {"AdFinished", [](Orvex&, const std::string& t) { Sdk().AdvertisementCallbacks.fireAdFinished(t); }},
      {"OpenParentalGate", [](Orvex&, const std::string&) { Sdk().AdvertisementCallbacks.fireOpenParentalGate(); }},
      // Configuration
      {"ConfigUpdated", [](Orvex&, const std::string&) { Sdk().ConfigCallbacks.fireConfigUpdated(); }},
      {"ConfigError", [](Orvex&, const std::string& t) { Sdk().ConfigCallbacks.fireConfigError(t); }},
      {"FirebaseRemoteConfigUpdated", [](Orvex&, const std::string&) { Sdk().ConfigCallbacks.fireFirebaseRemoteConfigUpdated(); }},
      // Game data
      {"OrvexGameDataAvailable", [](Orvex&, const std::string& t) { Sdk().GameDataCallbacks.fireOrvexGameDataAvailable(t); }},
      {"OrvexGameDataError", [](Orvex&, const std::string& t) { Sdk().GameDataCallbacks.fireOrvexGameDataError(t); }},
      // Missions
      {"MissionConfigurationAvailable", [](Orvex&, const std::string& t) { Sdk().MissionsCallbacks.fireMissionConfigurationAvailable(t); }},
      {"MissionConfigurationNotAvailable", [](Orvex&, const std::string&) { Sdk().MissionsCallbacks.fireMissionConfigurationNotAvailable(); }},
      {"MissionConfigurationError", [](Orvex&, const std::string& t) { Sdk().MissionsCallbacks.fireMissionConfigurationError(t); }},
      // User data and game state
      {"UserDataAvailable", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireUserDataAvailable(t); }},
      {"UserDataError", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireUserDataError(t); }},
      {"UserDataMergeConflict", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireUserDataMergeConflict(t); }},
      {"UserDataMergeSuccessful", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireUserDataMergeSuccessful(t); }},
      {"UserDataMergeFailed", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireUserDataMergeFailed(t); }},
      {"UserDataHandleMerge", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireUserDataHandleMerge(t); }},
      {"UserDataSyncError", [](Orvex&, const std::string&) { Sdk().UserDataCallbacks.fireUserDataSyncError(); }},
      {"UserDataLockError", [](Orvex&, const std::string&) { Sdk().UserDataCallbacks.fireUserDataLockError(); }},
      {"PlayerDataUpdated", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.firePlayerDataUpdated(t); }},
      {"PlayerDataNewUniqueItem", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.firePlayerDataNewUniqueItem(t); }},
      {"PlayerDataEmptyGacha", [](Orvex&, const std::string&) { Sdk().UserDataCallbacks.firePlayerDataEmptyGacha(); }},
      {"GameStateUpdated", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireGameStateUpdated(t); }},
      {"OtherUsersGameStateLoaded", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireOtherUsersGameStateLoaded(t); }},
      {"MissionDataUpdated", [](Orvex&, const std::string& t) { Sdk().UserDataCallbacks.fireMissionDataUpdated(t); }},
      // Social login
      {"LoginSuccessful", [](Orvex&, const std::string& t) { Sdk().SocialLoginCallbacks.fireLoginSuccessful(t); }},
      {"LoginFailed", [](Orvex&, const std::string& t) { Sdk().SocialLoginCallbacks.fireLoginFailed(t); }},
      {"RequestLogin", [](Orvex&, const std::string&) { Sdk().SocialLoginCallbacks.fireRequestLogin(); }},
      {"LogoutSuccessful", [](Orvex&, const std::string&) { Sdk().SocialLoginCallbacks.fireLogoutSuccessful(); }},
      {"LogoutFailed", [](Orvex&, const std::string& t) { Sdk().SocialLoginCallbacks.fireLogoutFailed(t); }},
      {"AuthenticationError", [](Orvex&, const std::string& t) { Sdk().SocialLoginCallbacks.fireAuthenticationError(t); }},
      // Consent
      {"AgeGateStatus", [](Orvex&, const std::string& t) { Sdk().AgeGateCallbacks.fireAgeGateStatus(t); }},
      {"PrivacyPolicyStatus", [](Orvex&, const std::string& t) { Sdk().PrivacyPolicyCallbacks.firePrivacyPolicyStatus(t); }},
      // Splash screens
      {"SplashScreenAvailable", [](Orvex&, const std::string& t) { Sdk().SplashScreenCallbacks.fireSplashScreenAvailable(t); }},
      {"SplashScreenNotAvailable", [](Orvex&, const std::string&) { Sdk().SplashScreenCallbacks.fireSplashScreenNotAvailable(); }},
      {"SplashScreenOpen", [](Orvex&, const std::string&) { Sdk().SplashScreenCallbacks.fireSplashScreenOpen(); }},
      {"SplashScreenClosed", [](Orvex&, const std::string&) { Sdk().SplashScreenCallbacks.fireSplashScreenClosed(); }},
      {"SplashScreenOpenShop", [](Orvex&, const std::string&) { Sdk().SplashScreenCallbacks.fireSplashScreenOpenShop(); }},
      {"SplashScreenData", [](Orvex&, const std::string& t) { Sdk().SplashScreenCallbacks.fireSplashScreenData(t); }},
      {"SplashScreenError", [](Orvex&, const std::string& t) { Sdk().SplashScreenCallbacks.fireSplashScreenError(t); }},
      // Daily bonus
      {"DailyBonusAvailable", [](Orvex&, const std::string& t) { Sdk().DailyBonusCallbacks.fireDailyBonusAvailable(t); }},
      {"DailyBonusNotAvailable", [](Orvex&, const std::string&) { Sdk().DailyBonusCallbacks.fireDailyBonusNotAvailable(); }},
      {"DailyBonusOpen", [](Orvex&, const std::string&) { Sdk().DailyBonusCallbacks.fireDailyBonusOpen(); }},
      {"DailyBonusClosed", [](Orvex&, const std::string&) { Sdk().DailyBonusCallbacks.fireDailyBonusClosed(); }},
      {"DailyBonusReward", [](Orvex&, const std::string& t) { Sdk().DailyBonusCallbacks.fireDailyBonusReward(t); }},
      {"DailyBonusError", [](Orvex&, const std::string& t) { Sdk().DailyBonusCallbacks.fireDailyBonusError(t); }},
      // Deep links and reward tokens
      {"DeepLinkReceived", [](Orvex&, const std::string& t) { Sdk().DeepLinkCallbacks.fireDeepLinkReceived(t); }},
      {"RewardTokenReceived", [](Orvex&, const std::string& t) { Sdk().DeepLinkCallbacks.fireRewardTokenReceived(t); }},
      {"RewardTokenClaimed", [](Orvex&, const std::string& t) { Sdk().DeepLinkCallbacks.fireRewardTokenClaimed(t); }},
      {"RewardTokenClaimFailed", [](Orvex&, const std::string& t) { Sdk().DeepLinkCallbacks.fireRewardTokenClaimFailed(t); }},
      // Images
      {"ImageLoadSuccess", [](Orvex&, const std::string& t) { Sdk().ImageLoadingCallbacks.fireImageLoadSuccess(t); }},
      {"ImageLoadFailed", [](Orvex&, const std::string& t) { Sdk().ImageLoadingCallbacks.fireImageLoadFailed(t); }},
      {"ImagePreloadingCompleted", [](Orvex&, const std::string&) { Sdk().ImageLoadingCallbacks.fireImagePreloadingCompleted(); }},
      // Server time
      {"ServerTimeRequestSuccess", [](Orvex&, const std::string& t) { Sdk().ServerTimeCallbacks.fireServerTimeRequestSuccess(t); }},
      {"ServerTimeRequestFailed", [](Orvex&, const std::string& t) { Sdk().ServerTimeCallbacks.fireServerTimeRequestFailed(t); }},
      // Promotions
      {"PromotionsAvailable", [](Orvex&, const std::string& t) { Sdk().PromotionsCallbacks.firePromotionsAvailable(t); }},
      {"PromotionsNotAvailable", [](Orvex&, const std::string&) { Sdk().PromotionsCallbacks.firePromotionsNotAvailable(); }},
      {"PromotionAmountBought", [](Orvex&, const std::string& t) { Sdk().PromotionsCallbacks.firePromotionAmountBought(t); }},
      // Tiered events
      {"TieredEventsAvailable", [](Orvex&, const std::string&) { Sdk().TieredEventsCallbacks.fireTieredEventsAvailable(); }},
      {"TieredEventsNotAvailable", [](Orvex&, const std::string&) { Sdk().TieredEventsCallbacks.fireTieredEventsNotAvailable(); }},
      {"TieredEventUpdated", [](Orvex&, const std::string& t) { Sdk().TieredEventsCallbacks.fireTieredEventUpdated(t); }},
      {"TieredEventProgressOpen", [](Orvex&, const std::string&) { Sdk().TieredEventsCallbacks.fireTieredEventProgressOpen(); }},
      {"TieredEventProgressClosed", [](Orvex&, const std::string&) { Sdk().TieredEventsCallbacks.fireTieredEventProgressClosed(); }},
      {"TieredEventsError", [](Orvex&, const std::string& t) { Sdk().TieredEventsCallbacks.fireTieredEventsError(t); }},
      // Asset bundles
      {"AssetBundlesAvailable", [](Orvex&, const std::string& t) { Sdk().AssetBundlesCallbacks.fireAssetBundlesAvailable(t); }},
      {"AssetBundlesNotAvailable", [](Orvex&, const std::string&) { Sdk().AssetBundlesCallbacks.fireAssetBundlesNotAvailable(); }},
      // Localization
      {"LocalizationAvailable", [](Orvex&, const std::string& t) { Sdk().LocalizationCallbacks.fireLocalizationAvailable(t); }},
      {"LocalizationNotAvailable", [](Orvex&, const std::string&) { Sdk().LocalizationCallbacks.fireLocalizationNotAvailable(); }},
      {"LocalizationError", [](Orvex&, const std::string& t) { Sdk().LocalizationCallbacks.fireLocalizationError(t); }},
      // Implementation-level messages
      {"OnResponseReceived", [](Orvex& receiver, const std::string& t) { receiver.OnResponseReceived(t); }},
      {"PermissionResponse", [](Orvex&, const std::string& t) { Sdk().firePermissionResponse(t); }},
      // Self-sent status messages of the built-in consent checks
      {"InvokeAgeGateStatus", [](Orvex& receiver, const std::string&) { receiver.InvokeAgeGateStatus(); }},
      {"InvokePrivacyPolicyStatus", [](Orvex& receiver, const std::string&) { receiver.InvokePrivacyPolicyStatus(); }},
  };
  // Hands out the one static table by reference. Returning a copy would leave the handler
  // references captured in RegisterMessages pointing into a temporary that is gone once its loop
  // ends.
  return entries;
}

}  // namespace

// Derives the accepted names from the dispatch table, so the list cannot drift from what
// RegisterMessages registers. The order is that of the rows: the first name is
// "InitializationCompleted" and the last is "InvokePrivacyPolicyStatus". It needs no receiver
// instance and does not depend on RegisterMessages having run.
const std::vector<std::string>& Orvex::MessageNames() {
  // The lambda is called on the spot to fill the list, which lets the static be const. This
  // happens on the first call only; later calls return the same vector.
  static const std::vector<std::string> names = [] {
    std::vector<std::string> list;
    // Copies the literal into a std::string of its own. Nothing filters repeats, so a name used by
    // two rows would appear twice here and would also be registered twice below.
    for (const Entry& entry : Entries()) list.emplace_back(entry.first);
    return list;
  }();
  return names;
}

// Registers one lambda per table row on this receiver. Each lambda wraps the row's handler with
// the error handling that keeps an unreadable payload from escaping to whoever delivered the
// message. The table is shared between receivers, but the registrations are not: each captures the
// receiver it was made for, so a newly created receiver needs its own call.
void Orvex::RegisterMessages() {
  // The entry has to be bound by reference. With a copy, the handler reference taken below would
  // point at a loop variable that ends with the iteration, and the registered lambda would later
  // call a destroyed function object.
  for (const Entry& entry : Entries()) {
    // An owned copy of the name, captured by value, because the lambda runs long after this
    // iteration has ended and still needs the text for its log line.
    std::string name = entry.first;
    // Refers straight to the std::function inside the static table, which avoids copying it for
    // each receiver.
    const auto& handler = entry.second;
    // The captures have different lifetimes. The name is copied into the lambda; the handler is
    // held by reference, which stays valid because it denotes the table element and not the local
    // reference variable. The receiver is held as a plain pointer, so the lambda must not be run
    // after this object is destroyed.
    RegisterMessage(name, [this, name, &handler](const std::string& text) {
      // Only JsonError is caught; another exception type passes through to the caller of the
      // lambda. Effects the handler had before throwing are not undone, and the message is not
      // tried again. If the handler for "AdStart" throws a JsonError, the log line reads "Orvex:
      // message AdStart dropped: " followed by the error's own text, and the next message is
      // handled as usual.
      try {
        // Passes this receiver along with the unparsed text. The rows "OnResponseReceived",
        // "InvokeAgeGateStatus" and "InvokePrivacyPolicyStatus" call back into it; the remaining
        // rows ignore the argument and go through Sdk(). The call is synchronous, so the text
        // reference only has to last until the handler returns, and a handler that wants the text
        // later must copy it.
        handler(*this, text);
      } catch (const JsonError& failure) {
        // An unreadable payload ends this message only; it is not a crash.
        engine::Log::Error("Orvex: message " + name + " dropped: " + failure.what());
      }
    });
  }
}

}  // namespace orvex
