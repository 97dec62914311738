#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// JSON record of an extra currency or item granted with a promoted purchase.
struct OrvexPromotionExtraEntity {
  int32_t id = 0;
  /// Catalogue type string, unconverted.
  std::optional<std::string> type;
  int32_t amount = 0;

  ORVEX_RECORD(OrvexPromotionExtraEntity, id, type, amount)
};

}  // namespace orvex
