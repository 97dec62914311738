/*
 * Puts a consent screen into the current scene and starts it. Each entry point picks a template by
 * the receiver's orientation, destroys the previous object of that feature, activates a fresh copy
 * and then looks for the helper in the static Instance. Nothing here assigns Instance, so the code
 * counts on the copy's helper having registered itself while waking. When no template matches, the
 * old object and its helper stay in use.
 */
#include "sdk/privacy/consent_screens.h"

#include "engine/app.h"
#include "engine/log.h"
#include "engine/scene.h"
#include "sdk/core/orvex.h"
#include "sdk/privacy/age_gate_helper.h"
#include "sdk/privacy/age_gate_templates.h"
#include "sdk/privacy/privacy_policy_helper.h"
#include "sdk/privacy/privacy_policy_templates.h"

namespace orvex {
namespace {

/// A copy of `source`, named `name`, active (so its helper has woken).
engine::GameObject& Create(engine::Scene& scene, const engine::GameObject& source, const char* name) {
  // The name is set before activation, so a helper that wakes on SetActive already sees the final
  // name.
  engine::GameObject& object = scene.Instantiate(source);
  object.SetName(name);
  object.SetActive(true);
  return object;
}

// Returns null only for an orientation that is neither Landscape nor Portrait. Without a receiver
// the built-in landscape template is used; a receiver's own template wins over the built-in one.
const engine::GameObject* PrivacyPolicyTemplate(engine::Scene& scene) {
  const Orvex* receiver = Orvex::FindReceiverInstance();
  const auto orientation = receiver ? receiver->PrivacyPolicyOrientation : PrivacyPolicyOrientationEnum::Landscape;
  if (orientation == PrivacyPolicyOrientationEnum::Landscape) {
    if (receiver && receiver->PrivacyPolicyTemplateLandscape()) return receiver->PrivacyPolicyTemplateLandscape();
    return &PrivacyPolicyTemplates::Landscape(scene);
  }
  if (orientation == PrivacyPolicyOrientationEnum::Portrait) {
    if (receiver && receiver->PrivacyPolicyTemplatePortrait()) return receiver->PrivacyPolicyTemplatePortrait();
    return &PrivacyPolicyTemplates::Portrait(scene);
  }
  return nullptr;
}

/// Creates the consent object from the configured template; false when the
/// orientation names none (the existing object, if any, is used).
bool CreatePrivacyPolicyObject() {
  engine::Scene& scene = engine::App::Current().GetScene();
  const engine::GameObject* source = PrivacyPolicyTemplate(scene);
  // Leaving before anything is destroyed keeps an existing consent object usable.
  if (source == nullptr) return false;
  // The helper looks for "the" controller when it wakes: a new object
  // replaces whatever consent object was left over.
  if (engine::GameObject* old = PrivacyPolicyHelper::PrivacyPolicyObject.Get()) scene.Destroy(*old);
  PrivacyPolicyHelper::Instance.Reset();
  // The assignment happens after Create returns, so PrivacyPolicyObject does not yet name the new
  // copy while its helper wakes.
  PrivacyPolicyHelper::PrivacyPolicyObject = &Create(scene, *source, PrivacyPolicyTemplates::ObjectName);
  return true;
}

}  // namespace

void ConsentScreens::ShowAgeGate(bool shouldBlock, int32_t requiredAge) {
  engine::Scene& scene = engine::App::Current().GetScene();
  const Orvex* receiver = Orvex::FindReceiverInstance();
  const auto orientation = receiver ? receiver->AgeGateOrientation : AgeGateOrientationEnum::Landscape;
  const engine::GameObject* source = nullptr;
  if (orientation == AgeGateOrientationEnum::Landscape) {
    // The built-in template is requested only when the receiver has none, so a custom template
    // does not cause the built-in one to be built.
    source = receiver && receiver->AgeGateLandscape() ? receiver->AgeGateLandscape() : &AgeGateTemplates::Landscape(scene);
  } else if (orientation == AgeGateOrientationEnum::Portrait) {
    source = receiver && receiver->AgeGatePortrait() ? receiver->AgeGatePortrait() : &AgeGateTemplates::Portrait(scene);
  }
  if (source != nullptr) {
    if (engine::GameObject* old = AgeGateHelper::AgeGateObject.Get()) scene.Destroy(*old);
    // Cleared before Create, not after: a later reset would wipe the registration that the lookup
    // below depends on.
    AgeGateHelper::Instance.Reset();
    AgeGateHelper::AgeGateObject = &Create(scene, *source, AgeGateTemplates::ObjectName);
  }
  AgeGateHelper* helper = AgeGateHelper::Instance.Get();
  if (helper == nullptr) {
    engine::Log::Warning("ConsentScreens: no age gate to show (orientation " +
                         std::to_string(static_cast<int32_t>(orientation)) + " has no template)");
    return;
  }
  helper->ShowAgeGate(shouldBlock, requiredAge);
}

void ConsentScreens::ShowPrivacyPolicy() {
  // The result is ignored because false is not yet a failure: a helper from an earlier object may
  // still be in Instance, and the check below decides.
  CreatePrivacyPolicyObject();
  PrivacyPolicyHelper* helper = PrivacyPolicyHelper::Instance.Get();
  if (helper == nullptr) {
    engine::Log::Warning("ConsentScreens: no privacy policy screen to show");
    return;
  }
  helper->ShowMainScreen(0);
}

void ConsentScreens::ShowPrivacyPolicySettings() {
  // No show call follows on success, since waking already brings up the main screen. The warning
  // needs both conditions: no new object and no earlier helper.
  if (!CreatePrivacyPolicyObject() && !PrivacyPolicyHelper::Instance) {
    engine::Log::Warning("ConsentScreens: no privacy settings screen to show");
  }
}

}  // namespace orvex
