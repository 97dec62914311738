#pragma once
// Orvex: the receiver component and the way into the SDK.
//
//  - `Orvex::Instance()` is the process-wide SDK object (created on first
//    use, never replaced; tests reset it through sdk/core/orvex_testing.h).
//  - The component carries the designer settings, runs the SDK start-up when
//    it wakes (environment, plugin information, then age gate, privacy
//    consent or a direct native "init"), samples the frame rate every frame
//    and reports the average every ten seconds.
//  - It is the receiver of the native SDK's results: its scene object is
//    renamed "OrvexSDK" and every native message is registered by name
//    (engine messages) and handed to one callback object.
//
// Main thread only.

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/component.h"
#include "sdk/core/orvex_android_implementation.h"
#include "sdk/core/orvex_enums.h"
#include "sdk/core/records.h"

namespace orvex {

enum class ATTPermissionStatusEnum : int32_t;

/// `Orvex::ReceiverInstance()` found no `Orvex` component in the loaded scenes.
class OrvexReceiverNotFound : public std::runtime_error {
 public:
  OrvexReceiverNotFound();
};

/// The SDK receiver component. Put one on a scene object; it renames the
/// object to "OrvexSDK".
class Orvex : public engine::Component {
 public:
  /// Name of the object the native SDK addresses its messages to.
  static constexpr const char* ReceiverObjectName = "OrvexSDK";

  // ---- designer settings (defaults of a freshly constructed component) ----
  bool initializeOnAwake = true;    ///< run `Initialize` with no external ids on wake
  bool dontDestroyOnLoad = true;    ///< keep the object across scene loads
  bool OrvexLoggingEnabled = true;  ///< not read by the Android build
  EnvironmentEnum environment = EnvironmentEnum::Production;
  bool COPPAEnabled = false;        ///< child-directed; passed to native "init"
  bool ageGateEnabledAndroid = false;
  bool ageGateEnabledIOS = false;   ///< not read on Android
  bool ageGateEnabledWeb = false;   ///< not read on Android
  bool ATTAccepted = false;         ///< set by `OnATTPermissionStatus`
  bool ShouldBlock = false;         ///< a failed age gate blocks play
  int32_t MinimumAgeRequirement = 12;  ///< years
  bool useAgeGateTemplate = false;  ///< built-in age-gate screens instead of the native gate
  AgeGateOrientationEnum AgeGateOrientation = AgeGateOrientationEnum::Landscape;
  engine::GameObject* ageGateLandscape = nullptr;  ///< screen template (not owned)
  engine::GameObject* ageGatePortrait = nullptr;   ///< screen template (not owned)
  bool checkPrivacyPolicyAndroid = true;
  bool checkPrivacyPolicyIOS = true;  ///< not read on Android
  bool checkPrivacyPolicyWeb = true;  ///< not read on Android
  bool usePrivacyPolicyTemplate = false;  ///< built-in privacy screens instead of the native dialog
  PrivacyPolicyOrientationEnum PrivacyPolicyOrientation = PrivacyPolicyOrientationEnum::Landscape;
  engine::GameObject* privacyPolicyLandscape = nullptr;  ///< screen template (not owned)
  engine::GameObject* privacyPolicyPortrait = nullptr;   ///< screen template (not owned)
  enumAndroidStore AndroidStore = enumAndroidStore::GooglePlay;
  /// When neither absent nor empty, sent as the application package name at start.
  std::optional<std::string> CustomPackageName;
  std::optional<std::string> CustomBundleId;  ///< not read by the Android build
  bool EditorDebugMode = true;                ///< not read by the Android build

  // Desktop-simulation values, copied by `InitEditor` into the statics below.
  std::optional<std::string> orvexUserIdEditor;
  std::optional<std::string> bundleIdEditor;
  std::optional<std::string> appVersionEditor;
  std::optional<std::string> currencyName;
  std::optional<std::string> currencyId;
  int32_t reward = 0;
  int32_t dailyBonusId = 0;
  std::optional<std::string> dailyBonusExternalId;
  int32_t dailyBonusAmount = 0;
  std::optional<std::string> rewardToken;
  int32_t tokenRewardId = 0;
  std::optional<std::string> tokenExternalRewardId;
  int32_t tokenRewardAmount = 0;
  DailyBonusRewardTypeEnum DailyBonusRewardType = DailyBonusRewardTypeEnum::CURRENCY;
  RewardFeatureTypeEnum RewardFeatureType = RewardFeatureTypeEnum::DEEPLINK;
  TokenRewardTypeEnum TokenRewardType = TokenRewardTypeEnum::CURRENCY;

