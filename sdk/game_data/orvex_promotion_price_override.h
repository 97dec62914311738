#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// JSON record of a replacement price: `id` is the currency id, `amount` the
/// new price.
struct OrvexPromotionPriceOverride {
  int32_t id = 0;
  /// Catalogue type string, unconverted.
  std::optional<std::string> type;
  int32_t amount = 0;

  ORVEX_RECORD(OrvexPromotionPriceOverride, id, type, amount)
};

}  // namespace orvex
