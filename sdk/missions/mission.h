#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/property_map.h"
#include "sdk/missions/orvex_mission.h"

namespace orvex {

/// One configured mission (read-only). Objective types and the keys of its
/// maps belong to the game's server configuration; they are passed through.
class Mission {
 public:
  /// One part of what activating the mission costs.
  class MissionActivationCost {
   public:
    explicit MissionActivationCost(const OrvexMissionActivationCost& record);
    int32_t Id() const { return id; }
    const std::optional<std::string>& Type() const { return type; }
    int32_t Amount() const { return amount; }

   private:
    int32_t id;
    std::optional<std::string> type;
    int32_t amount;
  };

  /// A reward for completing the mission.
  class MissionRewards {
   public:
    explicit MissionRewards(const OrvexMissionRewards& record);
    int32_t Id() const { return id; }
    const std::optional<std::string>& Type() const { return type; }
    int32_t Amount() const { return amount; }

   private:
    int32_t id;
    std::optional<std::string> type;
    int32_t amount;
  };

  /// What the player must do.
  class Objective {
   public:
    explicit Objective(OrvexObjective record);
    const std::optional<std::string>& Type() const { return type; }
    /// The objective's parameters, as parsed.
    const PropertyMap& Data() const { return data; }

   private:
    std::optional<std::string> type;
    PropertyMap data;
  };

  /// Copies the id lists (null elements left out) and turns each cost,
  /// objective and reward record into its object, in order.
  explicit Mission(OrvexMission record);

  const std::optional<std::string>& MissionId() const { return missionId; }
  const std::optional<std::string>& ContainerId() const { return containerId; }
  const std::vector<std::string>& MissionPrerequisites() const { return missionPrerequisites; }
  const std::vector<std::string>& MissionUnlocks() const { return missionUnlocks; }
  const PropertyMap& GamePrerequisites() const { return gamePrerequisites; }
  const PropertyMap& GameUnlocks() const { return gameUnlocks; }
  const std::vector<MissionActivationCost>& ActivationCost() const { return activationCost; }
  const std::vector<Objective>& Objectives() const { return objectives; }
  const std::vector<MissionRewards>& Rewards() const { return rewards; }
  const PropertyMap& Properties() const { return properties; }

 private:
  std::optional<std::string> missionId;
  std::optional<std::string> containerId;
  std::vector<std::string> missionPrerequisites;
  std::vector<std::string> missionUnlocks;
  PropertyMap gamePrerequisites;
  PropertyMap gameUnlocks;
  std::vector<MissionActivationCost> activationCost;
  std::vector<Objective> objectives;
  std::vector<MissionRewards> rewards;
  PropertyMap properties;
};

}  // namespace orvex