  // ---- frame-rate sampling state ----
  std::vector<double> calculatedFPSList;  ///< samples since the last report
  float updateRateSeconds = 4.0f;         ///< samples per second
  int32_t frameCount = 0;
  float dt = 0.0f;   ///< real seconds accumulated since the last sample
  float fps = 0.0f;  ///< last sample

  Orvex();
  ~Orvex() override;

  // ---- static state ----
  /// The SDK object; created on first use and never replaced.
  static OrvexAndroidImplementation& Instance();
  /// The scene's receiver: the cached component, or the first active `Orvex`
  /// in the loaded scenes. Throws `OrvexReceiverNotFound` when there is none.
  static Orvex& ReceiverInstance();
  /// Same lookup, null when there is none.
  static Orvex* FindReceiverInstance();
  /// Copies of `useAgeGateTemplate` / `usePrivacyPolicyTemplate`, written by
  /// `StartSDK`, read by the consent flow without a component reference.
  static bool UseAgeGateTemplate;
  static bool UsePrivacyPolicyTemplate;

  // Desktop-simulation statics (`InitEditor`); nothing in this build reads them.
  static std::optional<std::string> OrvexUserIdEditor;  ///< writable by anyone
  static const std::optional<std::string>& BundleIdEditor();
  static const std::optional<std::string>& AppVersionEditor();
  static const std::optional<std::string>& CurrencyName();
  static const std::optional<std::string>& CurrencyId();
  static int32_t Reward();
  static int32_t DailyBonusId();
  static const std::optional<std::string>& DailyBonusExternalId();
  static int32_t DailyBonusAmount();
  static const std::optional<std::string>& RewardToken();
  static int32_t TokenRewardId();
  static const std::optional<std::string>& TokenExternalRewardId();
  static int32_t TokenRewardAmount();

  // ---- properties ----
  /// `ReceiverInstance().ageGateEnabledAndroid` (throws when there is no receiver).
  bool CheckAgeGate() const;
  void CheckAgeGate(bool enabled);
  static bool CheckAgeGateStatic();
  static void CheckAgeGateStatic(bool enabled);
  engine::GameObject* AgeGateLandscape() const { return ageGateLandscape; }
  engine::GameObject* AgeGatePortrait() const { return ageGatePortrait; }
  /// `ReceiverInstance().checkPrivacyPolicyAndroid` (throws when there is no receiver).
  static bool CheckPrivacyPolicy();
  engine::GameObject* PrivacyPolicyTemplateLandscape() const { return privacyPolicyLandscape; }
  engine::GameObject* PrivacyPolicyTemplatePortrait() const { return privacyPolicyPortrait; }

  // ---- operations ----
  /// Environment, plugin information, optional package name, then `StartSDK`.
  void Initialize(const std::optional<OrderedMap<std::string>>& externalIds);
  /// Starts the age gate when it is enabled (built-in or native).
  void initAgeGate();
  /// No tracking-permission prompt on Android.
  bool checkATT() const { return false; }
  /// Hook of other platforms' tracking-permission flow.
  void OnATTPermissionStatus(ATTPermissionStatusEnum status);
  /// `Initialize` with no external ids.
  void initAfterATT();
  /// Copies the desktop-simulation values into their statics.
  void InitEditor();
  /// Sends the rounded average of the collected samples ("recordFPSValue")
  /// and empties the list; with no sample in the window nothing is sent.
  void RecordFPSValue();

  // ---- message entry points that other code calls by name ----
  /// Handles the envelope of "OnResponseReceived".
  void OnResponseReceived(const std::string& response);
  /// Builds the age-gate status from stored preferences and handles it as
  /// the message "AgeGateStatus".
  void InvokeAgeGateStatus();
  /// Handles the message "PrivacyPolicyStatus" with "true".
  void InvokePrivacyPolicyStatus();
  /// Runs `InvokeAgeGateStatus` / `InvokePrivacyPolicyStatus` after `seconds`.
  void InvokeAgeGateStatusAfter(float seconds);
  void InvokePrivacyPolicyStatusAfter(float seconds);

  /// Names of every native message this receiver registers, in table order.
  static const std::vector<std::string>& MessageNames();

  // engine::Component
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  /// Part of `dt` carried over from the previous sample (its frames were counted there).
  float carriedTime_ = 0.0f;
  void StartSDK(const std::optional<OrderedMap<std::string>>& externalIds);
  void RegisterMessages();
  /// One frame of the sampler with `realDelta` seconds since the previous frame.
  void SampleFrame(float realDelta);
};

}  // namespace orvex
