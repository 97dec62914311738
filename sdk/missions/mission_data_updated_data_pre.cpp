/*
 * Builds the listeners' copy of a mission update from the received records. The two complete
 * document strings are left out of the result, and the payload stays unchanged, as everything is
 * copied.
 */
#include "sdk/missions/mission_data_updated_data_pre.h"

#include <memory>

namespace orvex {

MissionDataUpdatedData MissionDataUpdatedDataPre::Build() const {
  MissionDataUpdatedData data;
  data.reason = reason;
  data.containerProgress.reserve(containerProgress.size());
  for (const ContainerProgressData& record : containerProgress)
    data.containerProgress.push_back(std::make_shared<ContainerProgress>(record));
  data.missionProgress.reserve(missionProgress.size());
  for (const MissionProgressData& record : missionProgress)
    data.missionProgress.push_back(std::make_shared<MissionProgress>(record));
  return data;
}

}  // namespace orvex
