// Wire events: the console subscribes to every event of every callback
// object and of the SDK object itself, and prints each raise as
// {"event": "Class.OnEvent", "args": [...]}.

#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/asset_bundles_callbacks.h"
#include "sdk/callbacks/at_tracking_callbacks.h"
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
#include "script/wire_values.h"

namespace wire {
namespace {

// Connects the events of the SDK object and its callback objects to the console's output. Each
// constant below hands EventRegistration a function that takes the output, fetches the SDK object
// and calls Subscribe once per event with the name to print. The macro builds that call from a
// member and an event name. It relies on locals named `sdk` and `out` in the calling function, so
// it works only inside such a lambda. An event with no line here gets no subscription from this
// code.
#define WIRE_EVENT(object, event) Subscribe(sdk.object.event, #object "." #event, out)

// The constant is built at program start, but the SDK object is fetched inside the lambda. This
// matters because a console resets the SDK before it subscribes, so a reference taken at program
// start could belong to an object from before the reset.
const EventRegistration kImplementation([](WireOutput& out) {
  orvex::OrvexAndroidImplementation& sdk = Sdk();
  // These two events are members of the SDK object itself, with no callback object between, so the
  // macro's `sdk.object.event` form does not fit. The "Orvex" prefix is therefore typed by hand
  // and must be kept in step by hand.
  Subscribe(sdk.OnOrvexEvent, "Orvex.OnOrvexEvent", out);
  Subscribe(sdk.OnPermissionResponse, "Orvex.OnPermissionResponse", out);
});

// The grouping into constants is for reading only: the printed name carries the callback object,
// never the group, so moving a line to another group leaves its text unchanged.
const EventRegistration kStartUpAndConsent([](WireOutput& out) {
  orvex::OrvexAndroidImplementation& sdk = Sdk();
  // Expands to Subscribe(sdk.InitializationCallbacks.OnInitializationCompleted,
  // "InitializationCallbacks.OnInitializationCompleted", out). The same words serve as member
  // access and as text, so a misspelled event fails to compile instead of printing a wrong name.
  WIRE_EVENT(InitializationCallbacks, OnInitializationCompleted);
  WIRE_EVENT(InitializationCallbacks, OnUserIdChangeRequest);
  WIRE_EVENT(InitializationCallbacks, OnUserIdChangeCompleted);
  WIRE_EVENT(InitializationCallbacks, OnGameVersionStatus);
  WIRE_EVENT(AgeGateCallbacks, OnAgeGateStatus);
  WIRE_EVENT(PrivacyPolicyCallbacks, OnPrivacyPolicyStatus);
  // The prefix follows the member's spelling, capitals included: this prints
  // "ATTrackingCallbacks.OnATTPermissionStatus". Renaming the member in the SDK class would change
  // the output that scripts compare against.
  WIRE_EVENT(ATTrackingCallbacks, OnATTPermissionStatus);
  WIRE_EVENT(ConfigCallbacks, OnConfigUpdated);
  WIRE_EVENT(ConfigCallbacks, OnConfigError);
  WIRE_EVENT(ConfigCallbacks, OnFirebaseRemoteConfigUpdated);
  WIRE_EVENT(ServerTimeCallbacks, OnServerTimeRequestSuccess);
  WIRE_EVENT(ServerTimeCallbacks, OnServerTimeRequestFailed);
  WIRE_EVENT(LocalizationCallbacks, OnLocalizationAvailable);
  WIRE_EVENT(LocalizationCallbacks, OnLocalizationNotAvailable);
  WIRE_EVENT(LocalizationCallbacks, OnLocalizationError);
});

const EventRegistration kAccounts([](WireOutput& out) {
  orvex::OrvexAndroidImplementation& sdk = Sdk();
  // This member's name ends in "Callback", without the final "s" of the others, and the printed
  // prefix does the same.
  WIRE_EVENT(VelmoraConnectCallback, OnVelmoraLoginSuccessful);
  WIRE_EVENT(VelmoraConnectCallback, OnVelmoraLoginFailed);
  // The prefix keeps the two login sources apart, as "SocialLoginCallbacks.OnLoginFailed" and
  // "VelmoraConnectCallback.OnVelmoraLoginFailed".
  WIRE_EVENT(SocialLoginCallbacks, OnLoginSuccessful);
  WIRE_EVENT(SocialLoginCallbacks, OnLoginFailed);
  WIRE_EVENT(SocialLoginCallbacks, OnRequestLogin);
  WIRE_EVENT(SocialLoginCallbacks, OnLogoutSuccessful);
  WIRE_EVENT(SocialLoginCallbacks, OnLogoutFailed);
  WIRE_EVENT(SocialLoginCallbacks, OnAuthenticationError);
});

// Covers four callback objects: user data, game data, missions and promotions.
const EventRegistration kUserData([](WireOutput& out) {
  orvex::OrvexAndroidImplementation& sdk = Sdk();
  WIRE_EVENT(UserDataCallbacks, OnUserDataMergeConflict);
  WIRE_EVENT(UserDataCallbacks, OnUserDataMergeSuccessful);
  WIRE_EVENT(UserDataCallbacks, OnUserDataMergeFailed);
  WIRE_EVENT(UserDataCallbacks, OnUserDataHandleMerge);
  WIRE_EVENT(UserDataCallbacks, OnUserDataSyncError);
  WIRE_EVENT(UserDataCallbacks, OnUserDataLockError);
  WIRE_EVENT(UserDataCallbacks, OnUserDataError);
  WIRE_EVENT(UserDataCallbacks, OnUserDataAvailable);
  WIRE_EVENT(UserDataCallbacks, OnPlayerDataUpdated);
  WIRE_EVENT(UserDataCallbacks, OnPlayerDataNewUniqueItem);
  WIRE_EVENT(UserDataCallbacks, OnPlayerDataEmptyGacha);
  WIRE_EVENT(UserDataCallbacks, OnGameStateUpdated);
  WIRE_EVENT(UserDataCallbacks, OnOtherUsersGameStateDataLoaded);
  // Mission events come from two objects: this one prints under "UserDataCallbacks", while the
  // mission configuration events below print under "MissionsCallbacks".
  WIRE_EVENT(UserDataCallbacks, OnMissionDataUpdated);
  WIRE_EVENT(GameDataCallbacks, OnOrvexGameDataAvailable);
  WIRE_EVENT(GameDataCallbacks, OnOrvexGameDataError);
  WIRE_EVENT(MissionsCallbacks, OnMissionConfigurationAvailable);
  WIRE_EVENT(MissionsCallbacks, OnMissionConfigurationNotAvailable);
  WIRE_EVENT(MissionsCallbacks, OnMissionConfigurationError);
  WIRE_EVENT(PromotionsCallbacks, OnPromotionsAvailable);
  WIRE_EVENT(PromotionsCallbacks, OnPromotionsNotAvailable);
  WIRE_EVENT(PromotionsCallbacks, OnPromotionAmountBought);
});

// The registration function captures nothing and keeps no state, so running it again for another
// console simply subscribes that console's output to the SDK object current at that time.
const EventRegistration kAdverts([](WireOutput& out) {
  orvex::OrvexAndroidImplementation& sdk = Sdk();
  WIRE_EVENT(AdvertisementCallbacks, OnAdsInitialized);
  WIRE_EVENT(AdvertisementCallbacks, OnReward);
  WIRE_EVENT(AdvertisementCallbacks, OnAdAvailable);
  WIRE_EVENT(AdvertisementCallbacks, OnAdNotAvailable);
  WIRE_EVENT(AdvertisementCallbacks, OnOpenParentalGate);
  WIRE_EVENT(AdvertisementCallbacks, OnAdStarted);
  WIRE_EVENT(AdvertisementCallbacks, OnAdFinished);
});

// Covers six callback objects. A new event on one of them needs one more line here, and a new
// callback object also needs its header included above.
const EventRegistration kLiveOps([](WireOutput& out) {
  orvex::OrvexAndroidImplementation& sdk = Sdk();
  WIRE_EVENT(DailyBonusCallbacks, OnDailyBonusOpen);
  WIRE_EVENT(DailyBonusCallbacks, OnDailyBonusAvailable);
  WIRE_EVENT(DailyBonusCallbacks, OnDailyBonusNotAvailable);
  WIRE_EVENT(DailyBonusCallbacks, OnDailyBonusClosed);
  WIRE_EVENT(DailyBonusCallbacks, OnDailyBonusError);
  WIRE_EVENT(DailyBonusCallbacks, OnDailyBonusReward);
  WIRE_EVENT(TieredEventsCallbacks, OnTieredEventsAvailable);
  WIRE_EVENT(TieredEventsCallbacks, OnTieredEventsNotAvailable);
  WIRE_EVENT(TieredEventsCallbacks, OnTieredEventUpdated);
  WIRE_EVENT(TieredEventsCallbacks, OnTieredEventsError);
  WIRE_EVENT(TieredEventsCallbacks, OnTieredEventProgressOpen);
  WIRE_EVENT(TieredEventsCallbacks, OnTieredEventProgressClosed);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenOpen);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenAvailable);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenNotAvailable);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenClosed);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenOpenShop);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenData);
  WIRE_EVENT(SplashScreenCallbacks, OnSplashScreenError);
  WIRE_EVENT(DeepLinkCallbacks, OnDeepLinkReceived);
  WIRE_EVENT(DeepLinkCallbacks, OnRewardTokenReceived);
  WIRE_EVENT(DeepLinkCallbacks, OnRewardTokenClaimed);
  WIRE_EVENT(DeepLinkCallbacks, OnRewardTokenClaimFailed);
  // OnImageLoaded and OnImageLoadSuccess are separate members with separate subscriptions, so a
  // raise of one is never printed under the other's name.
  WIRE_EVENT(ImageLoadingCallbacks, OnImageLoaded);
  WIRE_EVENT(ImageLoadingCallbacks, OnImageLoadSuccess);
  WIRE_EVENT(ImageLoadingCallbacks, OnImageLoadFailed);
  WIRE_EVENT(ImageLoadingCallbacks, OnImagePreloadingCompleted);
  WIRE_EVENT(AssetBundlesCallbacks, OnAssetBundlesAvailable);
  WIRE_EVENT(AssetBundlesCallbacks, OnAssetBundlesNotAvailable);
});

#undef WIRE_EVENT

}  // namespace
}  // namespace wire
