/*
 * Implements the scene component that ties the game to the single SDK object. Awake creates that
 * object, registers messages, optionally initialises and starts the frame-rate timer. Initialize
 * configures the SDK object and hands over to StartSDK, which takes one of three routes: age gate,
 * privacy policy or direct initialisation. Update gathers frame-rate samples that the timer later
 * averages and reports, while response texts are parsed and raised as events. The SDK object, the
 * cached receiver and the editor values live in function-local statics, which ResetOrvexState
 * clears together.
 */
#include "sdk/core/orvex.h"

#include <atomic>
#include <cmath>
#include <mutex>
#include <numeric>
#include <utility>

#include "engine/app.h"
#include "engine/log.h"
#include "engine/object.h"
#include "sdk/callbacks/age_gate_callbacks.h"
#include "sdk/callbacks/att_permission_status_enum.h"
#include "sdk/callbacks/advertisement_callbacks.h"
#include "sdk/callbacks/privacy_policy_callbacks.h"
#include "sdk/callbacks/push_notification_reward_response.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex_internal.h"

namespace orvex {

namespace {

/// Key of the 10-second frame-rate report timer.
constexpr const char* kFpsReportTimer = "RecordFPSValue";
/// Seconds between frame-rate reports.
constexpr double kFpsReportSeconds = 10.0;

// The SDK object. Created on first use; a mutex guards creation because the
// crash handlers may be the first to reach it from another thread.
std::mutex& InstanceMutex() {
  static std::mutex mutex;
  return mutex;
}
// Lets Instance() skip the mutex once the object exists. It only mirrors InstanceOwner(), which
// holds the ownership, so the two must change together under the mutex.
std::atomic<OrvexAndroidImplementation*>& InstancePointer() {
  static std::atomic<OrvexAndroidImplementation*> pointer{nullptr};
  return pointer;
}
std::unique_ptr<OrvexAndroidImplementation>& InstanceOwner() {
  static std::unique_ptr<OrvexAndroidImplementation> owner;
  return owner;
}

engine::Ref<Orvex>& CachedReceiver() {
  static engine::Ref<Orvex> receiver;
  return receiver;
}

/// Desktop-simulation statics written by InitEditor.
struct EditorValues {
  std::optional<std::string> bundleId, appVersion, currencyName, currencyId, dailyBonusExternalId, rewardToken,
      tokenExternalRewardId;
  int32_t reward = 0, dailyBonusId = 0, dailyBonusAmount = 0, tokenRewardId = 0, tokenRewardAmount = 0;
};
EditorValues& Editor() {
  static EditorValues values;
  return values;
}

/// `value` rounded to one decimal place, halves to the even neighbour.
double RoundToTenthHalfEven(double value) { return std::nearbyint(value * 10.0) / 10.0; }

// Turns " NotificationReward\n" into "notificationreward"; text of white space only becomes empty.
// The cast to unsigned char is needed because std::tolower is undefined for negative char values.
std::string LowerTrimmed(const std::string& text) {
  std::size_t begin = text.find_first_not_of(" \t\r\n\f\v");
  if (begin == std::string::npos) return {};
  std::size_t end = text.find_last_not_of(" \t\r\n\f\v");
  std::string out = text.substr(begin, end - begin + 1);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

}  // namespace

OrvexReceiverNotFound::OrvexReceiverNotFound()
    : std::runtime_error("Could not find a gameobject in the scene named \"OrvexSDK\".") {}

bool Orvex::UseAgeGateTemplate = false;
bool Orvex::UsePrivacyPolicyTemplate = false;
std::optional<std::string> Orvex::OrvexUserIdEditor;

Orvex::Orvex() = default;
Orvex::~Orvex() = default;

// ---- static state -------------------------------------------------------------------

OrvexAndroidImplementation& Orvex::Instance() {
  // The acquire load pairs with the release store below, so a thread that sees the pointer also
  // sees the finished object.
  OrvexAndroidImplementation* sdk = InstancePointer().load(std::memory_order_acquire);
  if (sdk != nullptr) return *sdk;
  std::lock_guard<std::mutex> lock(InstanceMutex());
  // Checked again under the lock, since another thread may have created the object after the load
  // above. The constructor runs with this non-recursive mutex held, so it must not call Instance()
  // itself.
  if (!InstanceOwner()) {
    InstanceOwner() = std::make_unique<OrvexAndroidImplementation>();
    InstancePointer().store(InstanceOwner().get(), std::memory_order_release);
  }
  return *InstanceOwner();
}

// Searches the scene only when the cached reference yields nothing. Gives null when there is no
// current app or the scene holds no receiver; ReceiverInstance turns that null into an exception.
Orvex* Orvex::FindReceiverInstance() {
  engine::Ref<Orvex>& cached = CachedReceiver();
  if (Orvex* receiver = cached.Get()) return receiver;
  engine::App* app = engine::App::CurrentOrNull();
  if (app == nullptr) return nullptr;
  Orvex* found = app->GetScene().FindObjectOfType<Orvex>();
  cached = engine::Ref<Orvex>(found);
  return found;
}

Orvex& Orvex::ReceiverInstance() {
  Orvex* receiver = FindReceiverInstance();
  if (receiver == nullptr) throw OrvexReceiverNotFound();
  return *receiver;
}

// These getters return references into the shared editor values, so a later InitEditor or
// ResetOrvexState changes what a held reference shows.
const std::optional<std::string>& Orvex::BundleIdEditor() { return Editor().bundleId; }
const std::optional<std::string>& Orvex::AppVersionEditor() { return Editor().appVersion; }
const std::optional<std::string>& Orvex::CurrencyName() { return Editor().currencyName; }
const std::optional<std::string>& Orvex::CurrencyId() { return Editor().currencyId; }
int32_t Orvex::Reward() { return Editor().reward; }
int32_t Orvex::DailyBonusId() { return Editor().dailyBonusId; }
const std::optional<std::string>& Orvex::DailyBonusExternalId() { return Editor().dailyBonusExternalId; }
int32_t Orvex::DailyBonusAmount() { return Editor().dailyBonusAmount; }
const std::optional<std::string>& Orvex::RewardToken() { return Editor().rewardToken; }
int32_t Orvex::TokenRewardId() { return Editor().tokenRewardId; }
const std::optional<std::string>& Orvex::TokenExternalRewardId() { return Editor().tokenExternalRewardId; }
int32_t Orvex::TokenRewardAmount() { return Editor().tokenRewardAmount; }

namespace internal {
void ResetOrvexState() {
  {
    std::lock_guard<std::mutex> lock(InstanceMutex());
    // Cleared before the owner is reset, so that Instance() cannot pick up a pointer to a
    // destroyed object from here on. References handed out earlier dangle after the reset, so
    // nothing may still be using them.
    InstancePointer().store(nullptr, std::memory_order_release);
    InstanceOwner().reset();
  }
  CachedReceiver().Reset();
  Orvex::UseAgeGateTemplate = false;
  Orvex::UsePrivacyPolicyTemplate = false;
  Orvex::OrvexUserIdEditor.reset();
  Editor() = EditorValues{};
}
}  // namespace internal

// ---- properties ---------------------------------------------------------------------------

bool Orvex::CheckAgeGate() const { return ReceiverInstance().ageGateEnabledAndroid; }
// Writes to the receiver that the lookup finds, which need not be this object. Like the other
// accessors here, it throws OrvexReceiverNotFound when there is none.
void Orvex::CheckAgeGate(bool enabled) { ReceiverInstance().ageGateEnabledAndroid = enabled; }
bool Orvex::CheckAgeGateStatic() { return ReceiverInstance().ageGateEnabledAndroid; }
void Orvex::CheckAgeGateStatic(bool enabled) { ReceiverInstance().ageGateEnabledAndroid = enabled; }
bool Orvex::CheckPrivacyPolicy() { return ReceiverInstance().checkPrivacyPolicyAndroid; }

// ---- lifecycle ------------------------------------------------------------------------------

void Orvex::Awake() {
  Instance();  // the SDK object exists before anything of the receiver runs
  RegisterMessages();
  // Only a root object is kept across scene loads; a receiver placed under a parent is left alone
  // even when the flag is set.
  if (dontDestroyOnLoad && GetApp().IsPlaying() && GetGameObject().Parent() == nullptr) {
    GetApp().GetScene().DontDestroyOnLoad(GetGameObject());
  }
  if (initializeOnAwake) Initialize(std::nullopt);
  // The first report is due after a full interval, when there has been time to collect samples.
  InvokeRepeating(kFpsReportTimer, [this] { RecordFPSValue(); }, kFpsReportSeconds, kFpsReportSeconds);
}

void Orvex::Update() { SampleFrame(static_cast<float>(GetApp().GetClock().UnscaledDeltaTime())); }

void Orvex::OnDestroy() {
  // Destroying a second receiver must not drop the cached reference to another one.
  if (CachedReceiver().Get() == this) CachedReceiver().Reset();
}

// ---- start-up ----------------------------------------------------------------------------------

void Orvex::Initialize(const std::optional<OrderedMap<std::string>>& externalIds) {
  // Environment, plugin information and bundle id are set before StartSDK, because StartSDK may
  // already make the initialising call.
  OrvexAndroidImplementation& sdk = Instance();
  if (environment == EnvironmentEnum::Staging) {
    sdk.SetStagingEnvironment();
  } else {
    sdk.SetProductionEnvironment();
  }
  sdk.SetPluginInformation(OrvexImplementationBase::PluginName, OrvexImplementationBase::PluginVersion);
  if (CustomPackageName && !CustomPackageName->empty()) sdk.SetCustomBundleId(CustomPackageName);
  StartSDK(externalIds);
}

void Orvex::StartSDK(const std::optional<OrderedMap<std::string>>& externalIds) {
  OrvexAndroidImplementation& sdk = Instance();
  UseAgeGateTemplate = useAgeGateTemplate;
  UsePrivacyPolicyTemplate = usePrivacyPolicyTemplate;
  // Absent ids leave the SDK's current ones in place. They are stored before branching because the
  // gate and policy calls do not take them as an argument.
  if (externalIds) sdk.ExternalIds = *externalIds;
  // The age gate takes precedence: with both checks enabled, the privacy policy is not started
  // here. OrvexInit is called directly only when both are off.
  if (CheckAgeGate()) {
    initAgeGate();
  } else if (CheckPrivacyPolicy()) {
    if (usePrivacyPolicyTemplate) {
      sdk.CheckPrivacyPolicyInGame();
    } else {
      sdk.CheckPrivacyPolicy();
    }
  } else {
    sdk.OrvexInit(false, COPPAEnabled, externalIds);
  }
  GetGameObject().SetName(ReceiverObjectName);
}

void Orvex::initAgeGate() {
  if (!CheckAgeGate()) return;
  if (useAgeGateTemplate) {
    Instance().CheckAgeGateInGame(ShouldBlock, MinimumAgeRequirement);
  } else {
    Instance().CheckAgeGate(ShouldBlock, MinimumAgeRequirement);
  }
}

// Whatever the status, the flow goes on to the age gate. Statuses other than Authorized leave
// ATTAccepted as it was rather than clearing it.
void Orvex::OnATTPermissionStatus(ATTPermissionStatusEnum status) {
  if (status == ATTPermissionStatusEnum::Authorized) ATTAccepted = true;
  initAgeGate();
}

void Orvex::initAfterATT() { Initialize(std::nullopt); }

void Orvex::InitEditor() {
  // Copies the component's fields into statics so the static getters work without a receiver.
  // Later edits to the fields stay invisible until this runs again.
  OrvexUserIdEditor = orvexUserIdEditor;
  EditorValues& values = Editor();
  values.bundleId = bundleIdEditor;
  values.appVersion = appVersionEditor;
  values.currencyName = currencyName;
  values.currencyId = currencyId;
  values.reward = reward;
  values.dailyBonusId = dailyBonusId;
  values.dailyBonusExternalId = dailyBonusExternalId;
  values.dailyBonusAmount = dailyBonusAmount;
  values.rewardToken = rewardToken;
  values.tokenRewardId = tokenRewardId;
  values.tokenExternalRewardId = tokenExternalRewardId;
  values.tokenRewardAmount = tokenRewardAmount;
}

// ---- frame rate ---------------------------------------------------------------------------------

void Orvex::SampleFrame(float realDelta) {
  frameCount += 1;
  dt += realDelta;
  // Despite its name, updateRateSeconds is used as samples per second: 4 gives a period of 0.25 s.
  const float samplePeriod = 1.0f / updateRateSeconds;
  if (dt > samplePeriod) {
    // The remainder carried into dt from the previous sample belongs to frames
    // that sample already counted, so the frames counted now are divided by
    // the time they took themselves: a steady 60 Hz reads 60.0, not the 56.25
    // that dividing by the whole of dt would give. Frames that took no time
    // at all (span 0) fall back to the whole of dt.
    const float span = dt - carriedTime_;
    fps = static_cast<float>(frameCount) / (span > 0.0f ? span : dt);
    frameCount = 0;
    // Subtracting one period instead of zeroing dt keeps the sampling rhythm. After a 1 s stall
    // with a 0.25 s period, 0.75 s remains, so the next three 16 ms frames each close a sample of
    // their own, until dt is down to about 0.05.
    dt -= samplePeriod;
    carriedTime_ = dt;
    // Samples are stored already rounded: 59.94 becomes 59.9.
    calculatedFPSList.push_back(RoundToTenthHalfEven(fps));
  }
}

void Orvex::RecordFPSValue() {
  // No sample in this window (the game was stalled): the average is undefined,
  // so nothing is reported rather than a made-up 0.
  if (calculatedFPSList.empty()) return;
  double sum = std::accumulate(calculatedFPSList.begin(), calculatedFPSList.end(), 0.0);
  // Samples 60.0, 59.9 and 58.2 average 59.37, which is reported as 59.4.
  double average = RoundToTenthHalfEven(sum / static_cast<double>(calculatedFPSList.size()));
  Instance().RecordFPSValue(average);
  // Cleared after the report so that each average covers only the samples since the previous one.
  calculatedFPSList.clear();
}

// ---- implementation-level messages ---------------------------------------------------------------

void Orvex::OnResponseReceived(const std::string& response) {
  // What came back, for the developer's console (the debug panel shows these lines).
  engine::Log::Info("OrvexSDK: OrvexSDK-Client OnResponseReceived " + response);
  OrvexAndroidImplementation& sdk = Instance();
  // Malformed text throws JsonError here, before any event is raised.
  OrvexResponse envelope = JsonHelper::getObjectFromJson<OrvexResponse>(response);
  // Raised for every parsed response, so subscribers get the general event before the reward
  // event. An absent type ends the handling after it.
  sdk.fireOnOrvexEvent(envelope);
  if (!envelope.type || LowerTrimmed(*envelope.type) != "notificationreward") return;
  // The same text is read a second time as the reward record. This works because the reader
  // ignores members that a record does not declare.
  PushNotificationRewardResponse reward = JsonHelper::getObjectFromJson<PushNotificationRewardResponse>(response);
  sdk.AdvertisementCallbacks.fireOnRewardEvent(reward);
}

// Rebuilds the status from stored preferences. With nothing stored it reports passed false, age
// "0-12" and checkPrivacyPolicy false; only the exact text "16+" makes the last one true.
void Orvex::InvokeAgeGateStatus() {
  engine::Prefs& prefs = GetApp().GetPrefs();
  bool passed = prefs.GetInt("appAgeGatePassed", 0) != 0;
  std::string age = prefs.GetString("appAgeGateAge", "0-12");
  bool checkPrivacyPolicy = age == "16+";
  nlohmann::ordered_json status = nlohmann::ordered_json::object();
  status["passed"] = passed;
  status["age"] = age;
  status["checkPrivacyPolicy"] = checkPrivacyPolicy;
  engine::Log::Info(std::string("Orvex: stored age gate status, checkPrivacyPolicy ") +
                    (checkPrivacyPolicy ? "true" : "false"));
  // The replace handler keeps dump from throwing when the stored age is not valid UTF-8.
  Instance().AgeGateCallbacks.fireAgeGateStatus(
      status.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
}

// Reads no stored state: the reported text is fixed.
void Orvex::InvokePrivacyPolicyStatus() { Instance().PrivacyPolicyCallbacks.firePrivacyPolicyStatus("true"); }

void Orvex::InvokeAgeGateStatusAfter(float seconds) {
  Invoke("InvokeAgeGateStatus", [this] { InvokeAgeGateStatus(); }, seconds);
}

void Orvex::InvokePrivacyPolicyStatusAfter(float seconds) {
  Invoke("InvokePrivacyPolicyStatus", [this] { InvokePrivacyPolicyStatus(); }, seconds);
}

}  // namespace orvex
