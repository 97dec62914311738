/*
 * Connects a rewarded advert to its platform client, following the same sequence as the other
 * formats: create, wire events, forward commands, then unsubscribe and release. With a null client
 * the constructor stops early and Load, Show and Destroy do nothing.
 */
#include "ads/public/rewarded_ad.h"

#include <utility>

#include "ads/internal/i_rewarded_ad_client.h"
#include "ads/internal/velmora_ads_client_factory.h"

namespace velmora::ads {

RewardedAd::RewardedAd(const std::string& adUnitId)
    : RewardedAd(adUnitId, VelmoraAdsClientFactory::CreateRewardedAdClient()) {}

RewardedAd::RewardedAd(const std::string& adUnitId, std::shared_ptr<IRewardedAdClient> client)
    : _rewardedAdClient(std::move(client)) {
  if (!_rewardedAdClient) return;
  // Runs before the wiring, so a failed create leaves no forwarding behind.
  _rewardedAdClient->Create(adUnitId);
  WireEvents();
}

RewardedAd::~RewardedAd() {
  forwarder_.Unsubscribe();
  _rewardedAdClient.reset();
}

void RewardedAd::WireEvents() {
  IRewardedAdClient& client = *_rewardedAdClient;
  forwarder_.Forward(client.OnAdLoaded(), OnAdLoaded, "RewardedAd.OnAdLoaded");
  forwarder_.Forward(client.OnAdFailedToLoad(), OnAdFailedToLoad, "RewardedAd.OnAdFailedToLoad");
  forwarder_.Forward(client.OnAdClosed(), OnAdClosed, "RewardedAd.OnAdClosed");
  // Renamed as in InterstitialAd.
  forwarder_.Forward(client.OnAdLeftApplication(), OnAdLeavingApplication, "RewardedAd.OnAdLeavingApplication");
  forwarder_.Forward(client.OnAdDisplayed(), OnAdDisplayed, "RewardedAd.OnAdDisplayed");
  forwarder_.Forward(client.OnAdFailedToDisplay(), OnAdFailedToDisplay, "RewardedAd.OnAdFailedToDisplay");
  // The reward arrives as an event of its own, separate from OnAdClosed; the banner and
  // interstitial forward nothing like it.
  forwarder_.Forward(client.OnUserRewardEarned(), OnUserRewardEarned, "RewardedAd.OnUserRewardEarned");
}

void RewardedAd::Load() {
  if (_rewardedAdClient) _rewardedAdClient->Load();
}
void RewardedAd::Show() {
  if (_rewardedAdClient) _rewardedAdClient->Show();
}
void RewardedAd::Destroy() {
  if (_rewardedAdClient) _rewardedAdClient->Destroy();
}

}  // namespace velmora::ads
