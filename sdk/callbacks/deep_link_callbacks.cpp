#include "sdk/callbacks/deep_link_callbacks.h"

#include "sdk/callbacks/reward_response.h"
#include "sdk/core/json_helper.h"

namespace orvex {
namespace {

struct DeepLinkData {
  std::optional<std::string> url;
  std::optional<nlohmann::ordered_json> payload;  // any JSON value, kept as parsed
  ORVEX_RECORD(DeepLinkData, url, payload)
};

}  // namespace

void DeepLinkCallbacks::fireDeepLinkReceived(const std::string& deepLink) {
  const auto data = JsonHelper::getObjectFromJson<DeepLinkData>(deepLink);
  // A link without "url" is still reported (with an absent url): the payload
  // may be all the game needs, and dropping the link would lose it silently.
  OnDeepLinkReceived.Raise(data.url, data.payload);
}

void DeepLinkCallbacks::fireRewardTokenReceived(const std::string& response) {
  const auto data = JsonHelper::getObjectFromJson<RewardResponse>(response);
  OnRewardTokenReceived.Raise(data.token, data.reward, data.rewardType);
}

void DeepLinkCallbacks::fireRewardTokenClaimed(const std::string& response) {
  const auto data = JsonHelper::getObjectFromJson<RewardResponse>(response);
  OnRewardTokenClaimed.Raise(data.reward, data.rewardType);
}

void DeepLinkCallbacks::fireRewardTokenClaimFailed(const std::string& response) {
  const auto data = JsonHelper::getObjectFromJson<RewardResponse>(response);
  OnRewardTokenClaimFailed.Raise(data.rewardType, data.error);
}

}  // namespace orvex
