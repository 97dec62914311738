#pragma once

#include <cstdint>

#include "sdk/core/records.h"
#include "sdk/game_data/orvex_item_data.h"

namespace orvex {

/// A stackable item of an inventory document: the catalogue fields plus the
/// player's holding.
struct PlayerItemData : OrvexItemData {
  /// The count held.
  int32_t amount = 0;
  /// The change the producing update made to the amount.
  int32_t delta = 0;
  /// Carried through from the native SDK unchanged.
  int32_t value = 0;
  /// The part of a change that overflowed the item's limit.
  int32_t overflow = 0;

  PlayerItemData() = default;
  /// Copies id, name, initialValue, type, reportingName, imageUrl,
  /// displayName, displayDescription, isGacha, content, properties, limit and
  /// isUnique; the holding stays 0 and allowDuplicates, shouldReroll and
  /// duplicateReward stay at their defaults.
  explicit PlayerItemData(const OrvexItemData& item);

  /// An independent copy (new content list and property map) of every field
  /// except allowDuplicates, shouldReroll and duplicateReward, which are left
  /// at their defaults.
  PlayerItemData Clone() const;

  static const records::RecordInfo& RecordInfo();
};

}  // namespace orvex
