#pragma once

#include <optional>
#include <string>

#include "sdk/core/records.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// JSON record of one mission objective.
struct OrvexObjective {
  /// The kind of objective, defined by the game.
  std::optional<std::string> type;
  /// The objective's parameters, as parsed (empty when absent).
  PropertyMap data;

  ORVEX_RECORD(OrvexObjective, type, data)
};

}  // namespace orvex
