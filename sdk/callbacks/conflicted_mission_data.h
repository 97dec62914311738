#pragma once

#include <vector>

#include "sdk/missions/container_progress_data.h"
#include "sdk/missions/mission_progress_data.h"

namespace orvex {

/// The container and mission progress of one merge-conflict side.
struct ConflictedMissionData {
  std::vector<ContainerProgressData> containerProgress;
  std::vector<MissionProgressData> missionProgress;
  ORVEX_RECORD(ConflictedMissionData, containerProgress, missionProgress)
};

}  // namespace orvex
