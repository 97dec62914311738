/*
 * Declares the Android side of the SDK interface, so that callers can work through the base class
 * while the Java details stay behind it. Public methods that reach Java convert their arguments
 * and pass them to the private `CallNativeMethod` overloads, which meet in one that finds the
 * activity, makes the call and returns its text or absent. The class has no data members: the
 * cached activity lives at file scope in the implementation file, and settings come from the
 * `Orvex` receiver. Calls made while no activity exists are dropped, and `OrvexInit` registers the
 * device only if a receiver is loaded.
 */
#pragma once
// OrvexAndroidImplementation: the SDK object on Android. Every operation of
// the native call table forms a Java argument list and calls one named method
// on the host activity through the Java-object bridge; only the getters wait
// for a result (a string the native method returns at once), everything else
// is answered later, if at all, by a message to the receiver "OrvexSDK".
//
// Wire forms: strings as given (absent -> Java null); ints, longs, booleans
// and doubles as such; maps, lists and records as JSON text written by
// JsonHelper (absent -> the text "null", except the perk lists of BuyBundle
// and OpenGacha, which are a Java null).
//
// Main thread only; the crash-report handlers are the one exception and only
// reach `CallNativeMethod`.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/orvex_implementation_base.h"

namespace bridge {
// A forward declaration is enough, because this header names `JValue` only in declarations, by
// reference or as the element type of a vector. The implementation files need the full type to
// build argument lists.
class JValue;
}

namespace orvex {

/// The Android SDK object (`Orvex::Instance()`).
class OrvexAndroidImplementation final : public OrvexImplementationBase {
 public:
  /// The permission answer record (`PermissionResponse` message).
  using PermissionResponseObject = orvex::PermissionResponseObject;

  /// Permission names for `RequestDangerousPermission`.
  struct Permissions {
    // Full Android permission names, as the platform spells them. They go to Java as plain text,
    // so a misspelt one would compile and fail only at run time. `RequestDangerousPermission`
    // takes a string, so a permission not listed here can be passed as well.
    static constexpr const char* READ_CALENDAR = "android.permission.READ_CALENDAR";
    static constexpr const char* WRITE_CALENDAR = "android.permission.WRITE_CALENDAR";
    static constexpr const char* CAMERA = "android.permission.CAMERA";
    static constexpr const char* READ_CONTACTS = "android.permission.READ_CONTACTS";
    static constexpr const char* WRITE_CONTACTS = "android.permission.WRITE_CONTACTS";
    static constexpr const char* GET_ACCOUNTS = "android.permission.GET_ACCOUNTS";
    static constexpr const char* ACCESS_FINE_LOCATION = "android.permission.ACCESS_FINE_LOCATION";
    static constexpr const char* ACCESS_COARSE_LOCATION = "android.permission.ACCESS_COARSE_LOCATION";
    static constexpr const char* RECORD_AUDIO = "android.permission.RECORD_AUDIO";
    static constexpr const char* READ_PHONE_STATE = "android.permission.READ_PHONE_STATE";
    static constexpr const char* CALL_PHONE = "android.permission.CALL_PHONE";
    static constexpr const char* SEND_SMS = "android.permission.SEND_SMS";
    static constexpr const char* RECEIVE_SMS = "android.permission.RECEIVE_SMS";
    static constexpr const char* READ_SMS = "android.permission.READ_SMS";
    static constexpr const char* WRITE_EXTERNAL_STORAGE = "android.permission.WRITE_EXTERNAL_STORAGE";
    static constexpr const char* READ_EXTERNAL_STORAGE = "android.permission.READ_EXTERNAL_STORAGE";
  };

  /// The engine's Java player class; its static field "currentActivity" is
  /// the host activity.
  static constexpr const char* PlayerActivityClassName = "com.skyhop.engine.SkyhopPlayerActivity";

  // There is no state to set up: the activity is looked up by the first native call, so the object
  // can be created before the host activity exists.
  OrvexAndroidImplementation();
  // Destroying the object leaves the cached activity in place, since that belongs to the
  // implementation file; `internal::ForgetActivityInstance` is what clears it.
  ~OrvexAndroidImplementation() override;

