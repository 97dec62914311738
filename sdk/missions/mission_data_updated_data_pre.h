#pragma once

#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/missions/container_progress_data.h"
#include "sdk/missions/mission_data_updated_data.h"
#include "sdk/missions/mission_progress_data.h"

namespace orvex {

/// The payload of the native message "MissionDataUpdated". Absent arrays are
/// empty lists; absent document strings are absent (the mirror then keeps
/// that half).
struct MissionDataUpdatedDataPre {
  std::optional<std::string> reason;
  /// The containers that changed.
  std::vector<ContainerProgressData> containerProgress;
  /// The missions that changed.
  std::vector<MissionProgressData> missionProgress;
  /// JSON text of the complete container-progress array.
  std::optional<std::string> containers;
  /// JSON text of the complete mission-progress array.
  std::optional<std::string> missions;

  /// The listeners' view: the reason and one new progress object per changed
  /// record, statuses read with `MissionStatusFromString`.
  MissionDataUpdatedData Build() const;

  ORVEX_RECORD(MissionDataUpdatedDataPre, reason, containerProgress, missionProgress, containers,
               missions)
};

}  // namespace orvex
