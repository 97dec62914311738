#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/game_data/property_map.h"
#include "sdk/missions/orvex_mission_activation_cost.h"
#include "sdk/missions/orvex_mission_rewards.h"
#include "sdk/missions/orvex_objective.h"

namespace orvex {

/// JSON record of one mission (an element of the "missions" configuration
/// document). Absent arrays are empty, absent maps are empty. A null element
/// of an id array is kept as absent here; the `Mission` built from the record
/// leaves it out (it names no mission, and must not match "").
struct OrvexMission {
  std::optional<std::string> missionId;
  /// The container the mission belongs to.
  std::optional<std::string> containerId;
  std::vector<std::optional<std::string>> missionPrerequisites;
  std::vector<std::optional<std::string>> missionUnlocks;
  /// Game-defined conditions for the mission.
  PropertyMap gamePrerequisites;
  /// Game-defined things the mission unlocks.
  PropertyMap gameUnlocks;
  std::vector<OrvexMissionActivationCost> activationCost;
  std::vector<OrvexObjective> objectives;
  std::vector<OrvexMissionRewards> rewards;
  PropertyMap properties;

  ORVEX_RECORD(OrvexMission, missionId, containerId, missionPrerequisites, missionUnlocks,
               gamePrerequisites, gameUnlocks, activationCost, objectives, rewards, properties)
};

}  // namespace orvex