  // ---- Android-only operations ----------------------------------------------------
  /// "setStagingEnvironment".
  void SetStagingEnvironment();
  /// "setProductionEnvironment".
  void SetProductionEnvironment();
  /// "registerDevice" with the receiver's `AndroidStore` member name.
  /// @throws OrvexReceiverNotFound when no `Orvex` receiver is in the loaded
  /// scenes; nothing is sent then. (`OrvexInit` and the consent flow call it
  /// only when a receiver exists.)
  void RegisterDevice();
  /// "requestDangerousPermission"; answered by the "PermissionResponse" message.
  void RequestDangerousPermission(const std::optional<std::string>& permission,
                                  const std::optional<std::string>& rationale,
                                  const std::optional<std::string>& denyRationale);
  /// "clearLog" / "getLog": the native diagnostic log.
  std::optional<std::string> clearLog();
  std::optional<std::string> getLog();
  /// "enableNotifications" / "disableNotification".
  void EnablePushNotifications();
  void DisablePushNotifications();

  // Sends "trackEvent" with the name and the dictionary as JSON text, or nothing at all when the
  // name is absent. For "updatePlayerData" the nested "inventory" and "wallet" dictionaries are
  // first turned into escaped JSON texts, in a copy, so the caller's dictionary keeps its form.
  // Other events skip that step.
  void SendCustomEventInternal(const std::optional<std::string>& eventName,
                                       const std::optional<Dict>& dict) override;
  // Sends "init" and then "registerDevice", the second only when a receiver is found. External ids
  // make a third Java argument only when present, so the native side has to accept "init" with two
  // and with three parameters.
  void OrvexInit(bool withPrivacyPolicy, bool coppaEnabled,
                         const std::optional<OrderedMap<std::string>>& externalIds) override;
  // Starts the native check and returns without an outcome. Not to be confused with
  // `Orvex::CheckAgeGate`, which reads or writes the setting that enables the gate.
  void CheckAgeGate(bool shouldBlock, int32_t requiredAge) override;
  // Sends "checkPrivacyPolicy"; the static `Orvex::CheckPrivacyPolicy` of the same name only reads
  // whether the check is enabled. This method does not test that setting itself, so the caller has
  // to.
  void CheckPrivacyPolicy() override;
  // Unlike the call above, this one does consult the receiver's setting, and so throws
  // `OrvexReceiverNotFound` when no receiver is loaded. With the setting off it does nothing.
  void ShowPrivacyPolicySettings() override;
  void SavePrivValue(int32_t priv) override;
  // The number comes back as text and is parsed by `native::ToInt32`, which also receives an
  // absent answer, for instance when there is no host activity yet.
  int32_t GetPrivValue() override;
  void SetPluginInformation(const std::optional<std::string>& pluginName,
                                    const std::optional<std::string>& pluginVersion) override;
  void ConfirmUserIdChange() override;
  void RequestGameConfig() override;
  // An absent result does not mean an empty configuration: it is also what comes back before the
  // host activity exists or when the native call fails. The same goes for `GetConfigValue` and the
  // user and device id getters.
  std::optional<std::string> GetConfigAll(bool withSdkConfig) override;
  std::optional<std::string> GetConfigValue(const std::optional<std::string>& key) override;
  // The advert operations, from this one to `ClosedParentalGate` and the banner calls, have empty
  // bodies on Android: they ignore their arguments and send nothing, so a caller must not wait for
  // an answer to them. `RequestMoreApps` and `PlayMoreApps` are the exceptions and do call Java.
  void RequestRewardVideo(const std::optional<std::string>& location,
                                  const std::optional<std::string>& rewardType) override;
  void RequestInterstitial() override;
  void RequestMoreApps() override;
  void PlayRewardVideo(const std::optional<std::string>& location,
                               const std::optional<std::string>& rewardType) override;
  void PlayInterstitial(const std::optional<std::string>& provider) override;
  void PlayMoreApps() override;
  // Returns true for every type without asking Java, so the answer does not show that an advert is
  // loaded. The adverts themselves come from the ads client.
  bool IsAdAvailable(EnumAdType adType) override;
  void SetAdTestDevice(const std::optional<std::string>& deviceId) override;
  void ClosedParentalGate(bool pass) override;
  void RequestBannerAd(const std::optional<std::string>& position,
                               const std::optional<std::string>& adSize) override;
  void ShowBannerAd() override;
  void HideBannerAd() override;
  std::optional<std::string> GetOrvexUserId() override;
  // The provider comes first. Both parameters are optional strings, so a swapped pair would
  // compile and reach Java in the wrong order.
  void SetUserId(const std::optional<std::string>& providerId,
                         const std::optional<std::string>& userId) override;
  std::optional<std::string> GetUserId() override;
  std::optional<std::string> GetDeviceId() override;
  // Sends "setApplicationPackageName", so on Android the value is a package name. At start-up it
  // carries the receiver's `CustomPackageName`, and only if that is neither absent nor empty; this
  // method itself applies no such test.
  void SetCustomBundleId(const std::optional<std::string>& bundleId) override;
  std::optional<std::string> GetUserProvider() override;
  void RequestDailyBonus() override;
  void ShowDailyBonusNative() override;
  // The shared pointer can be null, so test it before use; the signature has no other way to show
  // that there is no configuration.
  std::shared_ptr<DailyBonus> GetDailyBonusConfig() override;
  void CollectDailyBonus() override;
  void RequestSplashScreen(const std::optional<std::string>& type) override;
  void ShowSplashScreen() override;
  std::optional<std::string> GetImagePath(const std::optional<std::string>& url) override;
  void RequestImage(const std::optional<std::string>& url, int32_t id,
                            const std::optional<std::string>& imageType) override;
  void ClearDiskCache() override;
  void PreloadItemAndBundleImages() override;
  std::optional<std::string> GetOrvexGameDataFromSdk() override;
  std::optional<std::string> GetContainersConfigurationFromSdk() override;
  std::optional<std::string> GetMissionsConfigurationFromSdk() override;
  void RequestPromotions() override;
  std::optional<std::string> GetAllPromotions() override;
  std::optional<std::string> GetBundlePromotion(int32_t bundleId) override;
  void ShowPromotionScreen(int32_t promotionId) override;
  void RequestUserData() override;
  void MergeUserData(const std::optional<std::string>& mergeData,
                             const std::optional<std::string>& mergeType) override;
  void ShowMergeConflictDialog(const std::optional<std::string>& title,
                                       const std::optional<std::string>& message,
                                       const std::optional<std::string>& localButtonText,
                                       const std::optional<std::string>& remoteButtonText,
                                       const std::optional<std::string>& mergeButtonText) override;
  void ShowSyncErrorDialog(const std::optional<std::string>& title,
                                   const std::optional<std::string>& message,
                                   const std::optional<std::string>& startMergeButtonText) override;
  void ShowMergeFailedDialog(const std::optional<std::string>& title,
                                     const std::optional<std::string>& message,
                                     const std::optional<std::string>& retryButtonText,
                                     const std::optional<std::string>& mergeData,
                                     const std::optional<std::string>& mergeType) override;
  std::optional<std::string> GetWalletFromSdk() override;
  std::optional<std::string> GetInventoryFromSdk() override;
  // The order is reason, location, reason details, transaction id, callback id. The container and
  // mission operations further down put the reason details before the location. All are optional
  // strings, so arguments copied from one group to the other compile and arrive swapped.
  void ProcessUserDataTransactions(const std::optional<std::string>& transactions,
                                           const std::optional<std::string>& reason,
                                           const std::optional<std::string>& location,
                                           const std::optional<std::string>& reasonDetails,
                                           const std::optional<std::string>& transactionId,
                                           const std::optional<std::string>& customCallbackId) override;
  // The id comes before the amount and both are `int32_t`, so `(5, 100)` means 100 of currency 5,
  // and the reverse compiles too. The three sibling operations below keep this order.
  void AddCurrencyToWallet(int32_t currencyId, int32_t amount,
                                   const std::optional<std::string>& reason,
                                   const std::optional<std::string>& location,
                                   const std::optional<std::string>& reasonDetails,
                                   const std::optional<std::string>& transactionId,
                                   const std::optional<std::string>& customCallbackId) override;
  void SubtractCurrencyFromWallet(int32_t currencyId, int32_t amount,
                                          const std::optional<std::string>& reason,
                                          const std::optional<std::string>& location,
                                          const std::optional<std::string>& reasonDetails,
                                          const std::optional<std::string>& transactionId,
                                          const std::optional<std::string>& customCallbackId) override;
  void AddItemToInventory(int32_t itemId, int32_t amount,
                                  const std::optional<std::string>& reason,
                                  const std::optional<std::string>& location,
                                  const std::optional<std::string>& reasonDetails,
                                  const std::optional<std::string>& transactionId,
                                  const std::optional<std::string>& customCallbackId) override;
  void SubtractItemFromInventory(int32_t itemId, int32_t amount,
                                         const std::optional<std::string>& reason,
                                         const std::optional<std::string>& location,
                                         const std::optional<std::string>& reasonDetails,
                                         const std::optional<std::string>& transactionId,
                                         const std::optional<std::string>& customCallbackId) override;
  // Returns the record through a shared pointer, which has to be tested for null before it is
  // dereferenced: the add, update and remove operations below take the record by reference.
  std::shared_ptr<UniquePlayerItem> CreateUniquePlayerItem(
      int32_t itemId, const std::optional<std::string>& uniqueId) override;
  void AddUniquePlayerItemToInventory(const UniquePlayerItem& uniquePlayerItem,
                                              const std::optional<std::string>& reason,
                                              const std::optional<std::string>& location,
                                              const std::optional<std::string>& reasonDetails,
                                              const std::optional<std::string>& transactionId,
                                              const std::optional<std::string>& customCallbackId) override;
  void UpdateUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                   const std::optional<std::string>& reason,
                                                   const std::optional<std::string>& location,
                                                   const std::optional<std::string>& reasonDetails,
                                                   const std::optional<std::string>& transactionId,
                                                   const std::optional<std::string>& customCallbackId) override;
  void RemoveUniquePlayerItemFromInventory(const UniquePlayerItem& uniquePlayerItem,
                                                   const std::optional<std::string>& reason,
                                                   const std::optional<std::string>& location,
                                                   const std::optional<std::string>& reasonDetails,
                                                   const std::optional<std::string>& transactionId,
                                                   const std::optional<std::string>& customCallbackId) override;
  // `perkItems` is sixth here, after the transaction id. An absent list becomes a Java null,
  // whereas an empty vector counts as present, so the two are not interchangeable.
  void BuyBundle(int32_t bundleId, const std::optional<std::string>& reason,
                         const std::optional<std::string>& location,
                         const std::optional<std::string>& reasonDetails,
                         const std::optional<std::string>& transactionId,
                         const std::optional<std::vector<PerkItem>>& perkItems,
                         const std::optional<std::string>& customCallbackId) override;
  // Has no transaction id, unlike `BuyBundle`, so the perk list moves up to fifth place and the
  // callback id to sixth.
  void OpenGacha(int32_t gachaId, const std::optional<std::string>& reason,
                         const std::optional<std::string>& location,
                         const std::optional<std::string>& reasonDetails,
                         const std::optional<std::vector<PerkItem>>& perkItems,
                         const std::optional<std::string>& customCallbackId) override;
  void SetCurrencyLimit(int32_t currencyId, int32_t limit) override;
  void SetItemLimit(int32_t itemId, int32_t limit) override;
  std::optional<std::string> GetUserAllContainerProgressFromSdk() override;
  std::optional<std::string> GetUserAllMissionProgressFromSdk() override;
  // Two progress texts, containers before missions, then reason, reason details, location and
  // transaction id. The four operations below take one progress text and the same tail, and none
  // of the five has a callback id.
  void UpdateContainerAndMissionProgress(const std::optional<std::string>& containerProgressList,
                                                 const std::optional<std::string>& missionProgressList,
                                                 const std::optional<std::string>& reason,
                                                 const std::optional<std::string>& reasonDetails,
                                                 const std::optional<std::string>& location,
                                                 const std::optional<std::string>& transactionId) override;
  void UpdateContainerProgress(const std::optional<std::string>& containerProgressList,
                                       const std::optional<std::string>& reason,
                                       const std::optional<std::string>& reasonDetails,
                                       const std::optional<std::string>& location,
                                       const std::optional<std::string>& transactionId) override;
  void UpdateMissionProgress(const std::optional<std::string>& missionProgressList,
                                     const std::optional<std::string>& reason,
                                     const std::optional<std::string>& reasonDetails,
                                     const std::optional<std::string>& location,
                                     const std::optional<std::string>& transactionId) override;
  void ClaimContainersReward(const std::optional<std::string>& containerProgressList,
                                     const std::optional<std::string>& reason,
                                     const std::optional<std::string>& reasonDetails,
                                     const std::optional<std::string>& location,
                                     const std::optional<std::string>& transactionId) override;
  void ClaimMissionsReward(const std::optional<std::string>& missionProgressList,
                                   const std::optional<std::string>& reason,
                                   const std::optional<std::string>& reasonDetails,
                                   const std::optional<std::string>& location,
                                   const std::optional<std::string>& transactionId) override;
  void SetPrivateGameState(const std::optional<std::string>& privateData) override;
  std::optional<std::string> GetPrivateGameState() override;
  void SetPublicGameState(const std::optional<std::string>& publicData) override;
  std::optional<std::string> GetPublicGameState() override;
  void velmoraConnectLogin(const std::optional<std::string>& provider) override;
  void velmoraConnectLogout() override;
  void velmoraConnectUserInfo() override;
  void velmoraConnectOpenDashboard() override;
  // The ids come as one ready-made text, not as a vector, so the caller writes the JSON array.
  void GetOtherUsersGameState(const std::optional<std::string>& provider,
                                      const std::optional<std::string>& userIdsJsonArray) override;
  void ResetPlayerData() override;
  void ResetInventory() override;
  void ResetWallet() override;
  void ResetMissionData() override;
  void UpdatePlayerData() override;
  // By the wire rule at the top of this header, absent tags reach Java as the text "null"; an
  // empty vector is a present list and so a different value.
  void ShowHelpCenterWebview(const std::optional<std::string>& url,
                                     const std::optional<std::vector<std::string>>& tags) override;
  void ClaimToken(const std::optional<std::string>& token,
                          const std::optional<std::string>& rewardType) override;
  void RequestServerTime() override;
  void RequestTieredEvents() override;
  std::optional<std::vector<TieredEvent>> GetAllTieredEvents() override;
  std::optional<TieredEventProgress> GetTieredEventProgress(int32_t tieredEventId) override;
  void ShowTieredEventProgress(int32_t tieredEventId) override;
  void ClaimTierRewards(int32_t tieredEventId, int32_t tierId) override;
  void UserLogin(const std::optional<std::string>& socialId,
                         const std::optional<std::string>& socialProvider,
                         const std::optional<std::string>& socialToken,
                         const nlohmann::ordered_json& socialValidationData) override;
  void UserLogout(bool global) override;
  void UserPlayAsGuest() override;
  void ShowUnauthorizedDialog(const std::optional<std::string>& title,
                                      const std::optional<std::string>& message,
                                      const std::optional<std::string>& loginText,
                                      const std::optional<std::string>& playAsGuestText) override;
  bool IsLoggedIn() override;
  void ResetData() override;
  void ShowNativeDialog(const std::optional<std::string>& title,
                                const std::optional<std::string>& message,
                                const std::optional<std::string>& buttonText) override;
  void RequestAssetBundles() override;
  std::optional<std::string> GetAllAssetBundles() override;
  // The 64-bit value goes to Java as a long, with no unit conversion on the way, so it must
  // already be in the unit the native side reads.
  void RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) override;
  void SetFirebaseRemoteConfigDefaults(const std::optional<std::string>& defaultValues) override;
  // Java answers with text, which `native::ToBool` converts; the double and long variants do
  // likewise with their own converters. Key and namespace are both sent even when absent, as Java
  // nulls, so Java sees two arguments every time.
  bool GetBooleanFirebaseRemoteConfig(const std::optional<std::string>& key,
                                              const std::optional<std::string>& namespaceValue) override;
  double GetDoubleFirebaseRemoteConfig(const std::optional<std::string>& key,
                                               const std::optional<std::string>& namespaceValue) override;
  int64_t GetLongFirebaseRemoteConfig(const std::optional<std::string>& key,
                                              const std::optional<std::string>& namespaceValue) override;
  // No conversion here, so an absent answer comes through as absent, which the return types of the
  // three typed variants cannot express.
  std::optional<std::string> GetStringFirebaseRemoteConfig(
      const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue) override;
  std::optional<std::string> GetFirebaseInstanceId() override;
  // Touches no receiver and no member state, only the bridge and the locked activity slot. Keep it
  // so: crash handlers may make native calls from another thread.
  void RecordCustomException(const std::optional<std::string>& name,
                                     const std::optional<std::string>& reason,
                                     const std::string& stackTraceString) override;
  // Sends the value as given. Averaging and rounding are done by `Orvex::RecordFPSValue`, which
  // sends nothing when its window holds no sample.
  void RecordFPSValue(double fpsValue) override;
  void AddExternalId(const std::optional<std::string>& externalPartner,
                             const std::optional<std::string>& id) override;
  void RemoveExternalId(const std::optional<std::string>& externalPartner) override;
  void RequestLocalization(const std::optional<std::string>& locale,
                                   bool fallbackToDefaultLocale) override;
  // Three overloads share this name. The third argument selects one: none, a plain list of texts,
  // or a map of texts by key.
  std::optional<std::string> GetLocalization(const std::optional<std::string>& key,
                                                     const std::optional<std::string>& defaultValue) override;
  std::optional<std::string> GetLocalization(const std::optional<std::string>& key,
                                                     const std::optional<std::string>& defaultValue,
                                                     const std::vector<std::string>& args) override;
  std::optional<std::string> GetLocalization(const std::optional<std::string>& key,
                                                     const std::optional<std::string>& defaultValue,
                                                     const OrderedMap<std::string>& args) override;
  // Four texts, then two counts. `triggerCount` comes before `laterCount`, and both are `int32_t`,
  // so a swap is not caught at compile time.
  void ShowAppRatePopup(const std::optional<std::string>& rejectText,
                                const std::optional<std::string>& laterText,
                                const std::optional<std::string>& message,
                                const std::optional<std::string>& feedbackUrl, int32_t triggerCount,
                                int32_t laterCount) override;
  // Calls "getFeatureVersionId", singular, unlike this method's own name; the native spelling is
  // the one that must stay. The answer is text, parsed to 64 bits.
  int64_t GetFeaturesVersionId(const std::optional<std::string>& featureName) override;
  // Does nothing on Android, so no status follows from it, in line with `Orvex::checkATT`, which
  // returns false.
  void RequestATTPermission() override;
  void ShowAppSettings() override;

 private:
  /// Calls `methodName` on the host activity without arguments.
  std::optional<std::string> CallNativeMethod(const std::string& methodName);
  /// Calls `methodName` with `args` as the Java argument list (an empty list
  /// when `useParam1` is false). Asks for a string result; when the bridge
  /// reports a Java-side failure, calls once more without asking for one and
  /// returns absent. Absent, without any call, while no host activity exists.
  std::optional<std::string> CallNativeMethod(const std::string& methodName,
                                              const std::vector<bridge::JValue>& args,
                                              bool useParam1);
  /// Same with a single argument: a one-element list (also for a null).
  std::optional<std::string> CallNativeMethod(const std::string& methodName, const bridge::JValue& param1,
                                              bool useParam1);
  // Takes the native method's name and then the same six parameters, in the same order, as the
  // add, update and remove operations for unique items. The record comes by const reference, so
  // the caller's object is not changed through it.
  void SendUniqueItem(const char* nativeMethod, const UniquePlayerItem& uniquePlayerItem,
                      const std::optional<std::string>& reason, const std::optional<std::string>& location,
                      const std::optional<std::string>& reasonDetails,
                      const std::optional<std::string>& transactionId,
                      const std::optional<std::string>& customCallbackId);
};

}  // namespace orvex
