#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// A currency as the wallet-and-inventory analytics event reports it.
struct TrackingCurrency {
  std::optional<std::string> name;
  int32_t currentBalance = 0;
  int32_t delta = 0;
  int32_t type = 0;

  ORVEX_RECORD(TrackingCurrency, name, currentBalance, delta, type)
};

}  // namespace orvex
