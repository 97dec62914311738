#pragma once
// A reward-token answer of the native SDK.

#include <optional>
#include <string>
#include <vector>

#include "sdk/callbacks/reward_object.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reward-token announcement, claim result or claim failure. `error` is
/// present only on failure.
struct RewardResponse {
  std::optional<std::string> token;
  std::vector<RewardObject> reward;
  std::optional<std::string> rewardType;
  std::optional<OrvexErrorMessage> error;
  ORVEX_RECORD(RewardResponse, token, reward, rewardType, error)
};

}  // namespace orvex
