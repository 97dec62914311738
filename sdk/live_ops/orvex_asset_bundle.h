#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// JSON record of one announced asset bundle (an element of the list JSON).
struct OrvexAssetBundle {
  std::optional<std::string> name;
  std::optional<std::string> type;
  /// Seconds since the Unix epoch (the native SDK's unit, as its server time).
  int64_t endDate = 0;
  /// Download address.
  std::optional<std::string> url;
  /// 32 hexadecimal digits, or empty ("" when the key is absent).
  std::string hash;
  int32_t version = 0;

  ORVEX_RECORD(OrvexAssetBundle, name, type, endDate, url, hash, version)
};

}  // namespace orvex
