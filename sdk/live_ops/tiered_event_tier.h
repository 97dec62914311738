#pragma once
// One tier of a tiered event.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/records.h"
#include "sdk/live_ops/tiered_event_reward.h"

namespace orvex {

/// A tier: reached when the counted entity's amount enters
/// [`entityTierStart`, `entityTierEnd`].
struct TieredEventTier {
  int32_t id = 0;
  std::optional<std::string> name;
  int32_t entityId = 0;                    ///< the catalogue entity counted
  std::optional<std::string> entityType;
  int32_t entityTierStart = 0;             ///< amount at which the tier starts
  int32_t entityTierEnd = 0;               ///< amount at which it ends
  std::optional<std::string> imageUrl;
  std::vector<TieredEventReward> rewards;
  /// Free-form properties; empty when the JSON has none.
  OrderedMap<nlohmann::ordered_json> properties;
  ORVEX_RECORD(TieredEventTier, id, name, entityId, entityType, entityTierStart, entityTierEnd, imageUrl,
               rewards, properties)
};

}  // namespace orvex
