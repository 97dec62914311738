// The Android SDK object: the call mechanism, start-up, identity,
// configuration, consent, diagnostics and adverts. The player-data, mission,
// user-data and live-operation calls are in the two other
// orvex_android_implementation_*.cpp files.

#include "sdk/core/orvex_android_implementation.h"

#include <mutex>
#include <utility>

#include "bridge/java_exception.h"
#include "bridge/jclass.h"
#include "bridge/jobject.h"
#include "bridge/jvalue.h"
#include "bridge/runtime.h"
#include "engine/log.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/native_args.h"
#include "sdk/core/orvex.h"
#include "sdk/core/orvex_internal.h"

namespace orvex {

namespace {

// The host activity, looked up on the first native call and kept. The crash
// handlers may make native calls from another thread, so the slot is guarded.
std::mutex& ActivityMutex() {
  // A function-local static is built on the first call, and C++ makes that construction
  // thread-safe, so two threads making the first native call together still share one mutex.
  static std::mutex mutex;
  return mutex;
}
// Hold `ActivityMutex()` for as long as the returned reference is used; both users in this file
// do. An empty slot means that no activity has been found yet, or that it was forgotten.
std::optional<bridge::JObject>& ActivitySlot() {
  static std::optional<bridge::JObject> activity;
  return activity;
}

/// The engine player class's static "currentActivity"; absent while the
/// class or the field is missing or holds null.
std::optional<bridge::JObject> ReadCurrentActivity(const char* playerClassName) {
  // A Java failure here means "not there yet", not an error. It becomes an empty optional so that
  // callers have one case to test, whether the class is missing, the field is missing or the field
  // holds null.
  try {
    return bridge::JClass(playerClassName).GetStatic<std::optional<bridge::JObject>>("currentActivity");
  } catch (const bridge::JavaException&) {
    return std::nullopt;
  }
}

// Returns a copy of the cached reference, so the lock covers the lookup but not the native call
// made with the result. Holding it during that call would make other threads wait for the Java
// side.
std::optional<bridge::JObject> ActivityInstance() {
  std::lock_guard<std::mutex> lock(ActivityMutex());
  std::optional<bridge::JObject>& slot = ActivitySlot();
  // A failed lookup leaves the slot empty, so the next call tries again. Calls made before the
  // activity exists therefore don't block later ones. Once found, the activity stays until
  // `ForgetActivityInstance` clears it.
  if (!slot) slot = ReadCurrentActivity(OrvexAndroidImplementation::PlayerActivityClassName);
  return slot;
}

}  // namespace

namespace internal {
// Empties the cache so that the next native call reads "currentActivity" again. A call already
// running keeps its own copy of the old reference.
void ForgetActivityInstance() {
  std::lock_guard<std::mutex> lock(ActivityMutex());
  ActivitySlot().reset();
}
}  // namespace internal

OrvexAndroidImplementation::OrvexAndroidImplementation() = default;
OrvexAndroidImplementation::~OrvexAndroidImplementation() = default;

// ---- the call mechanism ---------------------------------------------------------

std::optional<std::string> OrvexAndroidImplementation::CallNativeMethod(const std::string& methodName) {
  // The short overloads end in the vector overload, so activity lookup and failure handling exist
  // in one place.
  return CallNativeMethod(methodName, std::vector<bridge::JValue>{}, false);
}

std::optional<std::string> OrvexAndroidImplementation::CallNativeMethod(const std::string& methodName,
                                                                        const bridge::JValue& param1,
                                                                        bool useParam1) {
  // The explicit vector type selects the general overload. Passing `param1` on its own would
  // select this same function again and recurse without end.
  return CallNativeMethod(methodName, std::vector<bridge::JValue>{param1}, useParam1);
}

// Makes one native call by name and returns its text. `useParam1` covers the whole list: with
// false, `args` is ignored and the method is called with no arguments, so callers that pass values
// must also pass true. An empty result can mean no activity, a null from Java, a method without a
// result or a failed call.
std::optional<std::string> OrvexAndroidImplementation::CallNativeMethod(const std::string& methodName,
                                                                        const std::vector<bridge::JValue>& args,
                                                                        bool useParam1) {
  bridge::Runtime::Instance().SetDebugLogging(false);
  std::optional<bridge::JObject> activity = ActivityInstance();
  // Without an activity nothing is sent or queued, and nothing is logged either. The request is
  // simply dropped.
  if (!activity) return std::nullopt;
  const std::vector<bridge::JValue> noArgs;
  // Both choices are const lvalues, so the reference binds without copying the list. `noArgs` is a
  // named local because it has to outlive both attempts below.
  const std::vector<bridge::JValue>& javaArgs = useParam1 ? args : noArgs;
  try {
    // Asks for a string first, since the wrapper can't know whether the named method has a result.
    // A Java null comes back as an empty optional and returns here, without the second attempt.
    return activity->Call<std::optional<std::string>>(methodName, javaArgs);
  } catch (const bridge::JavaException&) {
    // Native methods that return nothing refuse a string result; they are
    // reached by the same call made without asking for one.
  }
  try {
    activity->CallVoid(methodName, javaArgs);
  } catch (const bridge::JavaException& failure) {
    // A native method that fails either way: the native side reports its
    // failures as messages, so the caller only hears "no result".
    engine::Log::Error("Orvex: native call " + methodName + " failed: " + failure.what());
  }
  // Reached after a successful call without a result as well as after a logged failure, so callers
  // can't tell the two apart.
  return std::nullopt;
}

// ---- start-up, identity and environment ------------------------------------------------

void OrvexAndroidImplementation::SetStagingEnvironment() { CallNativeMethod("setStagingEnvironment"); }

void OrvexAndroidImplementation::SetProductionEnvironment() { CallNativeMethod("setProductionEnvironment"); }

void OrvexAndroidImplementation::SetPluginInformation(const std::optional<std::string>& pluginName,
                                                      const std::optional<std::string>& pluginVersion) {
  // Arguments are matched by position, name first and version second. An absent text still takes
  // its place in the list, so the native method receives two arguments either way.
  CallNativeMethod("setPluginInformation", {native::Text(pluginName), native::Text(pluginVersion)}, true);
}

void OrvexAndroidImplementation::SetCustomBundleId(const std::optional<std::string>& bundleId) {
  CallNativeMethod("setApplicationPackageName", native::Text(bundleId), true);
}

// Sends "init" first and registers the device afterwards. The component's store setting is needed
// for the second step, so that step depends on a receiver being in the scene.
void OrvexAndroidImplementation::OrvexInit(bool withPrivacyPolicy, bool coppaEnabled,
                                           const std::optional<OrderedMap<std::string>>& externalIds) {
  std::vector<bridge::JValue> args{native::Bool(withPrivacyPolicy), native::Bool(coppaEnabled)};
  // Absent ids shorten the call instead of adding a null: (true, false) without ids, (true, false,
  // JSON text) with them. A map that is present but empty still adds the third argument.
  if (externalIds) args.push_back(native::Text(JsonHelper::getJSONFromObject(*externalIds)));
  CallNativeMethod("init", args, true);
  // `RegisterDevice` uses `ReceiverInstance()`, which throws when there is no component. This test
  // lets "init" succeed without a receiver and skips the registration.
  if (Orvex::FindReceiverInstance() != nullptr) RegisterDevice();
}

// Throws `OrvexReceiverNotFound` when called directly with no receiver in the loaded scenes.
void OrvexAndroidImplementation::RegisterDevice() {
  // The store travels as the enum's text, not its number, so changing that text changes what the
  // native side receives.
  std::string store(records::EnumToString(Orvex::ReceiverInstance().AndroidStore));
  CallNativeMethod("registerDevice", native::Text(store), true);
}

void OrvexAndroidImplementation::ConfirmUserIdChange() { CallNativeMethod("confirmUserIdChange"); }

void OrvexAndroidImplementation::SetUserId(const std::optional<std::string>& providerId,
                                           const std::optional<std::string>& userId) {
  CallNativeMethod("setUserId", {native::Text(providerId), native::Text(userId)}, true);
}

std::optional<std::string> OrvexAndroidImplementation::GetUserId() { return CallNativeMethod("getUserId"); }
std::optional<std::string> OrvexAndroidImplementation::GetUserProvider() { return CallNativeMethod("getUserProvider"); }
std::optional<std::string> OrvexAndroidImplementation::GetDeviceId() { return CallNativeMethod("getDeviceId"); }
std::optional<std::string> OrvexAndroidImplementation::GetOrvexUserId() { return CallNativeMethod("getOrvexUserId"); }

void OrvexAndroidImplementation::AddExternalId(const std::optional<std::string>& externalPartner,
                                               const std::optional<std::string>& id) {
  CallNativeMethod("addExternalId", {native::Text(externalPartner), native::Text(id)}, true);
}

void OrvexAndroidImplementation::RemoveExternalId(const std::optional<std::string>& externalPartner) {
  CallNativeMethod("removeExternalId", native::Text(externalPartner), true);
}

int64_t OrvexAndroidImplementation::GetFeaturesVersionId(const std::optional<std::string>& featureName) {
  // The native answer arrives as optional text. `native::ToInt64` therefore decides what the
  // caller gets when there is no answer, and it is given the method name along with the text.
  return native::ToInt64(CallNativeMethod("getFeatureVersionId", native::Text(featureName), true),
                         "getFeatureVersionId");
}

// ---- configuration and remote configuration ----------------------------------------------

void OrvexAndroidImplementation::RequestGameConfig() { CallNativeMethod("requestGameConfig"); }

std::optional<std::string> OrvexAndroidImplementation::GetConfigAll(bool withSdkConfig) {
  // The configuration is returned as the text the native side gave; parsing is left to the caller.
  return CallNativeMethod("getConfigAll", native::Bool(withSdkConfig), true);
}

std::optional<std::string> OrvexAndroidImplementation::GetConfigValue(const std::optional<std::string>& key) {
  return CallNativeMethod("getConfigValue", native::Text(key), true);
}

void OrvexAndroidImplementation::RequestFirebaseRemoteConfig(int64_t cacheExpirationTime) {
  // Sent as a Java long to keep the full 64-bit range of the parameter.
  CallNativeMethod("requestFirebaseRemoteConfig", native::Long(cacheExpirationTime), true);
}

void OrvexAndroidImplementation::SetFirebaseRemoteConfigDefaults(const std::optional<std::string>& defaultValues) {
  CallNativeMethod("setFirebaseRemoteConfigDefaults", native::Text(defaultValues), true);
}

bool OrvexAndroidImplementation::GetBooleanFirebaseRemoteConfig(const std::optional<std::string>& key,
                                                                 const std::optional<std::string>& namespaceValue) {
  // An absent namespace is still sent as the second argument, so the native argument count doesn't
  // depend on it. The other typed getters below follow the same pattern and differ in the
  // conversion applied to the text.
  return native::ToBool(
      CallNativeMethod("getBooleanFirebaseRemoteConfig", {native::Text(key), native::Text(namespaceValue)}, true),
      "getBooleanFirebaseRemoteConfig");
}

double OrvexAndroidImplementation::GetDoubleFirebaseRemoteConfig(const std::optional<std::string>& key,
                                                                  const std::optional<std::string>& namespaceValue) {
  return native::ToDouble(
      CallNativeMethod("getDoubleFirebaseRemoteConfig", {native::Text(key), native::Text(namespaceValue)}, true),
      "getDoubleFirebaseRemoteConfig");
}

int64_t OrvexAndroidImplementation::GetLongFirebaseRemoteConfig(const std::optional<std::string>& key,
                                                                 const std::optional<std::string>& namespaceValue) {
  return native::ToInt64(
      CallNativeMethod("getLongFirebaseRemoteConfig", {native::Text(key), native::Text(namespaceValue)}, true),
      "getLongFirebaseRemoteConfig");
}

std::optional<std::string> OrvexAndroidImplementation::GetStringFirebaseRemoteConfig(
    const std::optional<std::string>& key, const std::optional<std::string>& namespaceValue) {
  return CallNativeMethod("getStringFirebaseRemoteConfig", {native::Text(key), native::Text(namespaceValue)}, true);
}

std::optional<std::string> OrvexAndroidImplementation::GetFirebaseInstanceId() {
  return CallNativeMethod("getFirebaseInstanceId");
}

// ---- consent, permissions and system screens --------------------------------------------

void OrvexAndroidImplementation::CheckPrivacyPolicy() { CallNativeMethod("checkPrivacyPolicy"); }

// Has three outcomes: nothing when the component has the privacy check switched off, the native
// settings screen, or the built-in template screen.
void OrvexAndroidImplementation::ShowPrivacyPolicySettings() {
  // This reads the receiver's setting, so it throws when no receiver is loaded.
  if (!Orvex::CheckPrivacyPolicy()) return;
  // The static copy is written by `StartSDK`. Before that has run, the choice rests on the
  // static's initial value and not on the component's setting.
  if (!Orvex::UsePrivacyPolicyTemplate) {
    CallNativeMethod("showPrivacyPolicySettings");
    return;
  }
  ShowPrivacyPolicySettingsScreen();
}

void OrvexAndroidImplementation::SavePrivValue(int32_t priv) {
  CallNativeMethod("savePrivValue", native::Int(priv), true);
}

int32_t OrvexAndroidImplementation::GetPrivValue() {
  return native::ToInt32(CallNativeMethod("getPrivValue"), "getPrivValue");
}

void OrvexAndroidImplementation::CheckAgeGate(bool shouldBlockPlay, int32_t requiredAgeYears) {
  // Order matters: the blocking flag comes first, then the age in years. With the component's
  // default settings that is (false, 12).
  CallNativeMethod("checkAgeGate", {native::Bool(shouldBlockPlay), native::Int(requiredAgeYears)}, true);
}

void OrvexAndroidImplementation::RequestDangerousPermission(const std::optional<std::string>& permission,
                                                            const std::optional<std::string>& rationale,
                                                            const std::optional<std::string>& denyRationale) {
  CallNativeMethod("requestDangerousPermission",
                   {native::Text(permission), native::Text(rationale), native::Text(denyRationale)}, true);
}

void OrvexAndroidImplementation::ShowAppSettings() { CallNativeMethod("showAppSettings"); }

void OrvexAndroidImplementation::ShowNativeDialog(const std::optional<std::string>& title,
                                                  const std::optional<std::string>& message,
                                                  const std::optional<std::string>& buttonText) {
  CallNativeMethod("showNativeDialog", {native::Text(title), native::Text(message), native::Text(buttonText)}, true);
}

void OrvexAndroidImplementation::RequestATTPermission() {}  // no tracking-permission prompt on Android

// ---- tracking and diagnostics -------------------------------------------------------------

void OrvexAndroidImplementation::SendCustomEventInternal(const std::optional<std::string>& eventName,
                                                         const std::optional<Dict>& dict) {
  // The name is dereferenced below, so an event without one is dropped here, before anything is
  // logged or sent.
  if (!eventName) return;
  // Stays empty when no dictionary was given. The event then goes out with an absent second
  // argument, which differs from the JSON of an empty dictionary.
  std::optional<std::string> text;
  if (dict) {
    // Works on a copy because members may be replaced below, and the caller's dictionary must stay
    // as it was.
    Dict values = *dict;
    if (*eventName == "updatePlayerData") {
      // The native side reads these two members as JSON texts embedded in
      // the event, with their quotes escaped.
      for (const char* key : {"inventory", "wallet"}) {
        auto entry = values.find(key);
        // A missing member is skipped, not added, so the event carries no empty "inventory" or
        // "wallet" that the caller didn't supply.
        if (entry == values.end()) continue;
        // `get_if` gives null when the member holds another type, such as a text. Those members,
        // and null dictionary pointers, are left unchanged.
        const auto* nested = std::get_if<std::shared_ptr<const Dict>>(&entry->second.Value());
        if (nested == nullptr || *nested == nullptr) continue;
        std::string inner = native::CompactJson(JsonHelper::DictToJsonObjectValue(**nested));
        std::string escaped;
        // Guesses a quarter more room for the added backslashes. This is capacity and not a limit;
        // the string still grows if there are more quotes.
        escaped.reserve(inner.size() + inner.size() / 4);
        for (char c : inner) {
          // Puts a backslash before each quote. The 11 characters {"coins":5} become the 13
          // characters {\"coins\":5}.
          if (c == '"') escaped += '\\';
          escaped += c;
        }
        // The assignment destroys the value that `nested` points into, so the inner JSON has to be
        // built before this line and `nested` must not be used after it.
        entry->second = DictValue(std::move(escaped));
      }
    }
    // Runs after the replacements, so the two members are serialised as texts, while other nested
    // dictionaries remain ordinary JSON objects.
    text = native::CompactJson(JsonHelper::DictToJsonObjectValue(values));
  }
  // What went out, for the developer's console (the debug panel shows these lines).
  engine::Log::Info("OrvexSDK: SendCustomEvent " + *eventName + " " + text.value_or("null"));
  CallNativeMethod("trackEvent", {native::Text(eventName), native::Text(text)}, true);
}

void OrvexAndroidImplementation::RecordCustomException(const std::optional<std::string>& name,
                                                       const std::optional<std::string>& reason,
                                                       const std::string& stackTraceString) {
  // The trace is split into frames first and sent as one JSON text, so the native method takes
  // three texts and no Java array.
  std::string frames = JsonHelper::getJSONFromObject(ParseStackTraceString(stackTraceString));
  CallNativeMethod("recordCustomException", {native::Text(name), native::Text(reason), native::Text(frames)}, true);
}

void OrvexAndroidImplementation::RecordFPSValue(double fpsValue) {
  CallNativeMethod("recordFPSValue", native::Double(fpsValue), true);
}

std::optional<std::string> OrvexAndroidImplementation::clearLog() { return CallNativeMethod("clearLog"); }
std::optional<std::string> OrvexAndroidImplementation::getLog() { return CallNativeMethod("getLog"); }

// ---- adverts and app promotion (adverts themselves come from the ads client) --------------

void OrvexAndroidImplementation::RequestMoreApps() { CallNativeMethod("requestMoreApps"); }
void OrvexAndroidImplementation::PlayMoreApps() { CallNativeMethod("playMoreApps"); }
// The advert requests from here to `ClosedParentalGate` have empty bodies: they accept their
// arguments, make no native call and report nothing back.
void OrvexAndroidImplementation::RequestRewardVideo(const std::optional<std::string>&,
                                                    const std::optional<std::string>&) {}
void OrvexAndroidImplementation::PlayRewardVideo(const std::optional<std::string>&, const std::optional<std::string>&) {}
void OrvexAndroidImplementation::RequestInterstitial() {}
void OrvexAndroidImplementation::PlayInterstitial(const std::optional<std::string>&) {}
void OrvexAndroidImplementation::RequestBannerAd(const std::optional<std::string>&, const std::optional<std::string>&) {}
void OrvexAndroidImplementation::ShowBannerAd() {}
void OrvexAndroidImplementation::HideBannerAd() {}
void OrvexAndroidImplementation::SetAdTestDevice(const std::optional<std::string>&) {}
void OrvexAndroidImplementation::ClosedParentalGate(bool) {}
// A constant answer for each advert type, given without asking the native side. It doesn't tell
// whether an advert is loaded.
bool OrvexAndroidImplementation::IsAdAvailable(EnumAdType) { return true; }

void OrvexAndroidImplementation::EnablePushNotifications() { CallNativeMethod("enableNotifications"); }
// The native name is singular here, unlike "enableNotifications" above. Methods are found by this
// exact string, so changing it to match would ask for a different method.
void OrvexAndroidImplementation::DisablePushNotifications() { CallNativeMethod("disableNotification"); }

}  // namespace orvex
