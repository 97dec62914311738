/*
 * Converts container progress between its JSON record, where the status is an optional name, and
 * the object the game works with, where it is an enum value; ToData always fills in a status name.
 */
#include "sdk/missions/container_progress.h"

#include <utility>

namespace orvex {

ContainerProgress::ContainerProgress(std::optional<std::string> containerId, MissionStatus status,
                                     int64_t lastCompleted)
    : containerId(std::move(containerId)), status(status), lastCompleted(lastCompleted) {}

ContainerProgress::ContainerProgress(const ContainerProgressData& record)
    : ContainerProgress(record.containerId, MissionStatusFromString(record.status), record.lastCompleted) {}

ContainerProgressData ContainerProgress::ToData() const {
  return ContainerProgressData{containerId, std::string(MissionStatusName(status)), lastCompleted};
}

}  // namespace orvex
