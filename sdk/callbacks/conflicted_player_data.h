#pragma once

#include "sdk/player_data/inventory_data.h"
#include "sdk/player_data/wallet_data.h"

namespace orvex {

/// The wallet and inventory of one merge-conflict side, as records.
struct ConflictedPlayerData {
  WalletData wallet;
  InventoryData inventory;
  ORVEX_RECORD(ConflictedPlayerData, wallet, inventory)
};

}  // namespace orvex
