#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/game_data/property_map.h"
#include "sdk/missions/mission_progress_data.h"
#include "sdk/missions/mission_status.h"

namespace orvex {

/// The player's progress on one mission. Entries of `MissionDataHelper`'s
/// mirror are live: changing `Status` or `Progress` changes the mirror's
/// entry until the next refresh. The native SDK only learns of a change
/// through a request (`MissionDataHelper::UpdateMissionProgress`).
class MissionProgress {
 public:
  /// `progress` is taken over as is; `lastCompleted` is in the native SDK's unit.
  MissionProgress(std::optional<std::string> missionId, MissionStatus status, PropertyMap progress,
                  int64_t lastCompleted);
  /// From a received record (its progress map is taken over); an
  /// unrecognised status reads as `NULL_`.
  explicit MissionProgress(MissionProgressData record);

  const std::optional<std::string>& MissionId() const { return missionId; }
  MissionStatus Status() const { return status; }
  void Status(MissionStatus value) { status = value; }
  /// The progress map itself; the game may change it before sending it.
  PropertyMap& Progress() { return progress; }
  const PropertyMap& Progress() const { return progress; }
  int64_t LastCompleted() const { return lastCompleted; }

  /// The request form: {"missionId", "status" (name, `NULL_` as "NULL"),
  /// "progress" (the map as is), "lastCompleted"}.
  MissionProgressData ToData() const;

 private:
  std::optional<std::string> missionId;
  MissionStatus status;
  PropertyMap progress;
  int64_t lastCompleted;
};

}  // namespace orvex
