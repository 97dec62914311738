#pragma once
// One reward of a tiered-event tier, as the native SDK describes it.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// A reward granted when a tier of a tiered event is claimed.
struct TieredEventReward {
  int32_t id = 0;                         ///< catalogue id of the reward
  std::optional<std::string> imageUrl;    ///< address of its image
  std::optional<std::string> type;        ///< kind of catalogue entity ("CURRENCY", "ITEM", ...)
  int32_t amount = 0;
  ORVEX_RECORD(TieredEventReward, id, imageUrl, type, amount)
};

}  // namespace orvex
