#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/missions/container_progress_data.h"
#include "sdk/missions/mission_status.h"

namespace orvex {

/// The player's progress on one mission container. Entries of
/// `MissionDataHelper`'s mirror are live: changing `Status` changes the
/// mirror's entry until the next refresh. The native SDK only learns of a
/// change through a request (`MissionDataHelper::UpdateContainerProgress`).
class ContainerProgress {
 public:
  /// `lastCompleted` is in the native SDK's unit, passed through.
  ContainerProgress(std::optional<std::string> containerId, MissionStatus status,
                    int64_t lastCompleted);
  /// From a received record; an unrecognised status reads as `NULL_`.
  explicit ContainerProgress(const ContainerProgressData& record);

  const std::optional<std::string>& ContainerId() const { return containerId; }
  MissionStatus Status() const { return status; }
  void Status(MissionStatus value) { status = value; }
  int64_t LastCompleted() const { return lastCompleted; }

  /// The request form: {"containerId", "status" (name, `NULL_` as "NULL"),
  /// "lastCompleted"}.
  ContainerProgressData ToData() const;

 private:
  std::optional<std::string> containerId;
  MissionStatus status;
  int64_t lastCompleted;
};

}  // namespace orvex
