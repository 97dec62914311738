/*
 * Builds the read-only container object from its parsed record: the id and property map are moved
 * out of the by-value parameter, PresentTexts filters the two id lists, and rewards are copied one
 * by one in order.
 */
#include "sdk/missions/mission_container.h"

#include <utility>

#include "sdk/core/present_texts.h"

namespace orvex {

MissionContainer::ContainerRewards::ContainerRewards(const OrvexMissionContainerRewards& record)
    : id(record.id), type(record.type), amount(record.amount) {}

MissionContainer::MissionContainer(OrvexMissionContainer record)
    : containerId(std::move(record.containerId)),
      containerPrerequisites(PresentTexts(std::move(record.containerPrerequisites))),
      containerUnlocks(PresentTexts(std::move(record.containerUnlocks))),
      properties(std::move(record.properties)) {
  rewards.reserve(record.rewards.size());
  for (const OrvexMissionContainerRewards& reward : record.rewards) rewards.emplace_back(reward);
}

}  // namespace orvex
