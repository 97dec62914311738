#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// JSON record of a catalogue entry a promotion applies to.
struct OrvexPromotionAffectedEntity {
  int32_t id = 0;
  /// Catalogue type string ("BUNDLE", "ITEM", ...), unconverted.
  std::optional<std::string> type;

  ORVEX_RECORD(OrvexPromotionAffectedEntity, id, type)
};

}  // namespace orvex
