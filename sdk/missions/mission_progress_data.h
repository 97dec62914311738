#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

/// One mission's progress as JSON: an element of the "missions" progress
/// documents, of "missionProgress" in mission-data updates and merge
/// conflicts, and of the lists sent with mission requests.
struct MissionProgressData {
  std::optional<std::string> missionId;
  /// Status name ("IN_PROGRESS", ...), unconverted.
  std::optional<std::string> status;
  /// Progress values keyed as the game and the server configuration define
  /// them, kept as parsed (empty when absent).
  PropertyMap progress;
  /// When the mission was last completed, in the native SDK's unit.
  int64_t lastCompleted = 0;

  ORVEX_RECORD(MissionProgressData, missionId, status, progress, lastCompleted)
};

}  // namespace orvex
