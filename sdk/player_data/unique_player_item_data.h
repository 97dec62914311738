#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_item_data.h"
#include "sdk/game_data/property_map.h"

namespace orvex {

class Item;
class UniquePlayerItem;

/// A unique item instance: the catalogue item fields plus the instance's own
/// id, holding, status and properties. Read from inventory documents and
/// notices, and sent to the native SDK with unique-item requests.
struct UniquePlayerItemData : OrvexItemData {
  /// Identity of this instance, unique within the inventory.
  std::optional<std::string> uniqueId;
  int32_t amount = 0;
  int32_t delta = 0;
  /// Free-form status: "NONE" for a record made from a catalogue item.
  std::optional<std::string> status;
  /// The instance's own settings; empty by default.
  PropertyMap uniqueProperties;

  /// Defaults: no status, empty property maps.
  UniquePlayerItemData() = default;
  /// From a catalogue item: id, name, type, imageUrl, displayName,
  /// displayDescription, isGacha, properties, limit and isUnique; `content`
  /// absent when the item has no gacha entities, otherwise one record per
  /// entity with its type written as the mapped type's name ("ITEM", or
  /// "UNKNOWN" for an unrecognised one); status "NONE".
  explicit UniquePlayerItemData(const Item& item);
  /// From a catalogue record: every item field except reportingName,
  /// allowDuplicates, shouldReroll and duplicateReward; status "NONE".
  explicit UniquePlayerItemData(const OrvexItemData& record);

  /// An independent copy (new content list and property maps); allowDuplicates,
  /// shouldReroll and duplicateReward are left at their defaults.
  UniquePlayerItemData Clone() const;

  /// The record sent for `uniqueItem`: `UniquePlayerItemData(catalogueItem)`
  /// with the unique item's status, uniqueId, amount, delta and unique
  /// properties laid over it.
  static UniquePlayerItemData ForRequest(const Item& catalogueItem,
                                         const UniquePlayerItem& uniqueItem);

  static const records::RecordInfo& RecordInfo();
};

}  // namespace orvex
