#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/property_map.h"
#include "sdk/missions/orvex_mission_container.h"

namespace orvex {

/// One configured mission container (read-only). Nothing here evaluates
/// prerequisites or rewards: the native SDK does.
class MissionContainer {
 public:
  /// A reward for completing the container.
  class ContainerRewards {
   public:
    explicit ContainerRewards(const OrvexMissionContainerRewards& record);
    /// Catalogue id of the currency or item.
    int32_t Id() const { return id; }
    /// The kind of entity as configured on the server (unconverted).
    const std::optional<std::string>& Type() const { return type; }
    int32_t Amount() const { return amount; }

   private:
    int32_t id;
    std::optional<std::string> type;
    int32_t amount;
  };

  /// Copies the id lists (null elements left out) and turns each reward
  /// record into its object, in order.
  explicit MissionContainer(OrvexMissionContainer record);

  const std::optional<std::string>& ContainerId() const { return containerId; }
  const std::vector<std::string>& ContainerPrerequisites() const { return containerPrerequisites; }
  const std::vector<std::string>& ContainerUnlocks() const { return containerUnlocks; }
  const std::vector<ContainerRewards>& Rewards() const { return rewards; }
  const PropertyMap& Properties() const { return properties; }

 private:
  std::optional<std::string> containerId;
  std::vector<std::string> containerPrerequisites;
  std::vector<std::string> containerUnlocks;
  std::vector<ContainerRewards> rewards;
  PropertyMap properties;
};

}  // namespace orvex
