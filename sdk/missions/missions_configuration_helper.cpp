/*
 * Parses the two configuration texts into shared, read-only objects and answers lookups by walking
 * the lists in order. A load first parses both texts into locals, then swaps each result into the
 * list that the constructor created. GetContainersConfiguration, and GetMissionsConfiguration
 * without an id, hand out those same lists, so whoever keeps one sees the contents of the next
 * load. The single objects live on through their shared pointers for as long as somebody holds
 * them.
 */
#include "sdk/missions/missions_configuration_helper.h"

#include <algorithm>
#include <utility>

#include "sdk/core/json_helper.h"

namespace orvex {

namespace {

/// The objects of a configuration document, or nullopt when the text is
/// absent or the JSON literal null. Throws JsonError for anything unreadable.
template <class Object, class Record>
std::optional<std::vector<std::shared_ptr<const Object>>> ReadConfiguration(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  // A null element describes nothing and is skipped.
  auto records = JsonHelper::getObjectFromJson<std::optional<std::vector<std::optional<Record>>>>(*text);
  // Null and an empty array differ: null leaves the current list alone, while "[]" goes on to give
  // an empty list, which clears that half.
  if (!records) return std::nullopt;
  std::vector<std::shared_ptr<const Object>> objects;
  objects.reserve(records->size());
  for (auto& record : *records)
    if (record) objects.push_back(std::make_shared<const Object>(std::move(*record)));
  return objects;
}

/// For each mission, once per given id found in the list `field` selects.
template <class Field>
MissionsConfigurationHelper::MissionList MissionsListing(const MissionsConfigurationHelper::MissionList& missions,
                                                         const std::optional<std::vector<std::string>>& ids,
                                                         Field field) {
  MissionsConfigurationHelper::MissionList found;
  if (!ids || ids->empty()) return found;
  for (const auto& mission : missions) {
    // The loader adds no null entries, but the list is public and can be changed from outside, so
    // each entry is checked before use.
    if (!mission) continue;
    const std::vector<std::string>& own = field(*mission);
    // The given ids drive the count: ids m1, m2, m1 against a mission listing m2, m1 add that
    // mission three times. A repeat inside the mission's own list adds nothing, because the search
    // stops at the first hit.
    for (const std::string& id : *ids)
      if (std::find(own.begin(), own.end(), id) != own.end()) found.push_back(mission);
  }
  return found;
}

}  // namespace

// Both pointers are const members, so they are set once here and cannot be reseated; the lookups
// rely on this and dereference them without a null check.
MissionsConfigurationHelper::MissionsConfigurationHelper()
    : MissionContainers(std::make_shared<ContainerList>()), Missions(std::make_shared<MissionList>()) {}

void MissionsConfigurationHelper::UpdateMissionConfigurationData(
    const std::optional<std::string>& containersConfigurationString,
    const std::optional<std::string>& missionsConfigurationString) {
  // Both documents are read before either list changes, so a failure in one
  // never leaves the configuration half replaced.
  auto containers = ReadConfiguration<MissionContainer, OrvexMissionContainer>(containersConfigurationString);
  auto missions = ReadConfiguration<Mission, OrvexMission>(missionsConfigurationString);
  // Swapping contents rather than pointers keeps the list object that callers may hold. The old
  // entries move to the local and are released on return, so no loop over a list may be running
  // when a load happens.
  if (containers) MissionContainers->swap(*containers);
  if (missions) Missions->swap(*missions);
}

std::shared_ptr<const MissionsConfigurationHelper::ContainerList>
MissionsConfigurationHelper::GetContainersConfiguration() const {
  return MissionContainers;
}

std::shared_ptr<const MissionContainer> MissionsConfigurationHelper::GetMissionContainer(
    const std::optional<std::string>& containerId) const {
  for (const auto& container : *MissionContainers)
    if (container && container->ContainerId() == containerId) return container;
  return nullptr;
}

std::shared_ptr<const MissionsConfigurationHelper::MissionList> MissionsConfigurationHelper::GetMissionsConfiguration(
    const std::optional<std::string>& containerId) const {
  // This returns the live list, which changes with the next load; the filtered list built below is
  // a snapshot that does not.
  if (!containerId) return Missions;
  auto found = std::make_shared<MissionList>();
  for (const auto& mission : *Missions)
    if (mission && mission->ContainerId() == containerId) found->push_back(mission);
  return found;
}

MissionsConfigurationHelper::MissionList MissionsConfigurationHelper::GetMissionsConfigurationWithPrerequisites(
    const std::optional<std::vector<std::string>>& missionPrerequisites) const {
  return MissionsListing(*Missions, missionPrerequisites,
                         [](const Mission& mission) -> const std::vector<std::string>& {
                           // The return type is written out as a reference because a deduced one
                           // would be a value, copying the id list for each mission.
                           return mission.MissionPrerequisites();
                         });
}

MissionsConfigurationHelper::MissionList MissionsConfigurationHelper::GetMissionsConfigurationWithUnlocks(
    const std::optional<std::vector<std::string>>& missionUnlocks) const {
  return MissionsListing(*Missions, missionUnlocks, [](const Mission& mission) -> const std::vector<std::string>& {
    return mission.MissionUnlocks();
  });
}

std::shared_ptr<const Mission> MissionsConfigurationHelper::GetMissionConfiguration(
    const std::optional<std::string>& missionId) const {
  for (const auto& mission : *Missions)
    if (mission && mission->MissionId() == missionId) return mission;
  return nullptr;
}

}  // namespace orvex
