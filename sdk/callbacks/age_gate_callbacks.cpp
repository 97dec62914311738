/*
 * Reads the age-gate answer, starts the next start-up step if the player passed, and only then
 * tells subscribers; a failed gate goes straight to the event.
 */
#include "sdk/callbacks/age_gate_callbacks.h"

#include "sdk/callbacks/age_gate_response.h"
#include "sdk/core/json_helper.h"
#include "sdk/core/orvex.h"

namespace orvex {

void AgeGateCallbacks::fireAgeGateStatus(const std::string& status) {
  const auto response = JsonHelper::getObjectFromJson<AgeGateResponse>(status);
  if (response.passed) {
    OrvexAndroidImplementation& sdk = Orvex::Instance();
    // Both switches must be on: checkPrivacyPolicy true with the facade's check off still ends in
    // the OrvexInit branch.
    if (response.checkPrivacyPolicy && Orvex::CheckPrivacyPolicy()) {
      if (Orvex::UsePrivacyPolicyTemplate) {
        sdk.CheckPrivacyPolicyInGame();
      } else {
        sdk.CheckPrivacyPolicy();
      }
    } else {
      // Young players (or no privacy step): start in child-protection mode,
      // without consent screens.
      sdk.OrvexInit(false, true, std::nullopt);
    }
  }
  OnAgeGateStatus.Raise(response.passed, response.age, response.checkPrivacyPolicy);
}

}  // namespace orvex
