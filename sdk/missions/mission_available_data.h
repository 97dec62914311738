#pragma once

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// The payload of "MissionConfigurationAvailable": two JSON documents held as
/// text, each read a second time by `MissionsConfigurationHelper`.
struct MissionAvailableData {
  /// JSON text of an array of `OrvexMissionContainer`.
  std::optional<std::string> containers;
  /// JSON text of an array of `OrvexMission`.
  std::optional<std::string> missions;

  ORVEX_RECORD(MissionAvailableData, containers, missions)
};

}  // namespace orvex
