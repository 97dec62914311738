#pragma once
// The age-gate status, as sent by the native age gate or the built-in one.

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Parsed age-gate status {"passed", "age", "checkPrivacyPolicy"}.
struct AgeGateResponse {
  bool passed = false;
  std::optional<std::string> age;  ///< "0-12", "13-15" or "16+"
  bool checkPrivacyPolicy = false; ///< the privacy step should follow a pass
  ORVEX_RECORD(AgeGateResponse, passed, age, checkPrivacyPolicy)
};

}  // namespace orvex
