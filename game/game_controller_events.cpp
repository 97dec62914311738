// GameController: the subscription table of SDK events and the handlers
// that belong to the game itself (start-up, game version, consent answers,
// rewards, daily bonus, server time, tiered events, reward tokens, player
// data, configuration, localization and permissions).
#include <string>
#include <vector>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "game/game_controller.h"
#include "game/player_controller.h"
#include "game/player_data_access.h"
#include "game/prefs_keys.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/asset_bundles_callbacks.h"
#include "sdk/callbacks/at_tracking_callbacks.h"
#include "sdk/callbacks/config_callbacks.h"
#include "sdk/callbacks/daily_bonus_callbacks.h"
#include "sdk/callbacks/deep_link_callbacks.h"
#include "sdk/callbacks/initialization_callbacks.h"
#include "sdk/callbacks/localization_callbacks.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/callbacks/server_time_callbacks.h"
#include "sdk/callbacks/social_login_callbacks.h"
#include "sdk/callbacks/splash_screen_callbacks.h"
#include "sdk/callbacks/tiered_events_callbacks.h"
#include "sdk/callbacks/user_data_callbacks.h"
#include "sdk/callbacks/velmora_connect_callback.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"
#include "sdk/live_ops/tiered_event.h"
#include "sdk/player_data/inventory.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/player_data_new_unique_item_info.h"
#include "sdk/player_data/player_data_update_reasons.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "sdk/player_data/unique_player_item.h"
#include "sdk/player_data/wallet.h"

