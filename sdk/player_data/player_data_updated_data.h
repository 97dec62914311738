#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/player_data/perk_item.h"
#include "sdk/player_data/player_currency.h"
#include "sdk/player_data/player_item.h"
#include "sdk/player_data/unique_player_item.h"

namespace orvex {

/// What listeners of a player-data update receive: what changed and why.
/// Built by `PlayerDataUpdatedDataPre::Build()`.
struct PlayerDataUpdatedData {
  std::optional<std::string> reason;
  /// The bundle bought, when the update came from a purchase.
  int32_t bundleId = 0;
  /// The gacha box opened, when one was.
  int32_t gachaId = 0;
  /// Position of the drawn gacha entry (the payload's "gachaPosition").
  int32_t gachaPostion = 0;
  /// The perks the native SDK applied.
  std::vector<PerkItem> perkItems;
  /// The entries that changed, in payload order.
  std::vector<std::shared_ptr<PlayerItem>> items;
  std::vector<std::shared_ptr<UniquePlayerItem>> uniqueItems;
  std::vector<std::shared_ptr<PlayerCurrency>> currencies;
  /// Mission containers and missions whose rewards this update claimed.
  std::vector<std::string> claimedContainers;
  std::vector<std::string> claimedMissions;
};

}  // namespace orvex
