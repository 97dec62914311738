#pragma once

#include "sdk/player_data/player_data_new_unique_item_info.h"

namespace orvex {

/// What a per-call `PlayerDataNewUniqueItemAction` handler receives.
struct PlayerDataNewUniqueItemAction {
  PlayerDataNewUniqueItemInfo UniquePlayerItemInfo;
};

}  // namespace orvex
