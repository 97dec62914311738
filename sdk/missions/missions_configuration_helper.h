#pragma once
// MissionsConfigurationHelper: the mission and container configuration the
// native SDK delivers, and the lookups on it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/missions/mission.h"
#include "sdk/missions/mission_container.h"

namespace orvex {

/// Keeps the configuration as two lists, created with the helper and
/// refilled, never replaced. Each load replaces the half (or halves) it
/// carries; both texts are read completely before anything changes. Objects
/// handed out earlier stay valid and describe the old configuration. Lookups
/// never fail: they return null or an empty list. Id comparisons are exact
/// and case-sensitive; an absent id matches only an absent id. Main thread only.
class MissionsConfigurationHelper {
 public:
  using ContainerList = std::vector<std::shared_ptr<const MissionContainer>>;
  using MissionList = std::vector<std::shared_ptr<const Mission>>;

  MissionsConfigurationHelper();

  /// The configured containers (the list object never changes).
  const std::shared_ptr<ContainerList> MissionContainers;
  /// The configured missions (the list object never changes).
  const std::shared_ptr<MissionList> Missions;

  /// Replaces the containers when `containersConfigurationString` is present
  /// and is a JSON array of container records, and, independently, the
  /// missions when `missionsConfigurationString` is a JSON array of mission
  /// records. An absent text or the JSON literal null leaves that half;
  /// null elements of an array are skipped.
  /// @throws JsonError when a present text cannot be read; then neither half
  /// changes.
  void UpdateMissionConfigurationData(const std::optional<std::string>& containersConfigurationString,
                                      const std::optional<std::string>& missionsConfigurationString);

  /// The helper's own container list (not a copy).
  std::shared_ptr<const ContainerList> GetContainersConfiguration() const;
  /// The first container with exactly this id, or null.
  std::shared_ptr<const MissionContainer> GetMissionContainer(const std::optional<std::string>& containerId) const;
  /// With an absent id: the helper's own mission list (the same object on
  /// every call). Otherwise a new list of the missions of that container, in order.
  std::shared_ptr<const MissionList> GetMissionsConfiguration(const std::optional<std::string>& containerId) const;
  /// A new list: for each mission in order, for each given id in order, the
  /// mission once for every given id found in the mission's own prerequisite
  /// list (a mission listing two of the ids appears twice, consecutively).
  /// An absent or empty argument gives an empty list.
  MissionList GetMissionsConfigurationWithPrerequisites(
      const std::optional<std::vector<std::string>>& missionPrerequisites) const;
  /// The same walk over each mission's unlock list.
  MissionList GetMissionsConfigurationWithUnlocks(
      const std::optional<std::vector<std::string>>& missionUnlocks) const;
  /// The first mission with exactly this id, or null.
  std::shared_ptr<const Mission> GetMissionConfiguration(const std::optional<std::string>& missionId) const;
};

}  // namespace orvex
