#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/player_data/player_item_data.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {

/// A complete inventory document as the native SDK sends it.
struct InventoryData {
  std::vector<PlayerItemData> items;
  std::vector<UniquePlayerItemData> uniqueItems;
  /// Parsed and not used by the client.
  int64_t offset = 0;
  /// Parsed and not used by the client.
  std::optional<std::string> logic;

  ORVEX_RECORD(InventoryData, items, uniqueItems, offset, logic)
};

}  // namespace orvex
