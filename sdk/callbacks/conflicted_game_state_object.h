#pragma once

#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// One stored game state of a merge-conflict side.
struct ConflictedGameStateObject {
  std::optional<std::string> access;  ///< "private" or "public"
  std::optional<std::string> data;    ///< the game state text as the game stored it
  ORVEX_RECORD(ConflictedGameStateObject, access, data)
};

}  // namespace orvex
