#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "sdk/core/records.h"
#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/player_currency_data.h"
#include "sdk/player_data/player_data_updated_data.h"
#include "sdk/player_data/player_item_data.h"
#include "sdk/player_data/unique_player_item_data.h"

namespace orvex {

/// The payload of the native message "PlayerDataUpdated". Absent arrays are
/// empty lists.
struct PlayerDataUpdatedDataPre {
  std::optional<std::string> reason;
  int32_t bundleId = 0;
  int32_t gachaId = 0;
  int32_t gachaPosition = 0;
  std::vector<PerkItem> perkItems;
  /// The entries that changed.
  std::vector<PlayerItemData> items;
  std::vector<UniquePlayerItemData> uniqueItems;
  std::vector<PlayerCurrencyData> currencies;
  /// Null elements are left out when the listeners' view is built.
  std::vector<std::optional<std::string>> claimedContainers;
  std::vector<std::optional<std::string>> claimedMissions;
  /// A complete `WalletData` document, as text.
  std::optional<std::string> wallet;
  /// A complete `InventoryData` document, as text.
  std::optional<std::string> inventory;
  /// Echo of the request's transaction id.
  std::optional<std::string> transactionId;
  /// Echo of the request's custom callback id.
  std::optional<std::string> callbackId;

  /// The listeners' view: the scalar fields, the perk list, one mirror object
  /// per changed record, the claim lists. The two documents and the
  /// transaction id are not carried over.
  PlayerDataUpdatedData Build() const&;
  /// As above, moving the payload's contents instead of copying them.
  PlayerDataUpdatedData Build() &&;

  ORVEX_RECORD(PlayerDataUpdatedDataPre, reason, bundleId, gachaId, gachaPosition, perkItems, items,
               uniqueItems, currencies, claimedContainers, claimedMissions, wallet, inventory,
               transactionId, callbackId)
};

}  // namespace orvex
