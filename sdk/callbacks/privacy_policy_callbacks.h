#pragma once
// The privacy-policy consent result; continues the SDK start-up.

#include <string>

#include "sdk/core/event.h"

namespace orvex {

/// Reports the player's privacy-policy decision. An acceptance starts the
/// native SDK before the event is raised.
class PrivacyPolicyCallbacks {
 public:
  using PrivacyPolicyStatus = Event<bool /*accepted*/>;

  PrivacyPolicyStatus OnPrivacyPolicyStatus;

  /// `sAccepted` is "true" or "false" in any letter case (surrounding white
  /// space allowed). On true: native "init" (withPrivacyPolicy = not
  /// `Orvex::UsePrivacyPolicyTemplate`, coppaEnabled = the receiver's
  /// `COPPAEnabled`, no external ids), the crash-report handlers, and, when
  /// the receiver exists, "registerDevice". Then raises.
  /// @throws JsonError for any other text (nothing is sent or raised).
  void firePrivacyPolicyStatus(const std::string& sAccepted);
};

}  // namespace orvex
