/*
 * Ties a public banner to one platform client: construction creates the view and then connects the
 * client's events to the banner's own, commands go straight to the client, and destruction cuts
 * the connection before letting go of the client.
 */
#include "ads/public/banner_ad.h"

#include <utility>

#include "ads/internal/i_banner_ad_client.h"
#include "ads/internal/velmora_ads_client_factory.h"

namespace velmora::ads {

BannerAd::BannerAd(const std::string& adUnitId, AdSize adSize, AdPosition adPosition)
    : BannerAd(adUnitId, adSize, adPosition, VelmoraAdsClientFactory::CreateBannerAdClient()) {}

BannerAd::BannerAd(const std::string& adUnitId, AdSize adSize, AdPosition adPosition,
                   std::shared_ptr<IBannerAdClient> client)
    : _bannerAdClient(std::move(client)) {
  if (!_bannerAdClient) return;
  // If this throws, ~BannerAd does not run; nothing is forwarded yet, so there is nothing to
  // unsubscribe.
  _bannerAdClient->CreateBannerAdView(adUnitId, adSize, adPosition);
  WireEvents();
}

BannerAd::~BannerAd() {
  // Must come before the reset, while this object still holds the client whose events it listens
  // to.
  forwarder_.Unsubscribe();
  _bannerAdClient.reset();
}

void BannerAd::WireEvents() {
  // Needs a non-null client; the constructor returns early without one.
  IBannerAdClient& client = *_bannerAdClient;
  forwarder_.Forward(client.OnAdLoaded(), OnAdLoaded, "BannerAd.OnAdLoaded");
  forwarder_.Forward(client.OnAdFailedToLoad(), OnAdFailedToLoad, "BannerAd.OnAdFailedToLoad");
  forwarder_.Forward(client.OnAdClosed(), OnAdClosed, "BannerAd.OnAdClosed");
  forwarder_.Forward(client.OnAdLeftApplication(), OnAdLeftApplication, "BannerAd.OnAdLeftApplication");
  forwarder_.Forward(client.OnAdDisplayed(), OnAdDisplayed, "BannerAd.OnAdDisplayed");
  forwarder_.Forward(client.OnAdFailedToDisplay(), OnAdFailedToDisplay, "BannerAd.OnAdFailedToDisplay");
  forwarder_.Forward(client.OnAdHide(), OnAdHide, "BannerAd.OnAdHide");
}

void BannerAd::LoadAd() {
  if (_bannerAdClient) _bannerAdClient->LoadAd();
}
void BannerAd::Show() {
  if (_bannerAdClient) _bannerAdClient->ShowAd();
}
void BannerAd::Hide() {
  if (_bannerAdClient) _bannerAdClient->HideAd();
}
void BannerAd::Destroy() {
  if (_bannerAdClient) _bannerAdClient->Destroy();
}

}  // namespace velmora::ads
