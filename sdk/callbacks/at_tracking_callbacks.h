#pragma once
// The platform's tracking-permission status.

#include <string>

#include "sdk/callbacks/att_permission_status_enum.h"
#include "sdk/core/event.h"

namespace orvex {

/// Reports the tracking-permission status and keeps the last one delivered
/// to a listener. Nothing on Android sends these messages; they belong to the
/// tracking-permission flow of other platforms.
class ATTrackingCallbacks {
 public:
  using ATTPermissionStatus = Event<ATTPermissionStatusEnum /*status*/>;

  ATTPermissionStatus OnATTPermissionStatus;
  /// The last status raised to listeners (not updated without listeners).
  ATTPermissionStatusEnum currentStatus = ATTPermissionStatusEnum::NotDetermined;

  /// `status` is a decimal integer (0 when it does not parse). Raises and
  /// stores it when there are listeners; then, when a privacy value is
  /// stored (not -1), the privacy check is on, and ads consent (value 2 or 3)
  /// differs from tracking being authorised (status 3), asks the native SDK
  /// to open the app's system settings.
  void fireATTPermissionStatus(const std::string& status);
  /// Stores `status` (0 when it does not parse) as the privacy value; raises
  /// nothing.
  void fireATTForcedChangePrivValue(const std::string& status);
};

}  // namespace orvex
