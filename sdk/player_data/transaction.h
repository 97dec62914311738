#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {

/// One entry of a transaction batch (`PlayerDataHelper::Transaction`),
/// written by name as the batch sent with "processUserDataTransactions".
struct Transaction {
  /// "Wallet" or "Inventory".
  std::string source;
  /// "Add", "Subtract" or "Update".
  std::string operation;
  /// "Currency", "Item", "UniqueItem" or "Gacha".
  std::string type;
  /// Catalogue id of the currency, item or gacha box; 0 for unique items.
  int32_t entityId = 0;
  /// The count; 1 for a gacha, 1 / -1 / 0 for a unique add / remove / update.
  int32_t amount = 0;
  /// The unique item of "UniqueItem" entries; absent (null) otherwise.
  std::optional<UniquePlayerItemData> uniquePlayerItem;

  ORVEX_RECORD(Transaction, source, operation, type, entityId, amount, uniquePlayerItem)
};

}  // namespace orvex
