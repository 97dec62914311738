#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "sdk/game_data/item.h"

namespace orvex {

struct UniquePlayerItemData;

/// One unique item instance: the catalogue item plus its own unique id,
/// holding, status and properties. Unlike the other mirror objects, the game
/// may change `UniqueId`, `Amount`, `Delta`, `Status` and the unique
/// properties before sending the item with an update request; such changes
/// last until the next refresh replaces the inventory.
class UniquePlayerItem : public Item {
 public:
  UniquePlayerItem(int32_t id, std::optional<std::string> name, int32_t type, int32_t amount,
                   int32_t delta, std::optional<std::string> imageUrl,
                   std::optional<std::string> reportingName,
                   std::optional<std::string> displayName,
                   std::optional<std::string> displayDescription, bool isGacha,
                   std::optional<std::vector<OrvexGachaContent>> content, PropertyMap properties,
                   int32_t limit, bool isUnique, std::optional<std::string> uniqueId,
                   std::optional<std::string> status, PropertyMap uniqueProperties);
  /// From every field of a unique-item record (initialValue, allowDuplicates,
  /// shouldReroll and duplicateReward are dropped).
  explicit UniquePlayerItem(UniquePlayerItemData&& record);
  explicit UniquePlayerItem(const UniquePlayerItemData& record);

  const std::optional<std::string>& UniqueId() const { return uniqueId; }
  void UniqueId(std::optional<std::string> value) { uniqueId = std::move(value); }
  int32_t Amount() const { return amount; }
  void Amount(int32_t value) { amount = value; }
  int32_t Delta() const { return delta; }
  void Delta(int32_t value) { delta = value; }
  /// Free-form ("NONE", "REMOVE", ...).
  const std::optional<std::string>& Status() const { return status; }
  void Status(std::optional<std::string> value) { status = std::move(value); }
  /// The instance's own settings; the map itself may be changed in place.
  PropertyMap& UniqueProperties() { return uniqueProperties; }
  const PropertyMap& UniqueProperties() const { return uniqueProperties; }

 private:
  std::optional<std::string> uniqueId;
  int32_t amount;
  int32_t delta;
  std::optional<std::string> status;
  PropertyMap uniqueProperties;
};

}  // namespace orvex
