#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// One entry of a bundle's contents: `amount` of catalogue entry `id`.
struct OrvexBundleItemData {
  int32_t id = 0;
  /// A type name such as "CURRENCY" or "ITEM" (see `GameDataType`).
  std::optional<std::string> type;
  int32_t amount = 0;

  ORVEX_RECORD(OrvexBundleItemData, id, type, amount)
};

}  // namespace orvex
