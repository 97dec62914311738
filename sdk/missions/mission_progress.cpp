/*
 * Turns a received progress record into an object with a typed status and back again; the trip can
 * lose the status text, since an absent or unknown one such as "completed" reads as NULL_ and goes
 * out as "NULL".
 */
#include "sdk/missions/mission_progress.h"

#include <utility>

namespace orvex {

MissionProgress::MissionProgress(std::optional<std::string> missionId, MissionStatus status,
                                 PropertyMap progress, int64_t lastCompleted)
    : missionId(std::move(missionId)), status(status), progress(std::move(progress)),
      lastCompleted(lastCompleted) {}

MissionProgress::MissionProgress(MissionProgressData record)
    : MissionProgress(std::move(record.missionId), MissionStatusFromString(record.status),
                      std::move(record.progress), record.lastCompleted) {}

MissionProgressData MissionProgress::ToData() const {
  return MissionProgressData{missionId, std::string(MissionStatusName(status)), progress, lastCompleted};
}

}  // namespace orvex
