// Wire operations: the call-table operations of start-up, identity,
// configuration, consent, diagnostics and adverts, and the shared operations
// of the implementation base. Arguments in the operation's parameter order.

#include <string>

#include "sdk/callbacks/enum_ad_type.h"
#include "script/wire_values.h"

namespace wire {
namespace {

/// A JSON object argument as the SDK's map of values (nested objects become
/// nested maps, homogeneous arrays lists, other values JSON values).
orvex::DictValue ToDictValue(const Json& value);

// Recurses through ToDictValue, which calls back here for nested objects, so {"a":{"b":1}} becomes
// a map holding a map under "a". That mutual recursion is why ToDictValue is declared ahead of its
// body. The argument must be an object; both callers, DictArg and ToDictValue, test for it first.
orvex::Dict ToDict(const Json& object) {
  orvex::Dict dict;
  for (const auto& [key, value] : object.items()) dict[key] = ToDictValue(value);
  return dict;
}

// Picks the SDK type from the JSON type. The order matters in one place: is_number() is also true
// of whole numbers, so the integer test has to come before it or every integer would turn into a
// float.
orvex::DictValue ToDictValue(const Json& value) {
  if (value.is_null()) return orvex::DictValue();
  if (value.is_object()) return orvex::DictValue(ToDict(value));
  if (value.is_boolean()) return orvex::DictValue(value.get<bool>());
  if (value.is_string()) return orvex::DictValue(value.get<std::string>());
  if (value.is_number_integer()) {
    // Held in 64 bits first so that the range test below sees the real number; narrowing before
    // the test would hide an overflow.
    const int64_t number = CheckedWholeNumber(value, "a custom value");
    // Both ends are inclusive: 2147483647 is stored as a 32-bit value, while 2147483648 falls
    // through to the next line and is stored as a 64-bit one.
    if (number >= INT32_MIN && number <= INT32_MAX) return orvex::DictValue(static_cast<int32_t>(number));
    return orvex::DictValue(number);
  }
  // Only numbers written with a fraction or exponent get here, so 1 and 1.0 reach the SDK as
  // different types. The value is narrowed to single precision: 16777217.0 arrives as 16777216.
  if (value.is_number()) return orvex::DictValue(value.get<float>());
  return orvex::DictValue(Json(value));  // arrays travel as JSON values
}

// Keeps "no map" apart from "empty map": null gives nullopt, {} gives a Dict without entries. Any
// other type throws, and the index in the message counts from zero.
std::optional<orvex::Dict> DictArg(const OpCall& call, std::size_t i) {
  const Json& value = call.Arg(i);
  if (value.is_null()) return std::nullopt;
  if (!value.is_object()) throw ArgError("argument " + std::to_string(i) + " of " + call.name + " must be an object or null");
  return ToDict(value);
}

// Turns an ad type name into the enum value. A name that EnumFromString does not recognise throws
// instead of falling back to a default type, so a misspelt name never reaches the SDK.
orvex::EnumAdType AdTypeArg(const OpCall& call, std::size_t i) {
  std::optional<orvex::EnumAdType> type = orvex::records::EnumFromString<orvex::EnumAdType>(call.RequiredText(i));
  if (!type) throw ArgError("argument " + std::to_string(i) + " of " + call.name + " must be an ad type name");
  return *type;
}

// Looks the receiver up again on each call and keeps no pointer between calls, so an operation
// acts on the one present at that moment. Callers can use the reference without a null test
// because a missing receiver throws here.
orvex::Orvex& Receiver(const OpCall& call) {
  orvex::Orvex* receiver = orvex::Orvex::FindReceiverInstance();
  if (receiver == nullptr) throw ArgError(call.name + " needs a receiver (a {\"receiver\": {...}} line first)");
  return *receiver;
}

// The constant exists for its constructor, which takes the table during static initialisation;
// WireConsole::Op later finds the entries by name through FindOp. Sdk() is called inside the
// handlers, so registering touches no SDK object. Nothing outside this file can refer to these
// constants, so a build that puts the file in a static library must force it to be linked, or its
// operations go missing.
const OpRegistration kStartUp({
    {"SetStagingEnvironment", [](const OpCall&) { Sdk().SetStagingEnvironment(); }},
    {"SetProductionEnvironment", [](const OpCall&) { Sdk().SetProductionEnvironment(); }},
    {"SetPluginInformation", [](const OpCall& c) { Sdk().SetPluginInformation(c.Text(0), c.Text(1)); }},
    {"SetCustomBundleId", [](const OpCall& c) { Sdk().SetCustomBundleId(c.Text(0)); }},
    {"OrvexInit", [](const OpCall& c) { Sdk().OrvexInit(c.Bool(0), c.Bool(1), c.TextMap(2)); }},
    {"RegisterDevice", [](const OpCall&) { Sdk().RegisterDevice(); }},
    {"ConfirmUserIdChange", [](const OpCall&) { Sdk().ConfirmUserIdChange(); }},
    {"SetUserId", [](const OpCall& c) { Sdk().SetUserId(c.Text(0), c.Text(1)); }},
    {"GetUserId", [](const OpCall& c) { c.Result(ToJson(Sdk().GetUserId())); }},
    {"GetUserProvider", [](const OpCall& c) { c.Result(ToJson(Sdk().GetUserProvider())); }},
    {"GetDeviceId", [](const OpCall& c) { c.Result(ToJson(Sdk().GetDeviceId())); }},
    {"GetOrvexUserId", [](const OpCall& c) { c.Result(ToJson(Sdk().GetOrvexUserId())); }},
    {"AddExternalId", [](const OpCall& c) { Sdk().AddExternalId(c.Text(0), c.Text(1)); }},
    {"RemoveExternalId", [](const OpCall& c) { Sdk().RemoveExternalId(c.Text(0)); }},
    {"GetFeaturesVersionId", [](const OpCall& c) { c.Result(Sdk().GetFeaturesVersionId(c.Text(0))); }},
});

// The Request and Set entries write no result of their own; the Get entries pass the SDK's return
// value to Result. Of the four typed Firebase getters only the string one goes through ToJson, the
// others hand over their bool, double or long directly.
const OpRegistration kConfiguration({
    {"RequestGameConfig", [](const OpCall&) { Sdk().RequestGameConfig(); }},
    {"GetConfigAll", [](const OpCall& c) { c.Result(ToJson(Sdk().GetConfigAll(c.Bool(0)))); }},
    {"GetConfigValue", [](const OpCall& c) { c.Result(ToJson(Sdk().GetConfigValue(c.Text(0)))); }},
    {"RequestFirebaseRemoteConfig", [](const OpCall& c) { Sdk().RequestFirebaseRemoteConfig(c.Long(0)); }},
    {"SetFirebaseRemoteConfigDefaults", [](const OpCall& c) { Sdk().SetFirebaseRemoteConfigDefaults(c.Text(0)); }},
    {"GetBooleanFirebaseRemoteConfig",
     [](const OpCall& c) { c.Result(Sdk().GetBooleanFirebaseRemoteConfig(c.Text(0), c.Text(1))); }},
    {"GetDoubleFirebaseRemoteConfig",
     [](const OpCall& c) { c.Result(Sdk().GetDoubleFirebaseRemoteConfig(c.Text(0), c.Text(1))); }},
    {"GetLongFirebaseRemoteConfig",
     [](const OpCall& c) { c.Result(Sdk().GetLongFirebaseRemoteConfig(c.Text(0), c.Text(1))); }},
    {"GetStringFirebaseRemoteConfig",
     [](const OpCall& c) { c.Result(ToJson(Sdk().GetStringFirebaseRemoteConfig(c.Text(0), c.Text(1)))); }},
    {"GetFirebaseInstanceId", [](const OpCall& c) { c.Result(ToJson(Sdk().GetFirebaseInstanceId())); }},
});

// GetPrivValue is the only entry here that writes a result. CheckAgeGate reads a boolean and then
// a whole number, the same pair that CheckAgeGateInGame takes in the shared table.
const OpRegistration kConsent({
    {"CheckPrivacyPolicy", [](const OpCall&) { Sdk().CheckPrivacyPolicy(); }},
    {"ShowPrivacyPolicySettings", [](const OpCall&) { Sdk().ShowPrivacyPolicySettings(); }},
    {"SavePrivValue", [](const OpCall& c) { Sdk().SavePrivValue(c.Int(0)); }},
    {"GetPrivValue", [](const OpCall& c) { c.Result(Sdk().GetPrivValue()); }},
    {"CheckAgeGate", [](const OpCall& c) { Sdk().CheckAgeGate(c.Bool(0), c.Int(1)); }},
    {"RequestDangerousPermission",
     [](const OpCall& c) { Sdk().RequestDangerousPermission(c.Text(0), c.Text(1), c.Text(2)); }},
    {"ShowAppSettings", [](const OpCall&) { Sdk().ShowAppSettings(); }},
    {"ShowNativeDialog", [](const OpCall& c) { Sdk().ShowNativeDialog(c.Text(0), c.Text(1), c.Text(2)); }},
    {"RequestATTPermission", [](const OpCall&) { Sdk().RequestATTPermission(); }},
});

// DictArg lets SendCustomEventInternal tell null parameters from an empty object.
// RecordCustomException replaces an absent third text with "", while its first two are passed on
// as they are read. Both log entries write a result, clearLog included.
const OpRegistration kDiagnostics({
    {"SendCustomEventInternal", [](const OpCall& c) { Sdk().SendCustomEventInternal(c.Text(0), DictArg(c, 1)); }},
    {"RecordCustomException",
     [](const OpCall& c) { Sdk().RecordCustomException(c.Text(0), c.Text(1), c.Text(2).value_or("")); }},
    {"RecordFPSValue", [](const OpCall& c) { Sdk().RecordFPSValue(c.Double(0)); }},
    {"clearLog", [](const OpCall& c) { c.Result(ToJson(Sdk().clearLog())); }},
    {"getLog", [](const OpCall& c) { c.Result(ToJson(Sdk().getLog())); }},
});

// IsAdAvailable is the only entry here that writes a result, and AdTypeArg throws on a bad name
// before the SDK is asked.
const OpRegistration kAdverts({
    {"RequestMoreApps", [](const OpCall&) { Sdk().RequestMoreApps(); }},
    {"PlayMoreApps", [](const OpCall&) { Sdk().PlayMoreApps(); }},
    {"RequestRewardVideo", [](const OpCall& c) { Sdk().RequestRewardVideo(c.Text(0), c.Text(1)); }},
    {"PlayRewardVideo", [](const OpCall& c) { Sdk().PlayRewardVideo(c.Text(0), c.Text(1)); }},
    {"RequestInterstitial", [](const OpCall&) { Sdk().RequestInterstitial(); }},
    {"PlayInterstitial", [](const OpCall& c) { Sdk().PlayInterstitial(c.Text(0)); }},
    {"RequestBannerAd", [](const OpCall& c) { Sdk().RequestBannerAd(c.Text(0), c.Text(1)); }},
    {"ShowBannerAd", [](const OpCall&) { Sdk().ShowBannerAd(); }},
    {"HideBannerAd", [](const OpCall&) { Sdk().HideBannerAd(); }},
    {"SetAdTestDevice", [](const OpCall& c) { Sdk().SetAdTestDevice(c.Text(0)); }},
    {"ClosedParentalGate", [](const OpCall& c) { Sdk().ClosedParentalGate(c.Bool(0)); }},
    {"IsAdAvailable", [](const OpCall& c) { c.Result(Sdk().IsAdAvailable(AdTypeArg(c, 0))); }},
    {"EnablePushNotifications", [](const OpCall&) { Sdk().EnablePushNotifications(); }},
    {"DisablePushNotifications", [](const OpCall&) { Sdk().DisablePushNotifications(); }},
});

// The shared operations of the implementation base.
const OpRegistration kShared({
    {"TrackPrivacyPolicyChanged",
     [](const OpCall& c) { Sdk().TrackPrivacyPolicyChanged(c.Bool(0), c.Bool(1), c.Text(2), c.Bool(3)); }},
    {"SetGDPRSettings", [](const OpCall& c) { Sdk().SetGDPRSettings(c.Bool(0), c.Bool(1)); }},
    {"GetGDPRSettings", [](const OpCall& c) { c.Result(ToJson(Sdk().GetGDPRSettings())); }},
    {"CheckAgeGateInGame", [](const OpCall& c) { Sdk().CheckAgeGateInGame(c.Bool(0), c.Int(1)); }},
    {"CheckPrivacyPolicyInGame", [](const OpCall&) { Sdk().CheckPrivacyPolicyInGame(); }},
    {"ShowDailyBonus", [](const OpCall&) { Sdk().ShowDailyBonus(); }},
    {"RegisterFabricExceptionHandlers", [](const OpCall&) { Sdk().RegisterFabricExceptionHandlers(); }},
    {"HandleLog",
     [](const OpCall& c) {
       // The level is read and matched before the SDK is called, so a wrong one logs nothing. The
       // match is exact: "Warning" is accepted, "warning" throws.
       std::string level = c.RequiredText(2);
       // A throw may stand as the last arm of a conditional, so the variable either holds one of
       // the four levels or the handler ends here.
       engine::LogLevel type = level == "Exception" ? engine::LogLevel::Exception
                               : level == "Error"   ? engine::LogLevel::Error
                               : level == "Warning" ? engine::LogLevel::Warning
                               : level == "Info"    ? engine::LogLevel::Info
                                                    : throw ArgError("argument 2 of HandleLog must be Info, Warning, Error or Exception");
       // Argument 1 may carry no text, in which case "" is passed; argument 0 is required.
       Sdk().HandleLog(c.RequiredText(0), c.Text(1).value_or(""), type);
     }},
    {"GetMessageParts", [](const OpCall& c) { c.Result(ToJson(orvex::OrvexImplementationBase::GetMessageParts(c.RequiredText(0)))); }},
    {"ParseStackTraceString",
     [](const OpCall& c) { c.Result(ToJson(orvex::OrvexImplementationBase::ParseStackTraceString(c.RequiredText(0)))); }},
    {"LoadImage",
     [](const OpCall& c) {
       // The last two arguments are optional by count: three arguments give 4 and false, and five
       // such as [..., 2, true] give 2 and true. Only a shorter array selects the defaults; a null
       // written at index 3 is still read by Int.
       Sdk().LoadImage(Receiver(c), c.RequiredText(0), c.Int(1), c.Int(2), c.Count() > 3 ? c.Int(3) : 4,
                       c.Count() > 4 && c.Bool(4));
     }},
    {"InvokeAgeGateStatus", [](const OpCall& c) { Receiver(c).InvokeAgeGateStatus(); }},
    {"InvokePrivacyPolicyStatus", [](const OpCall& c) { Receiver(c).InvokePrivacyPolicyStatus(); }},
    {"Initialize", [](const OpCall& c) { Receiver(c).Initialize(c.TextMap(0)); }},
});

}  // namespace
}  // namespace wire
