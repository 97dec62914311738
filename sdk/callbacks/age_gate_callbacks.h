#pragma once
// The age-gate result; continues the SDK start-up.

#include <optional>
#include <string>

#include "sdk/core/event.h"

namespace orvex {

/// Reports the age-gate result (native or built-in). A pass continues the
/// consent chain before the event is raised.
class AgeGateCallbacks {
 public:
  using AgeGateStatus = Event<bool /*passed*/, const std::optional<std::string>& /*age*/,
                              bool /*checkPrivacyPolicy*/>;

  AgeGateStatus OnAgeGateStatus;

  /// `status` is an `AgeGateResponse` JSON object. When passed: with
  /// "checkPrivacyPolicy" and the facade's privacy check both on, the privacy
  /// step (built-in when `Orvex::UsePrivacyPolicyTemplate`, else native
  /// "checkPrivacyPolicy"); otherwise native "init" in child-protection mode
  /// (withPrivacyPolicy false, coppaEnabled true, no external ids). Then
  /// raises.
  /// @throws JsonError when `status` cannot be read (nothing is sent or raised).
  void fireAgeGateStatus(const std::string& status);
};

}  // namespace orvex
