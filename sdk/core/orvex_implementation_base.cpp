/*
 * Creates the helpers and callback objects behind the SDK object and runs the steps that need no
 * platform code. A consent check first looks in the stored preferences: a decision already taken
 * is reported by the receiver after a short delay, and otherwise the screen function held in a
 * slot is called. The slots are function-local statics, so they belong to the process and not to
 * one SDK object, and the setters must run before the show call they are meant to affect. Privacy
 * values, custom events and the native daily bonus page leave through virtuals that the platform
 * class implements.
 */
#include "sdk/core/orvex_implementation_base.h"

#include <utility>

#include "engine/app.h"
#include "engine/log.h"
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
#include "sdk/core/orvex.h"
#include "sdk/game_data/orvex_game_data_helper.h"
#include "sdk/game_data/promotions_helper.h"
#include "sdk/live_ops/asset_bundles_helper.h"
#include "sdk/missions/mission_data_helper.h"
#include "sdk/missions/missions_configuration_helper.h"
#include "sdk/player_data/player_data_helper.h"
#include "sdk/privacy/consent_screens.h"

namespace orvex {

/// The twenty callback objects, constructed in the order the SDK documents.
struct OrvexImplementationBase::CallbackObjects {
  // Each member has the same name as its class, so the type needs the orvex:: prefix. Members are
  // constructed from top to bottom and destroyed in reverse, so moving a line changes the order in
  // which the callback constructors run.
  orvex::AdvertisementCallbacks AdvertisementCallbacks;
  orvex::AssetBundlesCallbacks AssetBundlesCallbacks;
  orvex::ConfigCallbacks ConfigCallbacks;
  orvex::DailyBonusCallbacks DailyBonusCallbacks;
  orvex::DeepLinkCallbacks DeepLinkCallbacks;
  orvex::GameDataCallbacks GameDataCallbacks;
  orvex::ImageLoadingCallbacks ImageLoadingCallbacks;
  orvex::InitializationCallbacks InitializationCallbacks;
  orvex::MissionsCallbacks MissionsCallbacks;
  orvex::AgeGateCallbacks AgeGateCallbacks;
  orvex::PrivacyPolicyCallbacks PrivacyPolicyCallbacks;
  orvex::PromotionsCallbacks PromotionsCallbacks;
  orvex::ServerTimeCallbacks ServerTimeCallbacks;
  orvex::SocialLoginCallbacks SocialLoginCallbacks;
  orvex::SplashScreenCallbacks SplashScreenCallbacks;
  orvex::TieredEventsCallbacks TieredEventsCallbacks;
  orvex::UserDataCallbacks UserDataCallbacks;
  orvex::ATTrackingCallbacks ATTrackingCallbacks;
  orvex::LocalizationCallbacks LocalizationCallbacks;
  orvex::VelmoraConnectCallback VelmoraConnectCallback;
};

namespace {

// The consent screens and the built-in daily bonus belong to their features;
// the SDK object itself never draws anything. The consent slots start with
// the built-in screens (sdk/privacy) and return to them when cleared.
OrvexImplementationBase::AgeGateScreen& AgeGateScreenSlot() {
  // Initialised on first use, so a hook can be set at any point without depending on static
  // initialisation order. The reference returned is the slot itself, and the setter assigns
  // through it.
  static OrvexImplementationBase::AgeGateScreen screen = &ConsentScreens::ShowAgeGate;
  return screen;
}
OrvexImplementationBase::PrivacyPolicyScreen& PrivacyPolicyScreenSlot() {
  static OrvexImplementationBase::PrivacyPolicyScreen screen = &ConsentScreens::ShowPrivacyPolicy;
  return screen;
}
OrvexImplementationBase::PrivacyPolicyScreen& PrivacyPolicySettingsScreenSlot() {
  static OrvexImplementationBase::PrivacyPolicyScreen screen = &ConsentScreens::ShowPrivacyPolicySettings;
  return screen;
}
OrvexImplementationBase::DailyBonusScreen& DailyBonusScreenSlot() {
  // Starts empty, unlike the consent slots, because there is no default screen here.
  // ShowDailyBonus reads the empty state as "nothing reported available yet".
  static OrvexImplementationBase::DailyBonusScreen screen;
  return screen;
}

/// Delay before the receiver reports a consent decision that is already stored (seconds).
constexpr float kStoredConsentDelay = 0.1f;

}  // namespace

// Initialisers run in the order the header declares the members, not in the order written here.
// callbacks_ has to be declared before the public references, since each of them is bound by
// dereferencing it. The references stay valid for the life of this object because callbacks_ is
// not reassigned here.
OrvexImplementationBase::OrvexImplementationBase()
    : GameDataObject(std::make_unique<OrvexGameDataHelper>()),
      PlayerDataObject(std::make_unique<PlayerDataHelper>()),
      MissionsConfigurationObject(std::make_unique<MissionsConfigurationHelper>()),
      MissionDataObject(std::make_unique<MissionDataHelper>()),
      PromotionsObject(std::make_unique<PromotionsHelper>()),
      AssetBundlesObject(std::make_unique<AssetBundlesHelper>()),
      callbacks_(std::make_unique<CallbackObjects>()),
      AdvertisementCallbacks(callbacks_->AdvertisementCallbacks),
      AssetBundlesCallbacks(callbacks_->AssetBundlesCallbacks),
      ConfigCallbacks(callbacks_->ConfigCallbacks),
      DailyBonusCallbacks(callbacks_->DailyBonusCallbacks),
      DeepLinkCallbacks(callbacks_->DeepLinkCallbacks),
      GameDataCallbacks(callbacks_->GameDataCallbacks),
      ImageLoadingCallbacks(callbacks_->ImageLoadingCallbacks),
      InitializationCallbacks(callbacks_->InitializationCallbacks),
      MissionsCallbacks(callbacks_->MissionsCallbacks),
      AgeGateCallbacks(callbacks_->AgeGateCallbacks),
      PrivacyPolicyCallbacks(callbacks_->PrivacyPolicyCallbacks),
      PromotionsCallbacks(callbacks_->PromotionsCallbacks),
      ServerTimeCallbacks(callbacks_->ServerTimeCallbacks),
      SocialLoginCallbacks(callbacks_->SocialLoginCallbacks),
      SplashScreenCallbacks(callbacks_->SplashScreenCallbacks),
      TieredEventsCallbacks(callbacks_->TieredEventsCallbacks),
      UserDataCallbacks(callbacks_->UserDataCallbacks),
      ATTrackingCallbacks(callbacks_->ATTrackingCallbacks),
      LocalizationCallbacks(callbacks_->LocalizationCallbacks),
      VelmoraConnectCallback(callbacks_->VelmoraConnectCallback) {}

// Defined here, where the helper and callback classes are complete, because unique_ptr needs the
// full type to delete its object. The destructor body runs before the members are destroyed, so
// the crash handlers are unsubscribed while those still exist.
OrvexImplementationBase::~OrvexImplementationBase() { UnregisterCrashHandlers(); }

// These accessors dereference without a null check, relying on the constructor having filled every
// pointer. The references they return must not outlive this object.
OrvexGameDataHelper& OrvexImplementationBase::GameData() { return *GameDataObject; }
PlayerDataHelper& OrvexImplementationBase::PlayerData() { return *PlayerDataObject; }
MissionsConfigurationHelper& OrvexImplementationBase::MissionsConfiguration() {
  return *MissionsConfigurationObject;
}
MissionDataHelper& OrvexImplementationBase::MissionData() { return *MissionDataObject; }
PromotionsHelper& OrvexImplementationBase::Promotions() { return *PromotionsObject; }
AssetBundlesHelper& OrvexImplementationBase::AssetBundles() { return *AssetBundlesObject; }

// ---- privacy value ---------------------------------------------------------------

void OrvexImplementationBase::TrackPrivacyPolicyChanged(bool withPersonalisedAds, bool withPersonalisedContent,
                                                        const std::optional<std::string>& location,
                                                        bool fromStartScreen) {
  Dict dict;
  dict.emplace("personalizedAds", withPersonalisedAds);
  dict.emplace("personalizedContents", withPersonalisedContent);
  dict.emplace("location", location);
  // The key is left out altogether for changes made elsewhere; it is not sent as false.
  if (fromStartScreen) dict.emplace("acceptGDPR", true);
  SendCustomEventInternal("privacyChanged", dict);
}

void OrvexImplementationBase::SetGDPRSettings(bool withPersonalisedAds, bool withPersonalisedContent) {
  // Packs both choices into one number: content only gives 1, ads only gives 2, both give 1 | 2 =
  // 3, and neither gives 0. GetGDPRSettings must be changed together with this encoding.
  int32_t value = (withPersonalisedContent ? 1 : 0) | (withPersonalisedAds ? 2 : 0);
  SavePrivValue(value);
}

OrderedMap<bool> OrvexImplementationBase::GetGDPRSettings() {
  int32_t value = GetPrivValue();
  OrderedMap<bool> settings;
  // Compares whole values and does not test bits, so an unexpected stored value such as 7 reads as
  // no consent to either, although its two low bits are set.
  settings.emplace("withPersonalisedAds", value == 2 || value == 3);
  settings.emplace("withPersonalisedContent", value == 1 || value == 3);
  return settings;
}

// ---- built-in consent entry points --------------------------------------------------

void OrvexImplementationBase::CheckAgeGateInGame(bool shouldBlockPlay, int32_t requiredAgeYears) {
  // Both fields must be set before initAgeGate runs, because it takes no arguments and passes them
  // to the screen from here.
  shouldBlock = shouldBlockPlay;
  requiredAge = requiredAgeYears;
  initAgeGate();
}

void OrvexImplementationBase::initAgeGate() {
  // A missing key reads as 0, meaning not passed yet, so the screen is shown. Any other value
  // skips the screen, and the caller still gets its answer later through the receiver.
  if (engine::App::Current().GetPrefs().GetInt("appAgeGatePassed", 0) != 0) {
    Orvex::ReceiverInstance().InvokeAgeGateStatusAfter(kStoredConsentDelay);
    return;
  }
  const AgeGateScreen& screen = AgeGateScreenSlot();
  // Calling an empty std::function throws std::bad_function_call; this check turns that case into
  // a log line.
  if (!screen) {
    engine::Log::Warning("Orvex: the built-in age gate screen is not available; the age gate is not shown");
    return;
  }
  screen(shouldBlock, requiredAge);
}

void OrvexImplementationBase::CheckPrivacyPolicyInGame() { initPrivacyPolicy(); }

void OrvexImplementationBase::initPrivacyPolicy() {
  // Only zero or a missing key leads to the screen. Any other stored status counts as decided and
  // takes the delayed report path.
  if (engine::App::Current().GetPrefs().GetInt("appPrivacyPolicyStatus", 0) != 0) {
    Orvex::ReceiverInstance().InvokePrivacyPolicyStatusAfter(kStoredConsentDelay);
    return;
  }
  const PrivacyPolicyScreen& screen = PrivacyPolicyScreenSlot();
  if (!screen) {
    engine::Log::Warning(
        "Orvex: the built-in privacy policy screen is not available; the privacy policy is not shown");
    return;
  }
  screen();
}

void OrvexImplementationBase::SetAgeGateScreenHook(AgeGateScreen screen) {
  // The slot is static, so a replacement applies to every later SDK object too and survives the
  // destruction of the current one. Code that installs a temporary screen has to pass an empty
  // function afterwards.
  AgeGateScreenSlot() = screen ? std::move(screen) : AgeGateScreen(&ConsentScreens::ShowAgeGate);
}
void OrvexImplementationBase::SetPrivacyPolicyScreenHook(PrivacyPolicyScreen screen) {
  PrivacyPolicyScreenSlot() = screen ? std::move(screen) : PrivacyPolicyScreen(&ConsentScreens::ShowPrivacyPolicy);
}
void OrvexImplementationBase::SetPrivacyPolicySettingsScreenHook(PrivacyPolicyScreen screen) {
  // This slot is separate from the first-time privacy screen, so replacing one leaves the other as
  // it was.
  PrivacyPolicySettingsScreenSlot() =
      screen ? std::move(screen) : PrivacyPolicyScreen(&ConsentScreens::ShowPrivacyPolicySettings);
}

// Does not look at the stored consent status, so the settings can be opened again after a decision
// has been made.
void OrvexImplementationBase::ShowPrivacyPolicySettingsScreen() {
  const PrivacyPolicyScreen& screen = PrivacyPolicySettingsScreenSlot();
  if (!screen) {
    engine::Log::Warning("Orvex: the built-in privacy settings screen is not available");
    return;
  }
  screen();
}

void OrvexImplementationBase::SetDailyBonusScreenHook(DailyBonusScreen screen) {
  // An empty function is stored as it is, with no default put in its place, which returns
  // ShowDailyBonus to refusing the call.
  DailyBonusScreenSlot() = std::move(screen);
}

void OrvexImplementationBase::ShowDailyBonus() {
  const DailyBonusScreen& screen = DailyBonusScreenSlot();
  // The daily-bonus flow installs the screen hook with the first
  // availability message; before it no configuration exists, and a show
  // without one is refused the same way the hook refuses it (a log line,
  // no native call).
  if (!screen) {
    engine::Log::Error("DailyBonusHelper: ShowDailyBonus needs a daily bonus reported available first");
    return;
  }
  // True means the hook has dealt with the request. False passes it on to the native page, so a
  // hook that returns false must not have opened a screen itself, or both would appear.
  if (screen()) return;
  ShowDailyBonusNative();
}

// ---- implementation-level events ----------------------------------------------------

void OrvexImplementationBase::firePermissionResponse(const std::string& message) {
  // Parsing comes before the subscriber check, so an unreadable message throws even when nobody is
  // listening.
  PermissionResponseObject response = JsonHelper::getObjectFromJson<PermissionResponseObject>(message);
  if (OnPermissionResponse.HasSubscribers()) OnPermissionResponse.Raise(response);
}

void OrvexImplementationBase::fireOnOrvexEvent(const OrvexResponse& response) {
  // With no subscribers the envelope is dropped, and one who subscribes later does not receive it
  // from here.
  if (OnOrvexEvent.HasSubscribers()) OnOrvexEvent.Raise(response);
}

}  // namespace orvex
