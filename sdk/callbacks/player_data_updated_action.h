#pragma once

#include <optional>
#include <string>

#include "sdk/player_data/player_data_updated_data.h"

namespace orvex {

/// What a per-call `PlayerDataUpdatedAction` handler receives: the update
/// reason and the changed data. The wallet and inventory mirrors are already
/// refreshed when it is called.
struct PlayerDataUpdatedAction {
  std::optional<std::string> Reason;
  orvex::PlayerDataUpdatedData PlayerDataUpdatedData;
};

}  // namespace orvex
