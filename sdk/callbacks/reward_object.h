#pragma once
// One reward of a reward token.

#include <cstdint>
#include <optional>
#include <string>

#include "sdk/core/records.h"

namespace orvex {

/// One reward of a reward token: a catalogue currency or item (`id`), or an
/// entity of an outside system (`externalId`).
struct RewardObject {
  int32_t id = 0;
  std::optional<std::string> externalId;
  std::optional<std::string> type;  ///< the kind of reward, as the native side names it
  int32_t amount = 0;
  ORVEX_RECORD(RewardObject, id, externalId, type, amount)
};

}  // namespace orvex
