#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// JSON record of a reward for completing a mission.
struct OrvexMissionRewards {
  /// Catalogue id of the currency or item.
  int32_t id = 0;
  /// The kind of entity, as configured on the server (unconverted).
  std::optional<std::string> type;
  int32_t amount = 0;

  ORVEX_RECORD(OrvexMissionRewards, id, type, amount)
};

}  // namespace orvex
