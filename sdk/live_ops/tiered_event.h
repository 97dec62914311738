#pragma once
// A tiered event as returned by the native call "getAllTieredEvents".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/core/records.h"
#include "sdk/live_ops/tiered_event_tier.h"

namespace orvex {

/// A time-limited live event whose tiers the player advances through.
struct TieredEvent {
  int32_t id = 0;
  std::optional<std::string> name;       ///< display name
  std::optional<std::string> type;
  int64_t startDate = 0;                 ///< start time, as the native SDK sends it
  int64_t endDate = 0;                   ///< end time
  std::optional<std::string> imageUrl;
  std::vector<TieredEventTier> tiers;    ///< in order
  /// Free-form properties; empty when the JSON has none.
  OrderedMap<nlohmann::ordered_json> properties;
  ORVEX_RECORD(TieredEvent, id, name, type, startDate, endDate, imageUrl, tiers, properties)
};

}  // namespace orvex
