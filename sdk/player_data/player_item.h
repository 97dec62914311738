#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/game_data/item.h"

namespace orvex {

struct PlayerItemData;

/// A stackable item held by the player: the catalogue item plus the holding.
/// Read-only after construction.
class PlayerItem : public Item {
 public:
  PlayerItem(int32_t id, std::optional<std::string> name, int32_t type, int32_t amount,
             int32_t delta, int32_t value, std::optional<std::string> imageUrl,
             std::optional<std::string> reportingName, std::optional<std::string> displayName,
             std::optional<std::string> displayDescription, bool isGacha,
             std::optional<std::vector<OrvexGachaContent>> content, PropertyMap properties,
             int32_t limit, bool isUnique, int32_t overflow);
  /// From an inventory record (initialValue, allowDuplicates, shouldReroll
  /// and duplicateReward are dropped).
  explicit PlayerItem(PlayerItemData&& record);
  explicit PlayerItem(const PlayerItemData& record);

  /// The count held.
  int32_t Amount() const { return amount; }
  /// The change the producing update made to the amount.
  int32_t Delta() const { return delta; }
  /// Carried through from the native SDK unchanged.
  int32_t Value() const { return value; }
  /// The part of a change that the native SDK reports as over the limit.
  int32_t Overflow() const { return overflow; }

 private:
  int32_t amount;
  int32_t delta;
  int32_t value;
  int32_t overflow;
};

}  // namespace orvex
