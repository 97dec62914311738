#pragma once
// Deep links and reward tokens.

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sdk/callbacks/reward_object.h"
#include "sdk/core/event.h"
#include "sdk/core/orvex_error_message.h"

namespace orvex {

/// Reports links that opened the app and the reward-token flow: a token is
/// announced, the game claims it (`ClaimToken`), and the claim succeeds or
/// fails.
class DeepLinkCallbacks {
 public:
  using DeepLinkReceived = Event<const std::optional<std::string>& /*url*/,
                                 const std::optional<nlohmann::ordered_json>& /*payload*/>;
  using RewardTokenReceived =
      Event<const std::optional<std::string>& /*token*/, const std::vector<RewardObject>& /*reward*/,
            const std::optional<std::string>& /*rewardType*/>;
  using RewardTokenClaimed = Event<const std::vector<RewardObject>& /*reward*/,
                                   const std::optional<std::string>& /*rewardType*/>;
  using RewardTokenClaimFailed = Event<const std::optional<std::string>& /*rewardType*/,
                                       const std::optional<OrvexErrorMessage>& /*error*/>;

  /// The link address and its payload as parsed (absent when the message
  /// has no "payload" or it is null; likewise for "url").
  DeepLinkReceived OnDeepLinkReceived;
  RewardTokenReceived OnRewardTokenReceived;
  RewardTokenClaimed OnRewardTokenClaimed;
  /// The error is absent when the native side sent none.
  RewardTokenClaimFailed OnRewardTokenClaimFailed;

  /// `deepLink` is {"url": text, "payload": any JSON value}.
  /// @throws JsonError when it is not a JSON object or "url" is not a text.
  void fireDeepLinkReceived(const std::string& deepLink);
  /// `response` is a `RewardResponse` JSON object (for all three).
  /// @throws JsonError when it cannot be read.
  void fireRewardTokenReceived(const std::string& response);
  void fireRewardTokenClaimed(const std::string& response);
  void fireRewardTokenClaimFailed(const std::string& response);
};

}  // namespace orvex
