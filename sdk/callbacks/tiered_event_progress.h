#pragma once
// The player's progress in one tiered event.

#include <cstdint>
#include <vector>

#include "sdk/core/records.h"

namespace orvex {

/// Progress in a tiered event, as the native SDK reports it. Tier lists keep
/// the order in which the native side sent them.
struct TieredEventProgress {
  int32_t tieredEventId = 0;
  int32_t currentTierId = 0;
  int32_t previousAmount = 0;   ///< amount counted before the update
  int32_t currentAmount = 0;    ///< amount counted now
  bool completed = false;       ///< every tier reached
  std::vector<int32_t> completedTiers;  ///< ids of the tiers reached
  std::vector<int32_t> claimableTiers;  ///< ids of the tiers whose rewards can be claimed
  ORVEX_RECORD(TieredEventProgress, tieredEventId, currentTierId, previousAmount, currentAmount,
               completed, completedTiers, claimableTiers)
};

}  // namespace orvex
