/*
 * Maps a setting's name to a typed write into one field of orvex::Orvex. Each table entry pairs a
 * predicate that judges a JSON value with a setter that stores it, and one small factory per field
 * type builds both around a pointer to member. The setters convert without testing, so a value
 * must pass its predicate first; ApplyReceiverSetting keeps that order. CheckReceiverSetting runs
 * the same predicates without needing a receiver.
 */
#include "script/wire_receiver_settings.h"

#include <functional>
#include <limits>
#include <map>

#include "sdk/core/orvex.h"
#include "engine/app.h"
#include "engine/scene.h"
#include "sdk/core/orvex_enums.h"
#include "sdk/privacy/age_gate_templates.h"
#include "sdk/privacy/privacy_policy_templates.h"

namespace wire {

namespace {

using Setter = std::function<void(orvex::Orvex&, const Json&)>;

// apply may assume that accepts returned true for the same value: it dereferences optionals and
// converts with no test of its own.
struct Setting {
  const char* kind;  ///< for the error line
  std::function<bool(const Json&)> accepts;
  Setter apply;
};

// The JSON type decides, so 0, 1 and "true" are refused. The lambda holds a pointer to member, not
// an object, which lets one entry serve whichever receiver is passed in.
Setting Flag(bool orvex::Orvex::*field) {
  return {"true or false", [](const Json& v) { return v.is_boolean(); },
          [field](orvex::Orvex& r, const Json& v) { r.*field = v.get<bool>(); }};
}

Setting Number(int32_t orvex::Orvex::*field) {
  // Int32Number runs twice, once as the test and once for the value; the dereference in the setter
  // relies on the first run having succeeded.
  return {"a 32-bit whole number",
          [](const Json& v) { return Int32Number(v).has_value(); },
          [field](orvex::Orvex& r, const Json& v) { r.*field = *Int32Number(v); }};
}

Setting Text(std::optional<std::string> orvex::Orvex::*field) {
  return {"a string or null", [](const Json& v) { return v.is_string() || v.is_null(); },
          [field](orvex::Orvex& r, const Json& v) {
            // Null empties the optional while "" stores an empty string, so the two stay distinct.
            if (v.is_null()) {
              (r.*field).reset();
            } else {
              r.*field = v.get<std::string>();
            }
          }};
}

template <class E>
Setting Member(E orvex::Orvex::*field) {
  // The is_string test must come first: get<std::string>() throws on other JSON types, and that
  // exception would replace the ArgError that names the setting.
  return {"a member name",
          [](const Json& v) { return v.is_string() && orvex::records::EnumFromString<E>(v.get<std::string>()); },
          [field](orvex::Orvex& r, const Json& v) { r.*field = *orvex::records::EnumFromString<E>(v.get<std::string>()); }};
}

/// A screen template by name: one of the built-in consent templates
/// ("PrivacyPolicyLandscape", "PrivacyPolicyPortrait", "AgeGateLandscape",
/// "AgeGatePortrait", built on first use) or another template of the scene;
/// null leaves the field empty, which also means the built-in one.
engine::GameObject* TemplateNamed(const std::string& name) {
  engine::Scene& scene = engine::App::Current().GetScene();
  // The four built-in names are compared before the scene is searched, so a scene template bearing
  // one of them is not reachable through this function.
  if (name == orvex::PrivacyPolicyTemplates::LandscapeName) return &orvex::PrivacyPolicyTemplates::Landscape(scene);
  if (name == orvex::PrivacyPolicyTemplates::PortraitName) return &orvex::PrivacyPolicyTemplates::Portrait(scene);
  if (name == orvex::AgeGateTemplates::LandscapeName) return &orvex::AgeGateTemplates::Landscape(scene);
  if (name == orvex::AgeGateTemplates::PortraitName) return &orvex::AgeGateTemplates::Portrait(scene);
  return scene.FindTemplate(name);
}

// The predicate resolves the name too, so merely checking a value can already build a built-in
// template. The field receives a plain pointer; nothing here owns the template or keeps it alive.
Setting Template(engine::GameObject* orvex::Orvex::*field) {
  return {"a screen template name or null",
          [](const Json& v) { return v.is_null() || (v.is_string() && TemplateNamed(v.get<std::string>()) != nullptr); },
          [field](orvex::Orvex& r, const Json& v) { r.*field = v.is_null() ? nullptr : TemplateNamed(v.get<std::string>()); }};
}

const std::map<std::string, Setting>& Settings() {
  using O = orvex::Orvex;
  // Built once, on the first call, and constant afterwards. Keys match exactly, including case:
  // "environment" is found, "Environment" is not.
  static const std::map<std::string, Setting> settings = {
      {"initializeOnAwake", Flag(&O::initializeOnAwake)},
      {"dontDestroyOnLoad", Flag(&O::dontDestroyOnLoad)},
      {"OrvexLoggingEnabled", Flag(&O::OrvexLoggingEnabled)},
      {"environment", Member(&O::environment)},
      {"COPPAEnabled", Flag(&O::COPPAEnabled)},
      {"ageGateEnabledAndroid", Flag(&O::ageGateEnabledAndroid)},
      {"ageGateEnabledIOS", Flag(&O::ageGateEnabledIOS)},
      {"ageGateEnabledWeb", Flag(&O::ageGateEnabledWeb)},
      {"ATTAccepted", Flag(&O::ATTAccepted)},
      {"ShouldBlock", Flag(&O::ShouldBlock)},
      {"MinimumAgeRequirement", Number(&O::MinimumAgeRequirement)},
      {"useAgeGateTemplate", Flag(&O::useAgeGateTemplate)},
      {"AgeGateOrientation", Member(&O::AgeGateOrientation)},
      {"ageGateLandscape", Template(&O::ageGateLandscape)},
      {"ageGatePortrait", Template(&O::ageGatePortrait)},
      {"checkPrivacyPolicyAndroid", Flag(&O::checkPrivacyPolicyAndroid)},
      {"checkPrivacyPolicyIOS", Flag(&O::checkPrivacyPolicyIOS)},
      {"checkPrivacyPolicyWeb", Flag(&O::checkPrivacyPolicyWeb)},
      {"usePrivacyPolicyTemplate", Flag(&O::usePrivacyPolicyTemplate)},
      {"PrivacyPolicyOrientation", Member(&O::PrivacyPolicyOrientation)},
      {"privacyPolicyLandscape", Template(&O::privacyPolicyLandscape)},
      {"privacyPolicyPortrait", Template(&O::privacyPolicyPortrait)},
      {"AndroidStore", Member(&O::AndroidStore)},
      {"CustomPackageName", Text(&O::CustomPackageName)},
      {"CustomBundleId", Text(&O::CustomBundleId)},
      {"EditorDebugMode", Flag(&O::EditorDebugMode)},
      {"orvexUserIdEditor", Text(&O::orvexUserIdEditor)},
      {"bundleIdEditor", Text(&O::bundleIdEditor)},
      {"appVersionEditor", Text(&O::appVersionEditor)},
      {"currencyName", Text(&O::currencyName)},
      {"currencyId", Text(&O::currencyId)},
      {"reward", Number(&O::reward)},
      {"dailyBonusId", Number(&O::dailyBonusId)},
      {"dailyBonusExternalId", Text(&O::dailyBonusExternalId)},
      {"dailyBonusAmount", Number(&O::dailyBonusAmount)},
      {"rewardToken", Text(&O::rewardToken)},
      {"tokenRewardId", Number(&O::tokenRewardId)},
      {"tokenExternalRewardId", Text(&O::tokenExternalRewardId)},
      {"tokenRewardAmount", Number(&O::tokenRewardAmount)},
      {"DailyBonusRewardType", Member(&O::DailyBonusRewardType)},
      {"RewardFeatureType", Member(&O::RewardFeatureType)},
      {"TokenRewardType", Member(&O::TokenRewardType)},
  };
  return settings;
}

}  // namespace

void CheckReceiverSetting(const std::string& field, const Json& value) {
  auto setting = Settings().find(field);
  if (setting == Settings().end()) throw ArgError("unknown receiver setting \"" + field + "\"");
  // The entry's kind completes the message, for example: receiver setting "reward" must be a
  // 32-bit whole number.
  if (!setting->second.accepts(value)) {
    throw ArgError("receiver setting \"" + field + "\" must be " + setting->second.kind);
  }
}

void ApplyReceiverSetting(orvex::Orvex& receiver, const std::string& field, const Json& value) {
  // Throws before anything is written, so a refused value leaves the receiver as it was. It also
  // guarantees that at() below finds the entry.
  CheckReceiverSetting(field, value);
  Settings().at(field).apply(receiver, value);
}

}  // namespace wire
