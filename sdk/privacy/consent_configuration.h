#pragma once
// ConsentConfiguration: finds the consent texts of the built-in privacy
// screens and age gate in the full game configuration.
//
// The texts sit under a platform section ("androidSdkConfig" or
// "iosSdkConfig") and then the key "brannock" (an object, or a text holding
// one). The two features choose the section by slightly different rules:
//  - privacy policy: "androidSdkConfig" when it exists, else "iosSdkConfig"
//    when it exists, else "androidSdkConfig";
//  - age gate: "androidSdkConfig" when running on Android and it exists,
//    else "iosSdkConfig" when running on iOS and it exists, else
//    "androidSdkConfig". This build always runs as Android.
// Anything that cannot be used (no configuration, not JSON, no section, no
// "brannock", a member of the wrong JSON type) gives no configuration and
// one warning line saying why; it never throws.

#include <optional>
#include <string>

#include "sdk/privacy/age_gate_configuration.h"
#include "sdk/privacy/privacy_policy_configuration.h"

namespace orvex {

class ConsentConfiguration {
 public:
  /// The privacy-policy texts of `gameConfiguration` (the text of
  /// `GetConfigAll(true)`).
  static std::optional<PrivacyPolicyConfiguration> ReadPrivacyPolicy(
      const std::optional<std::string>& gameConfiguration);
  /// The age-gate texts of `gameConfiguration`.
  static std::optional<AgeGateConfiguration> ReadAgeGate(const std::optional<std::string>& gameConfiguration);

  /// The same, with the configuration asked of the native SDK
  /// (`GetConfigAll(true)`).
  static std::optional<PrivacyPolicyConfiguration> LoadPrivacyPolicy();
  static std::optional<AgeGateConfiguration> LoadAgeGate();
};

}  // namespace orvex
