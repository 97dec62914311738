#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "sdk/player_data/unique_player_item.h"

namespace orvex {

/// A unique item the native SDK has just created for the player, and what
/// created it: a bundle, a gacha box or a tier of a tiered event (0 when not).
struct PlayerDataNewUniqueItemInfo {
  std::shared_ptr<UniquePlayerItem> uniquePlayerItem;
  int32_t bundleId = 0;
  int32_t gachaId = 0;
  int32_t tierId = 0;
  /// The update reason.
  std::optional<std::string> reason;
};

}  // namespace orvex
