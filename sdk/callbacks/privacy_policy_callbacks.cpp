#include "sdk/callbacks/privacy_policy_callbacks.h"

#include "sdk/callbacks/payload_text.h"
#include "sdk/core/orvex.h"

namespace orvex {

void PrivacyPolicyCallbacks::firePrivacyPolicyStatus(const std::string& sAccepted) {
  const std::optional<bool> accepted = payload::ParseBool(sAccepted);
  if (!accepted) {
    throw JsonError("PrivacyPolicyStatus: \"" + payload::Excerpt(sAccepted) +
                    "\" is neither \"true\" nor \"false\"");
  }
  if (*accepted) {
    // Consent is settled: this is the step of the start-up chain that finally
    // starts the native SDK. With the built-in screens the consent was taken
    // here, so the native side must not ask again.
    OrvexAndroidImplementation& sdk = Orvex::Instance();
    const bool coppaEnabled = Orvex::ReceiverInstance().COPPAEnabled;
    sdk.OrvexInit(!Orvex::UsePrivacyPolicyTemplate, coppaEnabled, std::nullopt);
    sdk.RegisterFabricExceptionHandlers();
    if (Orvex::FindReceiverInstance() != nullptr) sdk.RegisterDevice();
  }
  OnPrivacyPolicyStatus.Raise(*accepted);
}

}  // namespace orvex
