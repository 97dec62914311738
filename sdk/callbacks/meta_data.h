#pragma once
// Where and when one side of a merge conflict was written.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Metadata of one side of a merge conflict. Times are the native SDK's
/// (64-bit, its own unit); `timezoneOffset` likewise.
struct MetaData {
  int64_t clientTime = 0;
  int32_t timezoneOffset = 0;
  std::optional<std::string> deviceModel;
  int64_t serverTime = 0;
  std::optional<std::string> appVersion;
  ORVEX_RECORD(MetaData, clientTime, timezoneOffset, deviceModel, serverTime, appVersion)
};

}  // namespace orvex
