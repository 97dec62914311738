#pragma once
// Public game states of other players.

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// Payload of "OtherUsersGameStateLoaded": user id -> that user's public game
/// state (text, as that user's game stored it), in the order sent, and the
/// social provider the ids belong to.
struct OtherUsersGameStateData {
  OrderedMap<std::string> data;
  std::optional<std::string> provider;
  ORVEX_RECORD(OtherUsersGameStateData, data, provider)
};

}  // namespace orvex
