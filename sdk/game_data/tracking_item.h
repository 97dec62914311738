#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// An item as the wallet-and-inventory analytics event reports it.
struct TrackingItem {
  std::optional<std::string> name;
  int32_t amount = 0;
  int32_t delta = 0;
  int32_t type = 0;
  /// The unique id of a unique item; absent for stackable items.
  std::optional<std::string> uniqueItemId;
  std::optional<std::string> uniqueItemIdType;

  ORVEX_RECORD(TrackingItem, name, amount, delta, type, uniqueItemId, uniqueItemIdType)
};

}  // namespace orvex
