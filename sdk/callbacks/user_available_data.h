#pragma once
// Payload of "UserDataAvailable" and "UserDataMergeSuccessful".

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Each member is a JSON document held as text: the wallet and inventory
/// (`WalletData`, `InventoryData`) and the complete container and mission
/// progress arrays. They are handed on unparsed to the player-data and
/// mission-data helpers.
struct UserAvailableData {
  std::optional<std::string> wallet;
  std::optional<std::string> inventory;
  std::optional<std::string> containers;
  std::optional<std::string> missions;
  ORVEX_RECORD(UserAvailableData, wallet, inventory, containers, missions)
};

}  // namespace orvex
