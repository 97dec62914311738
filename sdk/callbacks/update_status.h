#pragma once
// How urgently the native SDK asks the player to update the game.

#include <cstdint>

#include "sdk/core/records.h"

namespace orvex {

/// Game version status reported by the native SDK's "GameVersionStatus" message.
enum class UpdateStatus : int32_t {
  Recommended = 0,  ///< a newer version exists; playing on is allowed
  Forced = 1,       ///< this version must not be played any more
};

}  // namespace orvex

ORVEX_ENUM(orvex::UpdateStatus, {"Recommended", orvex::UpdateStatus::Recommended},
           {"Forced", orvex::UpdateStatus::Forced})
