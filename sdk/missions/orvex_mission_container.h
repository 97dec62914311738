#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/property_map.h"
#include "sdk/missions/orvex_mission_container_rewards.h"

namespace orvex {

/// JSON record of one mission container (an element of the "containers"
/// configuration document). Absent arrays are empty. A null element of an id
/// array is kept as absent here; the `MissionContainer` built from the record
/// leaves it out.
struct OrvexMissionContainer {
  std::optional<std::string> containerId;
  /// Ids of containers that must be completed first.
  std::vector<std::optional<std::string>> containerPrerequisites;
  /// Ids of containers that completing this one unlocks.
  std::vector<std::optional<std::string>> containerUnlocks;
  std::vector<OrvexMissionContainerRewards> rewards;
  /// Free-form settings, as parsed (empty when absent).
  PropertyMap properties;

  ORVEX_RECORD(OrvexMissionContainer, containerId, containerPrerequisites, containerUnlocks, rewards,
               properties)
};

}  // namespace orvex
