#pragma once

#include <cstdint>

#include "sdk/core/records.h"

namespace orvex {

/// One price of a bundle: `value` units of currency `currencyId`.
struct OrvexBundlePriceData {
  int32_t currencyId = 0;
  int32_t value = 0;

  ORVEX_RECORD(OrvexBundlePriceData, currencyId, value)
};

}  // namespace orvex
