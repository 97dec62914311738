// Wire operations of the built-in consent screens: the privacy-policy
// screen controller, its partner rows and data-privacy button, the age gate,
// the consent texts and the device-language table.
//
// Operations on a screen act on the controller that is showing
// (`PrivacyPolicyHelper::Instance`, `AgeGateHelper::Instance`); without one
// they print an error line. Buttons can also be pressed with
// {"click": "MainAcceptButton"} lines, which go through the engine's
// hit-testing as a player's tap does.

#include <string>

#include "engine/app.h"
#include "engine/scene.h"
#include "sdk/callbacks/att_permission_status_enum.h"
#include "sdk/privacy/age_gate_helper.h"
#include "sdk/privacy/consent_configuration.h"
#include "sdk/privacy/consent_screens.h"
#include "sdk/privacy/device_language.h"
#include "sdk/privacy/orvex_data_privacy_button.h"
#include "sdk/privacy/partner_container_view.h"
#include "sdk/privacy/privacy_policy_helper.h"
#include "script/wire_values.h"

namespace wire {
namespace {

using orvex::AgeGateHelper;
using orvex::PrivacyPolicyHelper;

// Console operations reach the consent screens here by three routes. Privacy and AgeGate fetch the
// controller that is showing and throw when there is none, while Named finds a component through
// the name of its scene object. The ConsentScreens, ConsentConfiguration and DeviceLanguage
// operations call static functions and need neither. Status and Language turn text arguments into
// enumeration values, and State gathers a controller's fields into the object that is printed.
PrivacyPolicyHelper& Privacy(const OpCall& c) {
  PrivacyPolicyHelper* helper = PrivacyPolicyHelper::Instance.Get();
  if (helper == nullptr) throw ArgError(c.name + ": no privacy policy screen is showing");
  return *helper;
}

// The gate is looked up on every call and not kept, because the one showing can change between
// input lines.
AgeGateHelper& AgeGate(const OpCall& c) {
  AgeGateHelper* helper = AgeGateHelper::Instance.Get();
  if (helper == nullptr) throw ArgError(c.name + ": no age gate is showing");
  return *helper;
}

/// The component of type T on the active object named by argument `i`.
template <class T>
T& Named(const OpCall& c, std::size_t i) {
  const std::string name = c.RequiredText(i);
  engine::GameObject* object = engine::App::Current().GetScene().Find(name);
  // The null test keeps a failed Find from being dereferenced. An unknown object and an object
  // without the component both end in the same error below.
  T* component = object ? object->GetComponent<T>() : nullptr;
  if (component == nullptr) throw ArgError(c.name + ": no active object \"" + name + "\" with that component");
  return *component;
}

/// A tracking-permission status by member name or number.
orvex::ATTPermissionStatusEnum Status(const OpCall& c, std::size_t i) {
  const Json& arg = c.Arg(i);
  if (arg.is_string()) {
    // The lookup gives an empty optional for an unknown name, which falls through to the throw. A
    // string is never tried as a number, so "2" has to match a member name.
    if (auto status = orvex::records::EnumFromString<orvex::ATTPermissionStatusEnum>(arg.get<std::string>())) {
      return *status;
    }
    throw ArgError("argument " + std::to_string(i) + " of " + c.name + " must be a status name or number");
  }
  // Anything but a string is read as a 32-bit number and cast to the status with that underlying
  // value.
  return static_cast<orvex::ATTPermissionStatusEnum>(c.Int(i));
}

engine::SystemLanguage Language(const OpCall& c, std::size_t i) {
  const std::string name = c.RequiredText(i);
  // Walks the underlying values from 0 up to and including Unknown, so Unknown has to stay the
  // highest enumerator: a language placed after it would not be found. The comparison is exact, so
  // "german" does not match "German".
  for (int value = 0; value <= static_cast<int>(engine::SystemLanguage::Unknown); ++value) {
    const auto language = static_cast<engine::SystemLanguage>(value);
    if (name == engine::SystemLanguageName(language)) return language;
  }
  throw ArgError("argument " + std::to_string(i) + " of " + c.name + " must be a language name such as \"German\"");
}

Json State(const PrivacyPolicyHelper& h) {
  // The keys repeat the field names, and the ordered JSON type prints them in the order written
  // here.
  return Json{{"openId", h.openId},
              {"openedSettings", h.openedSettings},
              {"withPersonalisedContent", h.withPersonalisedContent},
              {"withPersonalisedAds", h.withPersonalisedAds},
              {"ATTAccepted", h.ATTAccepted}};
}

// This object is built at program start, so each lambda looks its controller up when the operation
// runs, not when it is registered.
const OpRegistration kPrivacyPolicy({
    {"PrivacyPolicyHelper.ShowMainScreen", [](const OpCall& c) { Privacy(c).ShowMainScreen(c.Int(0)); }},
    // With an argument the screen is opened from that place (openId);
    // without one the current place is kept.
    {"PrivacyPolicyHelper.ShowSettingsScreen",
     [](const OpCall& c) {
       // Both [] and [null] take the overload without a place, while [2] passes 2 on as the new
       // one.
       if (c.Count() == 0 || c.Arg(0).is_null()) {
         Privacy(c).ShowSettingsScreen();
       } else {
         Privacy(c).ShowSettingsScreen(c.Int(0));
       }
     }},
    {"PrivacyPolicyHelper.ShowInfoScreen", [](const OpCall& c) { Privacy(c).ShowInfoScreen(); }},
    {"PrivacyPolicyHelper.PrivacyPolicyAccepted", [](const OpCall& c) { Privacy(c).PrivacyPolicyAccepted(); }},
    {"PrivacyPolicyHelper.PrivacyPolicyRejectAll", [](const OpCall& c) { Privacy(c).PrivacyPolicyRejectAll(); }},
    {"PrivacyPolicyHelper.SaveSettings", [](const OpCall& c) { Privacy(c).SaveSettings(); }},
    {"PrivacyPolicyHelper.InfoAccepted", [](const OpCall& c) { Privacy(c).InfoAccepted(); }},
    {"PrivacyPolicyHelper.OnSettingsPersonalisedContentToggle",
     [](const OpCall& c) { Privacy(c).OnSettingsPersonalisedContentToggle(); }},
    {"PrivacyPolicyHelper.OnSettingsPersonalisedAdsToggle",
     [](const OpCall& c) { Privacy(c).OnSettingsPersonalisedAdsToggle(); }},
    {"PrivacyPolicyHelper.OpenLearnMoreLink", [](const OpCall& c) { Privacy(c).OpenLearnMoreLink(); }},
    {"PrivacyPolicyHelper.OpenPrivacyPolicyLink", [](const OpCall& c) { Privacy(c).OpenPrivacyPolicyLink(); }},
    {"PrivacyPolicyHelper.OnATTPermissionStatus", [](const OpCall& c) { Privacy(c).OnATTPermissionStatus(Status(c, 0)); }},
    {"PrivacyPolicyHelper.SavePrivValue", [](const OpCall& c) { c.Result(Privacy(c).SavePrivValue()); }},
    // The controller's state, or null when no screen is showing.
    {"PrivacyPolicyHelper.Instance",
     [](const OpCall& c) {
       // Reads the instance directly because Privacy() would throw; here the lack of a screen is
       // an answer, not an error.
       const PrivacyPolicyHelper* helper = PrivacyPolicyHelper::Instance.Get();
       // The explicit Json(nullptr) gives both branches of the conditional the same type.
       c.Result(helper ? State(*helper) : Json(nullptr));
     }},
    {"PartnerContainerView.Setup",
     [](const OpCall& c) {
       // Argument 0 names the scene object and the next two are texts for Setup, where null or
       // missing becomes an empty string.
       Named<orvex::PartnerContainerView>(c, 0).Setup(c.Text(1).value_or(""), c.Text(2).value_or(""));
     }},
    {"PartnerContainerView.OnViewClicked", [](const OpCall& c) { Named<orvex::PartnerContainerView>(c, 0).OnViewClicked(); }},
    {"OrvexDataPrivacyButton.OpenDataPrivacyUrl",
     [](const OpCall& c) { Named<orvex::OrvexDataPrivacyButton>(c, 0).OpenDataPrivacyUrl(); }},
    {"ConsentScreens.ShowPrivacyPolicy", [](const OpCall&) { orvex::ConsentScreens::ShowPrivacyPolicy(); }},
    {"ConsentScreens.ShowPrivacyPolicySettings", [](const OpCall&) { orvex::ConsentScreens::ShowPrivacyPolicySettings(); }},
    {"ConsentScreens.ShowAgeGate", [](const OpCall& c) { orvex::ConsentScreens::ShowAgeGate(c.Bool(0), c.Int(1)); }},
    {"ConsentConfiguration.LoadPrivacyPolicy",
     [](const OpCall& c) { c.Result(ToJson(orvex::ConsentConfiguration::LoadPrivacyPolicy())); }},
    {"ConsentConfiguration.LoadAgeGate", [](const OpCall& c) { c.Result(ToJson(orvex::ConsentConfiguration::LoadAgeGate())); }},
    {"ConsentConfiguration.ReadPrivacyPolicy",
     [](const OpCall& c) { c.Result(ToJson(orvex::ConsentConfiguration::ReadPrivacyPolicy(c.Text(0)))); }},
    {"ConsentConfiguration.ReadAgeGate",
     [](const OpCall& c) { c.Result(ToJson(orvex::ConsentConfiguration::ReadAgeGate(c.Text(0)))); }},
    {"DeviceLanguage.Code", [](const OpCall& c) { c.Result(orvex::DeviceLanguage::Code(Language(c, 0))); }},
    {"DeviceLanguage.Current", [](const OpCall& c) { c.Result(orvex::DeviceLanguage::Current()); }},
});

// These act on a gate that is already showing. ConsentScreens.ShowAgeGate above takes the same two
// arguments but does not ask for an existing gate.
const OpRegistration kAgeGate({
    {"AgeGateHelper.ShowAgeGate", [](const OpCall& c) { AgeGate(c).ShowAgeGate(c.Bool(0), c.Int(1)); }},
    {"AgeGateHelper.SetupAgeGate", [](const OpCall& c) { AgeGate(c).SetupAgeGate(); }},
    {"AgeGateHelper.CheckAgeGate", [](const OpCall& c) { AgeGate(c).CheckAgeGate(c.Text(0)); }},
    // The gate's state, or null when no gate is showing.
    {"AgeGateHelper.Instance",
     [](const OpCall& c) {
       // Result returns void, so returning its call prints the null and leaves the handler in one
       // statement.
       if (!AgeGateHelper::Instance) return c.Result(nullptr);
       // Both values are static members and could be read with no gate present; it is the test
       // above that makes the answer null in that case.
       c.Result(Json{{"shouldBlock", AgeGateHelper::shouldBlock}, {"requiredAge", AgeGateHelper::requiredAge}});
     }},
});

}  // namespace
}  // namespace wire
