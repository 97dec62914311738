#pragma once
// OrvexImplementationBase: the platform-independent half of the SDK object
// `Orvex::Instance()`.
//
// It owns the SDK's state: the external-id map, the six data helpers (reached
// through read-only properties), the daily-bonus helper slot, and one object
// of every callback class (public fields named after their classes). It
// declares every SDK operation as a virtual that a platform class implements
// (`OrvexAndroidImplementation`), and it carries the logic that is the same
// on every platform: the privacy value, the consent entry points, the daily
// bonus presentation switch, local image loading and crash reporting.
//
// Header hygiene: the helper and callback classes are only declared here.
// Code that touches one of them includes its own header (for example
// "sdk/callbacks/user_data_callbacks.h"). Their constructors run inside this
// object's constructor and therefore must not call `Orvex::Instance()`.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/object.h"
#include "sdk/core/event.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex_response.h"
#include "sdk/core/permission_response_object.h"
#include "sdk/core/records.h"

namespace engine {
class Component;
class GameObject;
}

namespace orvex {

// Data helpers (sdk/game_data, sdk/player_data, sdk/missions, sdk/live_ops).
class OrvexGameDataHelper;
class PlayerDataHelper;
class MissionsConfigurationHelper;
class MissionDataHelper;
class PromotionsHelper;
class AssetBundlesHelper;
class DailyBonusHelper;
class FirebaseRemoteConfigHelper;

// Callback classes (sdk/callbacks), in the order they are created.
class AdvertisementCallbacks;
class AssetBundlesCallbacks;
class ConfigCallbacks;
class DailyBonusCallbacks;
class DeepLinkCallbacks;
class GameDataCallbacks;
class ImageLoadingCallbacks;
class InitializationCallbacks;
class MissionsCallbacks;
class AgeGateCallbacks;
class PrivacyPolicyCallbacks;
class PromotionsCallbacks;
class ServerTimeCallbacks;
class SocialLoginCallbacks;
class SplashScreenCallbacks;
class TieredEventsCallbacks;
class UserDataCallbacks;
class ATTrackingCallbacks;
class LocalizationCallbacks;
class VelmoraConnectCallback;

// Records and objects handed to or returned by operations.
class UniquePlayerItem;
struct PerkItem;
struct TieredEvent;
struct TieredEventProgress;
class DailyBonus;
enum class EnumAdType : int32_t;
class NamedGroupRegex;

/// The platform-independent SDK object. Created once, by `Orvex::Instance()`,
/// and never replaced (tests reset it through sdk/core/orvex_testing.h).
/// Main thread only, except the crash-report handlers.
class OrvexImplementationBase {
 private:
  // Owned objects, created by the constructor in this order. Declared before
  // the public reference fields below so that they exist when those bind.
  std::unique_ptr<OrvexGameDataHelper> GameDataObject;
  std::unique_ptr<PlayerDataHelper> PlayerDataObject;
  std::unique_ptr<MissionsConfigurationHelper> MissionsConfigurationObject;
  std::unique_ptr<MissionDataHelper> MissionDataObject;
  std::unique_ptr<PromotionsHelper> PromotionsObject;
  std::unique_ptr<AssetBundlesHelper> AssetBundlesObject;

  struct CallbackObjects;
  std::unique_ptr<CallbackObjects> callbacks_;
  /// How many times the crash handlers were subscribed (taken out again on destruction).
  int crashHandlerSubscriptions_ = 0;

