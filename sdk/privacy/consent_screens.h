#pragma once
// ConsentScreens: how the SDK's built-in consent entry points
// (`CheckAgeGateInGame`, `CheckPrivacyPolicyInGame`,
// `ShowPrivacyPolicySettings` with the privacy template in use) show the
// screens: a copy of the receiver's template for the configured orientation
// (the built-in template of privacy_policy_templates.h / age_gate_templates.h
// when the receiver names none), activated, then started.
//
// An orientation outside Landscape and Portrait creates nothing and uses the
// consent object that already exists, if any (one warning line when there is
// none).

#include <cstdint>

namespace orvex {

class ConsentScreens {
 public:
  /// Creates the age-gate object and calls `ShowAgeGate` on its helper.
  static void ShowAgeGate(bool shouldBlock, int32_t requiredAge);
  /// Creates the consent object and shows its main screen with `openId` 0.
  static void ShowPrivacyPolicy();
  /// Creates the consent object; its helper shows the main screen when it wakes.
  static void ShowPrivacyPolicySettings();
};

}  // namespace orvex
