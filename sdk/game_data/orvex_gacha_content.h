#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// One possible outcome of a gacha box, as the catalogue document sends it.
struct OrvexGachaContent {
  /// Catalogue id of the outcome (a currency or an item).
  int32_t id = 0;
  /// Kind of the outcome, a type name such as "ITEM" (see `GameDataType`).
  std::optional<std::string> type;
  /// How many of the outcome one draw grants.
  int32_t amount = 0;
  /// Relative chance of this outcome.
  int32_t weight = 0;
  /// The outcome's slot in the box.
  int32_t position = 0;
  std::optional<std::string> imageUrl;

  /// A copy with all six fields.
  OrvexGachaContent Clone() const { return *this; }

  ORVEX_RECORD(OrvexGachaContent, id, type, amount, weight, position, imageUrl)
};

}  // namespace orvex