 public:
  /// Text sent as the plugin name with "setPluginInformation".
  static constexpr const char* PluginName = "SkyhopEngine";
  static constexpr const char* PluginVersion = "5.0.0";
  static constexpr const char* AndroidVersion = "5.0.0";
  static constexpr const char* iOSVersion = "5.0.0";
  /// Parameter list of a stack frame: "(...)" with an optional space before.
  static constexpr const char* FrameArgsRegex = R"(\s?\(.*\))";
  /// "Class.Method(args)".
  static constexpr const char* FrameRegexWithoutFileInfo =
      R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\))";
  /// "Class.Method(args) at path/file:line"; the path separator may be a
  /// slash, a vertical bar or a backslash.
  static constexpr const char* FrameRegexWithFileInfo =
      R"((?<class>[^\s]+)\.(?<method>[^\s\.]+)\s?\(.*\) .*[/|\\](?<file>.+):(?<line>\d+))";
  static constexpr const char* FilenameUnknownString = "<filename unknown>";
  /// Line breaks a stack trace is split at.
  static const std::vector<std::string> StringDelimiters;

  OrvexImplementationBase();
  virtual ~OrvexImplementationBase();
  OrvexImplementationBase(const OrvexImplementationBase&) = delete;
  OrvexImplementationBase& operator=(const OrvexImplementationBase&) = delete;

  /// Partner name -> id, sent with "init" when `Orvex::Initialize` got some.
  OrderedMap<std::string> ExternalIds;

  // ---- the twenty callback objects, in creation order ----------------------
  orvex::AdvertisementCallbacks& AdvertisementCallbacks;
  orvex::AssetBundlesCallbacks& AssetBundlesCallbacks;
  orvex::ConfigCallbacks& ConfigCallbacks;
  orvex::DailyBonusCallbacks& DailyBonusCallbacks;
  orvex::DeepLinkCallbacks& DeepLinkCallbacks;
  orvex::GameDataCallbacks& GameDataCallbacks;
  orvex::ImageLoadingCallbacks& ImageLoadingCallbacks;
  orvex::InitializationCallbacks& InitializationCallbacks;
  orvex::MissionsCallbacks& MissionsCallbacks;
  orvex::AgeGateCallbacks& AgeGateCallbacks;
  orvex::PrivacyPolicyCallbacks& PrivacyPolicyCallbacks;
  orvex::PromotionsCallbacks& PromotionsCallbacks;
  orvex::ServerTimeCallbacks& ServerTimeCallbacks;
  orvex::SocialLoginCallbacks& SocialLoginCallbacks;
  orvex::SplashScreenCallbacks& SplashScreenCallbacks;
  orvex::TieredEventsCallbacks& TieredEventsCallbacks;
  orvex::UserDataCallbacks& UserDataCallbacks;
  orvex::ATTrackingCallbacks& ATTrackingCallbacks;
  orvex::LocalizationCallbacks& LocalizationCallbacks;
  orvex::VelmoraConnectCallback& VelmoraConnectCallback;

  /// Raised with every envelope received through "OnResponseReceived".
  Event<const OrvexResponse&> OnOrvexEvent;
  /// Raised with every answer to a dangerous-permission request.
  Event<const PermissionResponseObject&> OnPermissionResponse;

  /// The daily-bonus screen component, set by the daily-bonus flow (not
  /// owned): a reference that reads null once the component is destroyed.
  engine::Ref<orvex::DailyBonusHelper> DailyBonusHelper;

  /// Kept by `CheckAgeGateInGame` for the built-in age gate.
  bool shouldBlock = false;
  int32_t requiredAge = 0;

  // ---- data helpers ----------------------------------------------------------
  /// The game-data catalogue; loaded by "OrvexGameDataAvailable".
  OrvexGameDataHelper& GameData();
  /// Wallet and inventory mirror and their requests.
  orvex::PlayerDataHelper& PlayerData();
  /// Mission and container configuration.
  orvex::MissionsConfigurationHelper& MissionsConfiguration();
  /// The player's mission and container progress.
  orvex::MissionDataHelper& MissionData();
  /// Promotions on the catalogue.
  orvex::PromotionsHelper& Promotions();
  /// Announced asset bundles.
  orvex::AssetBundlesHelper& AssetBundles();
  /// A new remote-configuration front on every call (it keeps no state;
  /// sdk/live_ops/firebase_remote_config_helper.h).
  FirebaseRemoteConfigHelper GetFirebaseRemoteConfig();
  /// The daily-bonus screen helper (a scene component, not owned); null
  /// until the daily-bonus flow sets it.
  orvex::DailyBonusHelper* GetDailyBonusHelper() const { return DailyBonusHelper.Get(); }

  // ---- shared operations -------------------------------------------------------
  /// Sends the custom event "privacyChanged" with "personalizedAds",
  /// "personalizedContents", "location" and, when `fromStartScreen`,
  /// "acceptGDPR" = true.
  void TrackPrivacyPolicyChanged(bool withPersonalisedAds, bool withPersonalisedContent,
                                 const std::optional<std::string>& location, bool fromStartScreen);
  /// Stores the privacy value: content is bit 0, ads bit 1 (0 to 3).
  void SetGDPRSettings(bool withPersonalisedAds, bool withPersonalisedContent);
  /// Reads the privacy value: {"withPersonalisedAds", "withPersonalisedContent"}.
  /// Any value outside 1..3 reads as neither.
  OrderedMap<bool> GetGDPRSettings();

  /// Built-in age gate: keeps both values, then `initAgeGate()`.
  void CheckAgeGateInGame(bool shouldBlock, int32_t requiredAge);
  /// With the stored "appAgeGatePassed" set, the receiver reports the stored
  /// status after 0.1 s; otherwise the built-in age-gate screen is shown
  /// through `AgeGateScreenHook()`.
  void initAgeGate();
  /// Built-in privacy check (same as `initPrivacyPolicy()`).
  void CheckPrivacyPolicyInGame();
  /// With the stored "appPrivacyPolicyStatus" set, the receiver reports
  /// acceptance after 0.1 s; otherwise the built-in privacy screen is shown
  /// through `PrivacyPolicyScreenHook()`.
  void initPrivacyPolicy();

  /// Shows a built-in consent screen: by default the screens of sdk/privacy
  /// (`ConsentScreens`); a test may put its own in, and an empty function
  /// puts the built-in one back.
  using AgeGateScreen = std::function<void(bool shouldBlock, int32_t requiredAge)>;
  using PrivacyPolicyScreen = std::function<void()>;
  static void SetAgeGateScreenHook(AgeGateScreen screen);
  static void SetPrivacyPolicyScreenHook(PrivacyPolicyScreen screen);
  /// The built-in privacy settings screen (`ShowPrivacyPolicySettings` with
  /// the privacy template in use).
  static void SetPrivacyPolicySettingsScreenHook(PrivacyPolicyScreen screen);

  /// The daily bonus in the configured way: the built-in screen when the
  /// stored configuration's type is exactly "assetBundle", otherwise the
  /// native page ("showDailyBonus"). The built-in screen is reached through
  /// the hook below, which the daily-bonus feature installs; it returns true
  /// when it showed the screen, false when the stored configuration asks for
  /// the native page. Without a hook the native page is used.
  void ShowDailyBonus();
  using DailyBonusScreen = std::function<bool()>;
  static void SetDailyBonusScreenHook(DailyBonusScreen screen);

  /// Loads the image at `localPath` (a file path, a "file://" address or an
  /// "http://" / "https://" address, fetched through the engine's web
  /// requests) into a new `width` x `height` texture on a routine of
  /// `owner`, and in a later frame raises `ImageLoadingCallbacks.OnImageLoaded(
  /// texture, localPath)`. The fetch is not checked: an unreadable file or a
  /// failed request leaves the texture as created (transparent), and the
  /// event is raised all the same.
  /// Textures are always 8-bit RGBA; `textureFormat` and `mipMap` are kept
  /// for callers written for other platforms and change nothing.
  void LoadImage(engine::Component& owner, const std::string& localPath, int32_t width, int32_t height,
                 int32_t textureFormat, bool mipMap);

  /// Parses `message` as a `PermissionResponseObject` and raises
  /// `OnPermissionResponse`. Throws JsonError on an unreadable text.
  void firePermissionResponse(const std::string& message);
  /// Raises `OnOrvexEvent`.
  void fireOnOrvexEvent(const OrvexResponse& response);

  // ---- crash reporting ------------------------------------------------------------
  /// Subscribes `HandleException` to the engine's unhandled-failure
  /// notification and `HandleLog` to its log-message notification. Every call
  /// adds both subscriptions again.
  void RegisterFabricExceptionHandlers();
  /// An unhandled failure: reported like an exception log entry with the
  /// failure's message and stack. A notification without a failure object
  /// reports nothing.
  void HandleException(const engine::UnhandledFailureArgs& eArgs);
  /// Reports entries of level Exception through `RecordCustomException`
  /// (name and reason from `GetMessageParts`); ignores every other level.
  void HandleLog(const std::string& message, const std::string& stackTraceString, engine::LogLevel type);
  /// Splits at the first colon into (name, reason), both trimmed; without a
  /// colon ("Exception", message).
  static std::vector<std::string> GetMessageParts(const std::string& message);
  /// Frame maps {"class", "method", "file", "line"} of every line that matches
  /// the pattern chosen by the first line; empty when the first line matches
  /// neither pattern exactly once.
  static std::vector<OrderedMap<std::string>> ParseStackTraceString(const std::string& stackTraceString);
  /// One frame map, or absent when `regex` does not match or group class or
  /// method did not take part.
  static std::optional<OrderedMap<std::string>> ParseFrameString(const NamedGroupRegex& regex,
                                                                  const std::string& frameString);

 protected:
  /// Takes out every crash-handler subscription (the destructor calls it).
  void UnregisterCrashHandlers();
  /// Shows the built-in privacy settings screen through its hook (one log
  /// line when none is installed).
  void ShowPrivacyPolicySettingsScreen();

 public:
  // ---- overridable operations (the Android forms are OrvexAndroidImplementation's) ----
  // Strings that may be null on the wire are std::optional<std::string>.
  /// "trackEvent" with the event name and the map as JSON text (a Java null
  /// when `dict` is absent). Nothing is sent without a name. For
  /// "updatePlayerData" the nested maps under "inventory" and "wallet" travel
  /// as JSON texts with escaped quotes.
  virtual void SendCustomEventInternal(const std::optional<std::string>& eventName,
                                       const std::optional<Dict>& dict) = 0;
  virtual void OrvexInit(bool withPrivacyPolicy, bool coppaEnabled,
                         const std::optional<OrderedMap<std::string>>& externalIds) = 0;
  virtual void CheckAgeGate(bool shouldBlock, int32_t requiredAge) = 0;
  virtual void CheckPrivacyPolicy() = 0;
  /// Nothing when the receiver's privacy check is off; otherwise the native
  /// settings page ("showPrivacyPolicySettings") or, with the privacy
  /// template in use, the built-in settings screen.
  /// @throws OrvexReceiverNotFound when no `Orvex` receiver is in the loaded
  /// scenes (its designer settings decide); nothing is sent or shown then.
  virtual void ShowPrivacyPolicySettings() = 0;
  virtual void SavePrivValue(int32_t priv) = 0;
  virtual int32_t GetPrivValue() = 0;
  virtual void SetPluginInformation(const std::optional<std::string>& pluginName,
                                    const std::optional<std::string>& pluginVersion) = 0;
  virtual void ConfirmUserIdChange() = 0;
  virtual void RequestGameConfig() = 0;
  virtual std::optional<std::string> GetConfigAll(bool withSdkConfig) = 0;
  virtual std::optional<std::string> GetConfigValue(const std::optional<std::string>& key) = 0;
  virtual void RequestRewardVideo(const std::optional<std::string>& location,
                                  const std::optional<std::string>& rewardType) = 0;
  virtual void RequestInterstitial() = 0;
  virtual void RequestMoreApps() = 0;
  virtual void PlayRewardVideo(const std::optional<std::string>& location,
                               const std::optional<std::string>& rewardType) = 0;
  virtual void PlayInterstitial(const std::optional<std::string>& provider) = 0;
  virtual void PlayMoreApps() = 0;
  virtual bool IsAdAvailable(EnumAdType adType) = 0;
  virtual void SetAdTestDevice(const std::optional<std::string>& deviceId) = 0;
  virtual void ClosedParentalGate(bool pass) = 0;
  virtual void RequestBannerAd(const std::optional<std::string>& position,
                               const std::optional<std::string>& adSize) = 0;
  virtual void ShowBannerAd() = 0;
  virtual void HideBannerAd() = 0;
  virtual std::optional<std::string> GetOrvexUserId() = 0;
  virtual void SetUserId(const std::optional<std::string>& providerId,
                         const std::optional<std::string>& userId) = 0;
  virtual std::optional<std::string> GetUserId() = 0;
  virtual std::optional<std::string> GetDeviceId() = 0;
  virtual void SetCustomBundleId(const std::optional<std::string>& bundleId) = 0;
  virtual std::optional<std::string> GetUserProvider() = 0;
  virtual void RequestDailyBonus() = 0;
  virtual void ShowDailyBonusNative() = 0;
  /// The native daily-bonus configuration ("getDailyBonusConfig"), or null
  /// when the native side returned nothing or the JSON literal null.
  /// @throws JsonError (after JsonHelper's one log line) when the returned
  /// text cannot be read as the daily-bonus record; a message handler that
  /// asked for it ends that message.
  virtual std::shared_ptr<DailyBonus> GetDailyBonusConfig() = 0;
  virtual void CollectDailyBonus() = 0;
  virtual void RequestSplashScreen(const std::optional<std::string>& type) = 0;
  virtual void ShowSplashScreen() = 0;
  virtual std::optional<std::string> GetImagePath(const std::optional<std::string>& url) = 0;
  virtual void RequestImage(const std::optional<std::string>& url, int32_t id,
                            const std::optional<std::string>& imageType) = 0;
  virtual void ClearDiskCache() = 0;
  virtual void PreloadItemAndBundleImages() = 0;
  virtual std::optional<std::string> GetOrvexGameDataFromSdk() = 0;
  virtual std::optional<std::string> GetContainersConfigurationFromSdk() = 0;
  virtual std::optional<std::string> GetMissionsConfigurationFromSdk() = 0;
  virtual void RequestPromotions() = 0;
  virtual std::optional<std::string> GetAllPromotions() = 0;
  virtual std::optional<std::string> GetBundlePromotion(int32_t bundleId) = 0;
  virtual void ShowPromotionScreen(int32_t promotionId) = 0;
  virtual void RequestUserData() = 0;
  virtual void MergeUserData(const std::optional<std::string>& mergeData,
                             const std::optional<std::string>& mergeType) = 0;
  virtual void ShowMergeConflictDialog(const std::optional<std::string>& title,
                                       const std::optional<std::string>& message,
                                       const std::optional<std::string>& localButtonText,
                                       const std::optional<std::string>& remoteButtonText,
                                       const std::optional<std::string>& mergeButtonText) = 0;
  virtual void ShowSyncErrorDialog(const std::optional<std::string>& title,
                                   const std::optional<std::string>& message,
                                   const std::optional<std::string>& startMergeButtonText) = 0;
  virtual void ShowMergeFailedDialog(const std::optional<std::string>& title,
                                     const std::optional<std::string>& message,
                                     const std::optional<std::string>& retryButtonText,
                                     const std::optional<std::string>& mergeData,
                                     const std::optional<std::string>& mergeType) = 0;
  virtual std::optional<std::string> GetWalletFromSdk() = 0;
  virtual std::optional<std::string> GetInventoryFromSdk() = 0;
  /// `transactions` is the JSON text of the transaction batch.
  virtual void ProcessUserDataTransactions(const std::optional<std::string>& transactions,
                                           const std::optional<std::string>& reason,
                                           const std::optional<std::string>& location,
                                           const std::optional<std::string>& reasonDetails,
                                           const std::optional<std::string>& transactionId,
                                           const std::optional<std::string>& customCallbackId) = 0;
  virtual void AddCurrencyToWallet(int32_t currencyId, int32_t amount,
                                   const std::optional<std::string>& reason,
                                   const std::optional<std::string>& location,
                                   const std::optional<std::string>& reasonDetails,
                                   const std::optional<std::string>& transactionId,
                                   const std::optional<std::string>& customCallbackId) = 0;
  virtual void SubtractCurrencyFromWallet(int32_t currencyId, int32_t amount,
                                          const std::optional<std::string>& reason,
                                          const std::optional<std::string>& location,
                                          const std::optional<std::string>& reasonDetails,
                                          const std::optional<std::string>& transactionId,
                                          const std::optional<std::string>& customCallbackId) = 0;
  virtual void AddItemToInventory(int32_t itemId, int32_t amount,
                                  const std::optional<std::string>& reason,
                                  const std::optional<std::string>& location,
                                  const std::optional<std::string>& reasonDetails,
                                  const std::optional<std::string>& transactionId,
                                  const std::optional<std::string>& customCallbackId) = 0;
  virtual void SubtractItemFromInventory(int32_t itemId, int32_t amount,
                                         const std::optional<std::string>& reason,
                                         const std::optional<std::string>& location,
                                         const std::optional<std::string>& reasonDetails,
                                         const std::optional<std::string>& transactionId,
                                         const std::optional<std::string>& customCallbackId) = 0;
  /// A new unique item made by the native side, or null when nothing readable came back.
  virtual std::shared_ptr<UniquePlayerItem> CreateUniquePlayerItem(
      int32_t itemId, const std::optional<std::string>& uniqueId) = 0;
  /// The three unique-item requests send the unique-item record built from
  /// the catalogue item with the unique item's id; without such a catalogue
  /// item nothing is sent (one log line).
  virtual void AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem,
                                              const std::optional<std::string>& reason,
                                              const std::optional<std::string>& location,
                                              const std::optional<std::string>& reasonDetails,
                                              const std::optional<std::string>& transactionId,
                                              const std::optional<std::string>& customCallbackId) = 0;
  virtual void UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                   const std::optional<std::string>& reason,
                                                   const std::optional<std::string>& location,
                                                   const std::optional<std::string>& reasonDetails,
                                                   const std::optional<std::string>& transactionId,
                                                   const std::optional<std::string>& customCallbackId) = 0;
  virtual void RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                   const std::optional<std::string>& reason,
                                                   const std::optional<std::string>& location,
                                                   const std::optional<std::string>& reasonDetails,
                                                   const std::optional<std::string>& transactionId,
                                                   const std::optional<std::string>& customCallbackId) = 0;
  /// `perkItems` absent: the perk argument is a Java null (not the text "null").
  virtual void BuyBundle(int32_t bundleId, const std::optional<std::string>& reason,
                         const std::optional<std::string>& location,
                         const std::optional<std::string>& reasonDetails,
                         const std::optional<std::string>& transactionId,
                         const std::optional<std::vector<PerkItem>>& perkItems,
                         const std::optional<std::string>& customCallbackId) = 0;
  virtual void OpenGacha(int32_t gachaId, const std::optional<std::string>& reason,
                         const std::optional<std::string>& location,
                         const std::optional<std::string>& reasonDetails,
                         const std::optional<std::vector<PerkItem>>& perkItems,
                         const std::optional<std::string>& customCallbackId) = 0;
  virtual void SetCurrencyLimit(int32_t currencyId, int32_t limit) = 0;
  virtual void SetItemLimit(int32_t itemId, int32_t limit) = 0;
  virtual std::optional<std::string> GetUserAllContainerProgressFromSdk() = 0;
  virtual std::optional<std::string> GetUserAllMissionProgressFromSdk() = 0;
  /// The progress lists are JSON array texts (written by the mission helper).
  /// Parameters come in the order reason, reasonDetails, location; the wire
  /// order is reason, location, reasonDetails.
  virtual void UpdateContainerAndMissionProgress(const std::optional<std::string>& containerProgressList,
                                                 const std::optional<std::string>& missionProgressList,
                                                 const std::optional<std::string>& reason,
                                                 const std::optional<std::string>& reasonDetails,
                                                 const std::optional<std::string>& location,
                                                 const std::optional<std::string>& transactionId) = 0;
  virtual void UpdateContainerProgress(const std::optional<std::string>& containerProgressList,
                                       const std::optional<std::string>& reason,
                                       const std::optional<std::string>& reasonDetails,
                                       const std::optional<std::string>& location,
                                       const std::optional<std::string>& transactionId) = 0;
  virtual void UpdateMissionProgress(const std::optional<std::string>& missionProgressList,
                                     const std::optional<std::string>& reason,
                                     const std::optional<std::string>& reasonDetails,
                                     const std::optional<std::string>& location,
                                     const std::optional<std::string>& transactionId) = 0;
  virtual void ClaimContainersReward(const std::optional<std::string>& containerProgressList,
                                     const std::optional<std::string>& reason,
                                     const std::optional<std::string>& reasonDetails,
                                     const std::optional<std::string>& location,
                                     const std::optional<std::string>& transactionId) = 0;
  virtual void ClaimMissionsReward(const std::optional<std::string>& missionProgressList,
                                   const std::optional<std::string>& reason,
                                   const std::optional<std::string>& reasonDetails,
                                   const std::optional<std::string>& location,
                                   const std::optional<std::string>& transactionId) = 0;
  virtual void SetPrivateGameState(const std::optional<std::string>& privateData) = 0;
  virtual std::optional<std::string> GetPrivateGameState() = 0;
  virtual void SetPublicGameState(const std::optional<std::string>& publicData) = 0;
  virtual std::optional<std::string> GetPublicGameState() = 0;
  virtual void velmoraConnectLogin(const std::optional<std::string>& provider) = 0;
  virtual void velmoraConnectLogout() = 0;
  virtual void velmoraConnectUserInfo() = 0;
  virtual void velmoraConnectOpenDashboard() = 0;
  virtual void GetOtherUsersGameState(const std::optional<std::string>& provider,
                                      const std::optional<std::string>& userIdsJsonArray) = 0;
  virtual void ResetPlayerData() = 0;
  virtual void ResetInventory() = 0;
  virtual void ResetWallet() = 0;
  virtual void ResetMissionData() = 0;
  virtual void UpdatePlayerData() = 0;
  /// `tags` absent is sent as the text "null".
  virtual void ShowHelpCenterWebview(const std::optional<std::string>& url,
                                     const std::optional<std::vector<std::string>>& tags) = 0;
  virtual void ClaimToken(const std::optional<std::string>& token,
                          const std::optional<std::string>& rewardType) = 0;
  virtual void RequestServerTime() = 0;
  virtual void RequestTieredEvents() = 0;
  /// Absent when the native side returns nothing.
  virtual std::optional<std::vector<TieredEvent>> GetAllTieredEvents() = 0;
  /// Absent when the native side returns nothing.
  virtual std::optional<TieredEventProgress> GetTieredEventProgress(int32_t tieredEventId) = 0;
  virtual void ShowTieredEventProgress(int32_t tieredEventId) = 0;
  virtual void ClaimTierRewards(int32_t tieredEventId, int32_t tierId) = 0;
  /// `socialValidationData` is a JSON object; null is sent as the text "null".
  virtual void UserLogin(const std::optional<std::string>& socialId,
                         const std::optional<std::string>& socialProvider,
                         const std::optional<std::string>& socialToken,
                         const nlohmann::ordered_json& socialValidationData) = 0;
  virtual void UserLogout(bool global) = 0;
  virtual void UserPlayAsGuest() = 0;
  virtual void ShowUnauthorizedDialog(const std::optional<std::string>& title,
                                      const std::optional<std::string>& message,
                                      const std::optional<std::string>& loginText,
                                      const std::optional<std::string>& playAsGuestText) = 0;
  virtual bool IsLoggedIn() = 0;
  virtual void ResetData() = 0;
  virtual void ShowNativeDialog(const std::optional<std::string>& title,
                                const std::optional<std::string>& message,
                                const std::optional<std::string>& buttonText) = 0;
  virtual void RequestAssetBundles() = 0;
  virtual std::optional<std::string> GetAllAssetBundles() = 0;
  virtual void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) = 0;
  virtual void SetFirebaseRemoteConfigDefaults(const std::optional<std::string>& defaultValues) = 0;
  virtual bool GetBooleanFirebaseRemoteConfig(const std::optional<std::string>& key,
                                              const std::optional<std::string>& namespaceValue) = 0;
  virtual double GetDoubleFirebaseRemoteConfig(const std::optional<std::string>& key,
                                               const std::optional<std::string>& namespaceValue) = 0;
  virtual int64_t GetLongFirebaseRemoteConfig(const std::optional<std::string>& key,
                                              const std::optional<std::string>& namespaceValue) = 0;
  virtual std::optional<std::string> GetStringFirebaseRemoteConfig(
      const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue) = 0;
  virtual std::optional<std::string> GetFirebaseInstanceId() = 0;
  /// Sends the frames parsed from `stackTraceString` as a JSON array.
  virtual void RecordCustomException(const std::optional<std::string>& name,
                                     const std::optional<std::string>& reason,
                                     const std::string& stackTraceString) = 0;
  virtual void RecordFPSValue(double fpsValue) = 0;
  virtual void AddExternalId(const std::optional<std::string>& externalPartner,
                             const std::optional<std::string>& id) = 0;
  virtual void RemoveExternalId(const std::optional<std::string>& externalPartner) = 0;
  virtual void RequestLocalization(const std::optional<std::string>& locale,
                                   bool fallbackToDefaultLocale) = 0;
  virtual std::optional<std::string> GetLocalization(const std::optional<std::string>& key,
                                                     const std::optional<std::string>& defaultValue) = 0;
  virtual std::optional<std::string> GetLocalization(const std::optional<std::string>& key,
                                                     const std::optional<std::string>& defaultValue,
                                                     const std::vector<std::string>& args) = 0;
  virtual std::optional<std::string> GetLocalization(const std::optional<std::string>& key,
                                                     const std::optional<std::string>& defaultValue,
                                                     const OrderedMap<std::string>& args) = 0;
  virtual void ShowAppRatePopup(const std::optional<std::string>& rejectText,
                                const std::optional<std::string>& laterText,
                                const std::optional<std::string>& message,
                                const std::optional<std::string>& feedbackUrl, int32_t triggerCount,
                                int32_t laterCount) = 0;
  virtual int64_t GetFeaturesVersionId(const std::optional<std::string>& featureName) = 0;
  virtual void RequestATTPermission() = 0;
  virtual void ShowAppSettings() = 0;
};

}  // namespace orvex
