#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/missions/container_progress.h"
#include "sdk/missions/mission_progress.h"

namespace orvex {

/// What listeners of `UserDataCallbacks::OnMissionDataUpdated` receive: the
/// reason of the update and the containers and missions that changed, in
/// payload order. These are new objects, not the mirror's entries.
struct MissionDataUpdatedData {
  std::optional<std::string> reason;
  std::vector<std::shared_ptr<ContainerProgress>> containerProgress;
  std::vector<std::shared_ptr<MissionProgress>> missionProgress;
};

}  // namespace orvex
