/*
 * Turns a parsed mission record into the read-only mission object. The record arrives by value, so
 * its strings, lists and maps are moved out, while costs and rewards are copied element by element
 * through the small nested constructors.
 */
#include "sdk/missions/mission.h"

#include <utility>

#include "sdk/core/present_texts.h"

namespace orvex {

Mission::MissionActivationCost::MissionActivationCost(const OrvexMissionActivationCost& record)
    : id(record.id), type(record.type), amount(record.amount) {}

Mission::MissionRewards::MissionRewards(const OrvexMissionRewards& record)
    : id(record.id), type(record.type), amount(record.amount) {}

Mission::Objective::Objective(OrvexObjective record)
    : type(std::move(record.type)), data(std::move(record.data)) {}

Mission::Mission(OrvexMission record)
    : missionId(std::move(record.missionId)),
      containerId(std::move(record.containerId)),
      missionPrerequisites(PresentTexts(std::move(record.missionPrerequisites))),
      missionUnlocks(PresentTexts(std::move(record.missionUnlocks))),
      gamePrerequisites(std::move(record.gamePrerequisites)),
      gameUnlocks(std::move(record.gameUnlocks)),
      properties(std::move(record.properties)) {
  activationCost.reserve(record.activationCost.size());
  for (const OrvexMissionActivationCost& cost : record.activationCost) activationCost.emplace_back(cost);
  objectives.reserve(record.objectives.size());
  // The loop variable is a non-const reference so that each objective's type and parameter map can
  // be moved; with const, std::move would quietly fall back to a copy.
  for (OrvexObjective& objective : record.objectives) objectives.emplace_back(std::move(objective));
  rewards.reserve(record.rewards.size());
  for (const OrvexMissionRewards& reward : record.rewards) rewards.emplace_back(reward);
}

}  // namespace orvex
