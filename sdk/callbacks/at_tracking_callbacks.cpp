#include "sdk/callbacks/at_tracking_callbacks.h"

#include "sdk/callbacks/payload_text.h"
#include "sdk/core/orvex.h"

namespace orvex {
namespace {

ATTPermissionStatusEnum StatusFromText(const std::string& status) {
  return static_cast<ATTPermissionStatusEnum>(payload::ParseInt32(status).value_or(0));
}

}  // namespace

void ATTrackingCallbacks::fireATTPermissionStatus(const std::string& status) {
  const ATTPermissionStatusEnum value = StatusFromText(status);
  if (OnATTPermissionStatus.HasSubscribers()) {
    OnATTPermissionStatus.Raise(value);
    currentStatus = value;
  }
  // The stored ads consent and the platform's tracking permission must agree;
  // when they do not, the player is sent to the app's settings to fix one.
  OrvexAndroidImplementation& sdk = Orvex::Instance();
  const int32_t priv = sdk.GetPrivValue();
  if (priv == -1 || !Orvex::CheckPrivacyPolicy()) return;
  const bool adsConsented = priv == 2 || priv == 3;
  const bool trackingAuthorized = value == ATTPermissionStatusEnum::Authorized;
  if (adsConsented != trackingAuthorized) sdk.ShowAppSettings();
}

void ATTrackingCallbacks::fireATTForcedChangePrivValue(const std::string& status) {
  Orvex::Instance().SavePrivValue(payload::ParseInt32(status).value_or(0));
}

}  // namespace orvex
