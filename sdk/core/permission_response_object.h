#pragma once
// The native answer to a dangerous-permission request ("PermissionResponse").

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// One permission answer, read from JSON by member name. Also reachable as
/// `OrvexAndroidImplementation::PermissionResponseObject`.
struct PermissionResponseObject {
  /// The Android permission name, as in `OrvexAndroidImplementation::Permissions`.
  std::optional<std::string> permission;
  bool granted = false;            ///< the player granted it
  bool permanentlyDenied = false;  ///< the player chose not to be asked again
  ORVEX_RECORD(PermissionResponseObject, permission, granted, permanentlyDenied)
};

}  // namespace orvex