namespace skyhop {

namespace {

// Lets an optional text be joined into a log line without a check at each call; an absent one adds
// nothing.
std::string Text(const std::optional<std::string>& text) { return text.value_or(""); }

std::string ErrorText(const orvex::OrvexErrorMessage& error) { return error.message.value_or(""); }

const char* TrueFalse(bool value) { return value ? "True" : "False"; }

/// The first tiered event the SDK knows, if any.
std::optional<orvex::TieredEvent> FirstTieredEvent() {
  // The list may be absent or present but empty, and both give nullopt; front() on an empty vector
  // would be undefined. The event is returned as a copy, so it outlives the local list.
  std::optional<std::vector<orvex::TieredEvent>> events = orvex::Orvex::Instance().GetAllTieredEvents();
  if (!events || events->empty()) return std::nullopt;
  return events->front();
}

}  // namespace

// Binds the SDK's events to this object's handlers through subs_. The numbers at the row ends
// count the rows. OnReward has two rows with different handlers: Orvex_Instance_OnReward pays the
// reward into the wallet, while RewardHandler opens the shop with it.
void GameController::SubscribeToSdkEvents() {
  auto& sdk = orvex::Orvex::Instance();
  using G = GameController;
  // These aliases must be references: the rows have to bind to the SDK's own event objects, not to
  // local copies that vanish when this method returns.
  auto& init = sdk.InitializationCallbacks;
  auto& daily = sdk.DailyBonusCallbacks;
  auto& userData = sdk.UserDataCallbacks;
  auto& tiered = sdk.TieredEventsCallbacks;
  auto& deepLink = sdk.DeepLinkCallbacks;
  auto& social = sdk.SocialLoginCallbacks;
  auto& localization = sdk.LocalizationCallbacks;
  // Each row removes the handler first, so a second wake never subscribes
  // twice; the SDK response row (52) is only added.
  subs_.Replace(sdk.VelmoraConnectCallback.OnVelmoraLoginSuccessful, this, &G::OnVelmoraLoginSuccessful);  // 1
  subs_.Replace(sdk.VelmoraConnectCallback.OnVelmoraLoginFailed, this, &G::OnVelmoraLoginFailed);
  subs_.Replace(init.OnInitializationCompleted, this, &G::OnInitializationCompleted);
  subs_.Replace(sdk.AgeGateCallbacks.OnAgeGateStatus, this, &G::OnAgeGateStatus);
  subs_.Replace(sdk.PrivacyPolicyCallbacks.OnPrivacyPolicyStatus, this, &G::OnPrivacyPolicyStatus);  // 5
  subs_.Replace(init.OnUserIdChangeRequest, this, &G::OnUserIdChangeRequest);
  subs_.Replace(init.OnGameVersionStatus, this, &G::OnGameVersionStatus);
  subs_.Replace(sdk.AdvertisementCallbacks.OnReward, this, &G::Orvex_Instance_OnReward);
  subs_.Replace(daily.OnDailyBonusOpen, this, &G::OnDailyBonusOpen);
  subs_.Replace(daily.OnDailyBonusClosed, this, &G::OnDailyBonusClosed);  // 10
  subs_.Replace(daily.OnDailyBonusAvailable, this, &G::OnDailyBonusAvailable);
  subs_.Replace(daily.OnDailyBonusNotAvailable, this, &G::OnDailyBonusNotAvailable);
  subs_.Replace(daily.OnDailyBonusError, this, &G::OnDailyBonusError);
  subs_.Replace(daily.OnDailyBonusReward, this, &G::OnDailyBonusReward);
  subs_.Replace(userData.OnPlayerDataUpdated, this, &G::OnPlayerDataUpdated);  // 15
  subs_.Replace(userData.OnPlayerDataNewUniqueItem, this, &G::OnPlayerDataNewUniqueItem);
  subs_.Replace(sdk.AdvertisementCallbacks.OnReward, this, &G::RewardHandler);
  subs_.Replace(sdk.ServerTimeCallbacks.OnServerTimeRequestSuccess, this, &G::OnServerTimeRequestSuccess);
  subs_.Replace(sdk.ServerTimeCallbacks.OnServerTimeRequestFailed, this, &G::OnServerTimeRequestFailed);
  subs_.Replace(tiered.OnTieredEventsAvailable, this, &G::OnTieredEventsAvailable);  // 20
  subs_.Replace(tiered.OnTieredEventsNotAvailable, this, &G::OnTieredEventsNotAvailable);
  subs_.Replace(tiered.OnTieredEventUpdated, this, &G::OnTieredEventUpdated);
  subs_.Replace(tiered.OnTieredEventProgressOpen, this, &G::OnTieredEventProgressOpen);
  subs_.Replace(tiered.OnTieredEventProgressClosed, this, &G::OnTieredEventProgressClosed);
  subs_.Replace(tiered.OnTieredEventsError, this, &G::OnTieredEventsError);  // 25
  subs_.Replace(sdk.AssetBundlesCallbacks.OnAssetBundlesAvailable, this, &G::OnAssetBundlesAvailable);
  subs_.Replace(sdk.AssetBundlesCallbacks.OnAssetBundlesNotAvailable, this, &G::OnAssetBundlesNotAvailable);
  subs_.Replace(deepLink.OnRewardTokenReceived, this, &G::OnRewardTokenReceived);
  subs_.Replace(deepLink.OnRewardTokenClaimed, this, &G::OnRewardTokenClaimed);
  subs_.Replace(deepLink.OnRewardTokenClaimFailed, this, &G::OnRewardTokenClaimFailed);  // 30
  subs_.Replace(social.OnLoginSuccessful, this, &G::OnLoginSuccessful);
  subs_.Replace(social.OnLoginFailed, this, &G::OnLoginFailed);
  subs_.Replace(social.OnLogoutSuccessful, this, &G::OnLogoutSuccessful);
  subs_.Replace(social.OnLogoutFailed, this, &G::OnLogoutFailed);
  subs_.Replace(social.OnAuthenticationError, this, &G::OnAuthenticationError);  // 35
  subs_.Replace(social.OnRequestLogin, this, &G::OnRequestLogin);
  subs_.Replace(userData.OnUserDataAvailable, this, &G::OnUserDataAvailable);
  subs_.Replace(userData.OnUserDataError, this, &G::OnUserDataError);
  subs_.Replace(userData.OnUserDataMergeConflict, this, &G::OnUserDataMergeConflict);
  subs_.Replace(userData.OnUserDataMergeSuccessful, this, &G::OnUserDataMergeSuccessful);  // 40
  subs_.Replace(userData.OnUserDataMergeFailed, this, &G::OnUserDataMergeFailed);
  subs_.Replace(userData.OnUserDataHandleMerge, this, &G::OnUserDataHandleMerge);
  subs_.Replace(userData.OnUserDataSyncError, this, &G::OnUserDataSyncError);
  subs_.Replace(userData.OnUserDataLockError, this, &G::OnUserDataLockError);
  subs_.Replace(sdk.ConfigCallbacks.OnFirebaseRemoteConfigUpdated, this, &G::OnFirebaseRemoteConfigUpdated);  // 45
  subs_.Replace(sdk.ConfigCallbacks.OnConfigUpdated, this, &G::OnConfigUpdated);
  subs_.Replace(sdk.SplashScreenCallbacks.OnSplashScreenAvailable, this, &G::OnSplashScreenAvailable);
  subs_.Replace(sdk.ATTrackingCallbacks.OnATTPermissionStatus, this, &G::OnATTPermissionStatus);
  subs_.Replace(localization.OnLocalizationAvailable, this, &G::OnLocalizationAvailable);
  subs_.Replace(localization.OnLocalizationNotAvailable, this, &G::OnLocalizationNotAvailable);  // 50
  subs_.Replace(localization.OnLocalizationError, this, &G::OnLocalizationError);
  subs_.Add(sdk.OnOrvexEvent, this, &G::OnOrvexResponseEventReceived);  // 52: added only
  subs_.Replace(sdk.OnPermissionResponse, this, &G::OnPermissionResponse);
}

// Components are set up before the ads are started; keep this order when adding start-up steps.
void GameController::OnInitializationCompleted() {
  InitComponents();
  initVelmoraAds();
}

// A failed age gate returns early, so shouldCheckPrivacyPolicy and shouldUseSocialLogin keep
// whatever values they had before.
void GameController::OnAgeGateStatus(bool passed, const std::optional<std::string>& age, bool checkPrivacyPolicy) {
  if (!passed) {
    engine::Log::Info("Age Gate not passed!");
    return;
  }
  engine::Log::Info("Age Gate passed!");
  shouldCheckPrivacyPolicy = checkPrivacyPolicy;
  // Only the exact text "16+" turns social login on; a missing age or another text such as "18+"
  // turns it off.
  shouldUseSocialLogin = age.has_value() && *age == "16+";
}

void GameController::OnPrivacyPolicyStatus(bool accepted) {
  engine::Log::Info(accepted ? "Privacy Policy accepted!" : "Privacy Policy not accepted!");
}

// The change is confirmed at once, without asking the player; the id passed in is not used.
void GameController::OnUserIdChangeRequest(const std::string&) { orvex::Orvex::Instance().ConfirmUserIdChange(); }

// The two handled statuses differ only in the dialog's words; any other status shows nothing. The
// method itself does not stop the game after a forced update.
void GameController::OnGameVersionStatus(orvex::UpdateStatus status) {
  auto& sdk = orvex::Orvex::Instance();
  if (status == orvex::UpdateStatus::Forced) {
    sdk.ShowNativeDialog("Forced update",
                         "It is required to update to the latest version of the game. Visit the store to do so.", "Ok");
  } else if (status == orvex::UpdateStatus::Recommended) {
    sdk.ShowNativeDialog("Recommended update",
                         "It is recommended to update to the latest version of the game. Visit the store to do so.",
                         "Ok");
  }
}

// Credits the pushed reward to the wallet. Both data levels are checked first because either may
// be absent and the lines below dereference them; for example, a reward of 50 adds 50 of
// currencyId with the EventReward reason.
void GameController::Orvex_Instance_OnReward(const orvex::PushNotificationRewardResponse& rewardResponse) {
  if (!rewardResponse.data || !rewardResponse.data->eventData) {
    engine::Log::Warning("Push notification reward without reward data");
    return;
  }
  const orvex::NotificationRewardData& d = *rewardResponse.data->eventData;
  GameWallet().Add(d.currencyId, d.reward, orvex::PlayerDataUpdateReasons::EventReward, "Push Notification");
}

// Shows the reward without crediting it; the wallet is left to Orvex_Instance_OnReward. An event
// without data is dropped silently here, as the other handler already logs the warning.
void GameController::RewardHandler(const orvex::PushNotificationRewardResponse& rewardResponse) {
  if (!rewardResponse.data || !rewardResponse.data->eventData) return;
  const orvex::NotificationRewardData& d = *rewardResponse.data->eventData;
  engine::Log::Info("Push notification reward received. CurrencyName: " + Text(d.currencyName) +
                    " CurrencyId: " + std::to_string(d.currencyId) + " Reward: " + std::to_string(d.reward));
  // A temporary currency object that carries the event to OpenShop. Only id, name and reward come
  // from the event; the remaining arguments are positional zeros and nullopts, so a reward put in
  // the wrong slot would still compile.
  const orvex::PlayerCurrency currency(d.currencyId, d.currencyName, 0, 0, d.reward, std::nullopt, std::nullopt,
                                       std::nullopt, 0, 0);
  OpenShop(currency);
}

void GameController::OnDailyBonusOpen() {
  engine::Log::Info("DailyBonusOpen");
  // While this flag is set, OpenTieredEvent returns without opening anything, so two overlays are
  // not stacked from there.
  overlayEnabled = true;
}

void GameController::OnDailyBonusClosed() {
  engine::Log::Info("DailyBonusClosed");
  overlayEnabled = false;
}

// Button references may resolve to null, so this and the other button handlers check Get() before
// touching the game object.
void GameController::OnDailyBonusAvailable() {
  if (engine::Button* button = dailyBonusButton.Get()) button->GetGameObject().SetActive(true);
}

void GameController::OnDailyBonusNotAvailable() {
  engine::Log::Info("DailyBonusNotAvailable");
  if (engine::Button* button = dailyBonusButton.Get()) button->GetGameObject().SetActive(false);
}

void GameController::OnDailyBonusError(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("DailyBonusError with reason: " + ErrorText(error));
  // An error ends the overlay state just as closing does; if the flag stayed set, OpenTieredEvent
  // would keep refusing.
  overlayEnabled = false;
}

// Only logs the list. The visible reaction to a daily bonus sits in OnPlayerDataUpdated, under the
// DailyBonus reason.
void GameController::OnDailyBonusReward(const std::string& rewardList) {
  engine::Log::Info("DailyBonusReward: " + rewardList);
}

// Chooses the reaction by the reason text: DailyBonus shows each currency won, Deeplink opens the
// shop for the first currency, and ServerUpdate looks for removed items. An absent reason or any
// other text changes nothing.
void GameController::OnPlayerDataUpdated(const std::optional<std::string>& reason,
                                         const orvex::PlayerDataUpdatedData& updatedData) {
  const std::string why = reason.value_or("");
  if (reason && why == orvex::PlayerDataUpdateReasons::DailyBonus) {
    for (const auto& currency : updatedData.currencies) {
      // Entries are pointers and may be null; those have nothing to show and are passed over.
      if (currency) {
        ShowDailyBonusReward(*currency);
        OpenShop(*currency);
      }
      if (engine::Button* button = dailyBonusButton.Get()) button->GetGameObject().SetActive(false);
    }
  }
  // The order of the tests matters: front() may be called only once the list is known not to be
  // empty, and its pointer must be non-null before it is dereferenced. With three currencies, only
  // the first opens the shop.
  if (reason && why == orvex::PlayerDataUpdateReasons::Deeplink && !updatedData.currencies.empty() &&
      updatedData.currencies.front()) {
    OpenShop(*updatedData.currencies.front());
  }
  if (reason && why == orvex::PlayerDataUpdateReasons::ServerUpdate && !updatedData.uniqueItems.empty()) {
    for (const auto& item : updatedData.uniqueItems) {
      // Comparing optionals covers the absent case too: an item without a status is unequal to
      // "REMOVE" and is skipped like one with another status.
      if (!item || item->Status() != std::optional<std::string>("REMOVE")) continue;
      // A unique item (a skin) was taken away: back to the default plane.
      engine::Prefs& prefs = GetApp().GetPrefs();
      // The three skin prefs belong together and are reset as a group before the state is saved,
      // the plane's skin set up again and the skin buttons reset. Changing just one would leave,
      // for instance, the default skin with another skin's speed.
      prefs.SetInt(prefs::kSkin, 0);
      prefs.SetFloat(prefs::kSpeed, 1.0f);
      prefs.SetString(prefs::kSkinUniqueId, "");
      SavePrivateGameState();
      if (PlayerController* plane = player.Get()) plane->SetupPlayerSkin();
      ResetSkinButtons();
      // The reset is the same whichever item was removed, so one pass is enough even if the update
      // removes several.
      break;
    }
  }
}

// Completes a newly received item and then puts it into the inventory: it gets a unique id, and
// for certain ids a stars multiplier. The edits go to the item that info points at, not to a copy.
void GameController::OnPlayerDataNewUniqueItem(const orvex::PlayerDataNewUniqueItemInfo& info) {
  if (!info.uniquePlayerItem) return;
  orvex::UniquePlayerItem& u = *info.uniquePlayerItem;
  // Name and id are joined with a dash and then all spaces are removed: "Gold Plane" with id 7
  // becomes "GoldPlane-7". The result repeats for the same name and id, so it tells kinds of item
  // apart, not single copies.
  std::string uniqueId = u.Name().value_or("") + "-" + std::to_string(u.Id());
  std::erase(uniqueId, ' ');
  u.UniqueId(uniqueId);
  // Zero means no multiplier, and then the property is not written at all. Id 52, for example,
  // stores starsMultiplier 3, while id 60 leaves the item without that property.
  int32_t multiplier = 0;
  if (u.Id() == 100291) multiplier = 5;
  if (u.Id() == 52) multiplier = 3;
  if (u.Id() == 49) multiplier = 2;
  if (multiplier != 0) u.UniqueProperties()["starsMultiplier"] = multiplier;
  // Must stay last: the unique id and the multiplier have to be on the item before it is handed
  // over.
  orvex::Orvex::Instance().AddUniquePlayerItemToInventory(u, info.reason, "Shop", std::nullopt, std::nullopt,
                                                          std::nullopt);
}

void GameController::OnServerTimeRequestSuccess(int64_t time) {
  engine::Log::Info("Server time is: " + std::to_string(time));
}

void GameController::OnServerTimeRequestFailed(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("Server failed to retrieve with error: " + ErrorText(error));
}

// The button stands for the first event in the SDK's list. With no event, or no button in the
// scene, nothing changes.
void GameController::OnTieredEventsAvailable() {
  engine::Log::Info("Tiered Event Available");
  std::optional<orvex::TieredEvent> first = FirstTieredEvent();
  if (!first) return;
  engine::Button* button = tieredEventButton.Get();
  if (button == nullptr) return;
  // The name is set before the button is activated, so it does not appear with an old label.
  SetLabelOf(button, Text(first->name));
  button->GetGameObject().SetActive(true);
}

void GameController::OnTieredEventsNotAvailable() {
  engine::Log::Info("Tiered Event Not Available");
  if (engine::Button* button = tieredEventButton.Get()) button->GetGameObject().SetActive(false);
}

void GameController::OnTieredEventUpdated(const orvex::TieredEventProgress& progress) {
  engine::Log::Info("Update for Tiered Event: " + orvex::JsonHelper::getJSONFromObject(progress));
}

// Shares overlayEnabled with the daily bonus. The flag is a plain bool, not a count, so the latest
// open or close event of either overlay decides its value.
void GameController::OnTieredEventProgressOpen() { overlayEnabled = true; }

void GameController::OnTieredEventProgressClosed() { overlayEnabled = false; }

// Logs the whole error as JSON, where most other error handlers here log only its message.
void GameController::OnTieredEventsError(const orvex::OrvexErrorMessage& error) {
  engine::Log::Info("Error for Tiered Event: " + error.ToJson());
}

// Opens the progress view of the first tiered event unless an overlay is already marked as open.
// The list is read again on each call instead of being remembered from OnTieredEventsAvailable, so
// a list that has become empty opens nothing.
void GameController::OpenTieredEvent() {
  if (overlayEnabled) return;
  std::optional<orvex::TieredEvent> first = FirstTieredEvent();
  if (!first) return;
  // Set only after an event was found, since otherwise no overlay would open and no close event
  // would clear the flag. It is set before the SDK call, so a second press returns early even if
  // the open event comes later.
  overlayEnabled = true;
  orvex::Orvex::Instance().ShowTieredEventProgress(first->id);
}

void GameController::OnRewardTokenReceived(const std::optional<std::string>& token,
                                           const std::vector<orvex::RewardObject>& reward,
                                           const std::optional<std::string>& rewardType) {
  // The token itself stays out of the log.
  engine::Log::Info("Received reward with token: -- Rewards: " + orvex::JsonHelper::getJSONFromObject(reward) +
                    "-- For Type: " + Text(rewardType));
  // The claim follows at once, without asking the player, and passes on the token and type exactly
  // as received. No reward is credited here.
  orvex::Orvex::Instance().ClaimToken(token, rewardType);
}

void GameController::OnRewardTokenClaimed(const std::vector<orvex::RewardObject>& reward,
                                          const std::optional<std::string>& rewardType) {
  engine::Log::Info("Claimed reward for: " + Text(rewardType) +
                    "-- And reward: " + orvex::JsonHelper::getJSONFromObject(reward));
}

// The error itself is optional as well as its message, so both levels are checked; a missing one
// leaves the message part blank.
void GameController::OnRewardTokenClaimFailed(const std::optional<std::string>& rewardType,
                                              const std::optional<orvex::OrvexErrorMessage>& error) {
  engine::Log::Info("Error claiming reward for: " + Text(rewardType) +
                    "-- With message: " + (error ? ErrorText(*error) : std::string()));
}

void GameController::OnFirebaseRemoteConfigUpdated() { engine::Log::Info("Firebase config updated!"); }

// Each configuration update fetches and applies the game's configuration again, so
// GetAndApplyGameConfig has to tolerate repeated calls.
void GameController::OnConfigUpdated() { GetAndApplyGameConfig(); }

void GameController::OnSplashScreenAvailable() {}

void GameController::OnATTPermissionStatus(orvex::ATTPermissionStatusEnum) {}

// Stores the new locale, then refreshes the shop and audio labels and the language line, and
// closes the panel last, once the new texts are in place. The bool argument is not used.
void GameController::OnLocalizationAvailable(const std::optional<std::string>& locale, bool) {
  GetApp().GetPrefs().SetString(prefs::kCurrentLocale, locale.value_or(""));
  // When no translation is found the key itself becomes the label, so a gap shows up as
  // "shopButtonLabel" instead of a blank button.
  SetLabelOf(shopButton.Get(), Localized("shopButtonLabel", "shopButtonLabel").value_or("shopButtonLabel"));
  // The first key asked for names the change, not the current state: with audio on it is
  // toggleAudioOffButtonLabel.
  if (isAudioOn) {
    SetLabelOf(audioButton.Get(), Localized("toggleAudioOffButtonLabel", "toggleAudioOnButtonLabel")
                                      .value_or("toggleAudioOnButtonLabel"));
  } else {
    SetLabelOf(audioButton.Get(), Localized("toggleAudioOnButtonLabel", "toggleAudioOffButtonLabel")
                                      .value_or("toggleAudioOffButtonLabel"));
  }
  // Stays "Unknown" unless the locale matches one of the four codes exactly, so "en_GB" is not
  // shown as English. An absent locale compares unequal to each code and needs no check of its
  // own.
  std::string language = "Unknown";
  if (locale == "en_US") language = "English";
  if (locale == "fr_FR") language = "French";
  if (locale == "ru_RU") language = "Russian";
  if (locale == "zh_CN") language = "Chinese";
  SetShopLanguageLabel("Current language: " + language);
  HideChangingLanguagePanel();
}

// The panel is closed here and in OnLocalizationError too, so a language change that brings no
// texts does not leave it covering the screen. Button labels and the stored locale stay as they
// were.
void GameController::OnLocalizationNotAvailable() {
  SetShopLanguageLabel("Current language: Unknown");
  HideChangingLanguagePanel();
}

void GameController::OnLocalizationError(const orvex::OrvexErrorMessage&) {
  SetShopLanguageLabel("Current language: Unknown");
  HideChangingLanguagePanel();
}

// The answer is only logged; no game state depends on it here. An answer that was granted logs
// "Status: True".
void GameController::OnPermissionResponse(const orvex::PermissionResponseObject& r) {
  engine::Log::Info("Skyhop Plane Permission Response -- Permission: " + Text(r.permission) +
                    ", Status: " + TrueFalse(r.granted) + ", Is Permanently Denied: " + TrueFalse(r.permanentlyDenied));
}

}  // namespace skyhop
