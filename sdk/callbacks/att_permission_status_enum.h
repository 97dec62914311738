#pragma once
// The platform's tracking-permission answer (App Tracking Transparency).

#include <cstdint>

#include "sdk/core/records.h"

namespace orvex {

/// Tracking-permission status. Values outside the four members can arrive
/// from the native side and are kept as they are (the enumeration is 32-bit).
enum class ATTPermissionStatusEnum : int32_t {
  NotDetermined = 0,
  Restricted = 1,
  Denied = 2,
  Authorized = 3,
};

}  // namespace orvex

ORVEX_ENUM(orvex::ATTPermissionStatusEnum,
           {"NotDetermined", orvex::ATTPermissionStatusEnum::NotDetermined},
           {"Restricted", orvex::ATTPermissionStatusEnum::Restricted},
           {"Denied", orvex::ATTPermissionStatusEnum::Denied},
           {"Authorized", orvex::ATTPermissionStatusEnum::Authorized})
