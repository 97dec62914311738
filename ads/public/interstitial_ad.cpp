/*
 * Runs a full-screen advert through a platform client, made by the factory or handed in by the
 * caller. The public constructors differ in the number of ids and end in one of two that create
 * the advert and then wire its events; after that, commands go down to the client and events come
 * back up through the forwarder.
 */
#include "ads/public/interstitial_ad.h"

#include <utility>

#include "ads/internal/i_interstitial_ad_client.h"
#include "ads/internal/velmora_ads_client_factory.h"

namespace velmora::ads {

InterstitialAd::InterstitialAd(const std::string& vastAdUnitId, const std::string& staticAdUnitId)
    : InterstitialAd(vastAdUnitId, staticAdUnitId, VelmoraAdsClientFactory::CreateInterstitialAdClient()) {}

// The second argument is a client, not an id, which selects the single-id constructor below.
InterstitialAd::InterstitialAd(const std::string& vastAdUnitId)
    : InterstitialAd(vastAdUnitId, VelmoraAdsClientFactory::CreateInterstitialAdClient()) {}

InterstitialAd::InterstitialAd(const std::string& vastAdUnitId, const std::string& staticAdUnitId,
                               std::shared_ptr<IInterstitialAdClient> client)
    : _interstitialAdClient(std::move(client)) {
  if (!_interstitialAdClient) return;
  _interstitialAdClient->Create(vastAdUnitId, staticAdUnitId);
  WireEvents();
}

InterstitialAd::InterstitialAd(const std::string& vastAdUnitId, std::shared_ptr<IInterstitialAdClient> client)
    : _interstitialAdClient(std::move(client)) {
  if (!_interstitialAdClient) return;
  // Calls the one-id Create rather than passing an empty static id, so the client can tell the two
  // cases apart.
  _interstitialAdClient->Create(vastAdUnitId);
  WireEvents();
}

InterstitialAd::~InterstitialAd() {
  forwarder_.Unsubscribe();
  _interstitialAdClient.reset();
}

void InterstitialAd::WireEvents() {
  IInterstitialAdClient& client = *_interstitialAdClient;
  forwarder_.Forward(client.OnAdLoaded(), OnAdLoaded, "InterstitialAd.OnAdLoaded");
  forwarder_.Forward(client.OnAdFailedToLoad(), OnAdFailedToLoad, "InterstitialAd.OnAdFailedToLoad");
  forwarder_.Forward(client.OnAdClosed(), OnAdClosed, "InterstitialAd.OnAdClosed");
  // The event changes name here: the client's OnAdLeftApplication is offered as
  // OnAdLeavingApplication, whereas BannerAd keeps the client's name.
  forwarder_.Forward(client.OnAdLeftApplication(), OnAdLeavingApplication, "InterstitialAd.OnAdLeavingApplication");
  forwarder_.Forward(client.OnAdDisplayed(), OnAdDisplayed, "InterstitialAd.OnAdDisplayed");
  forwarder_.Forward(client.OnAdFailedToDisplay(), OnAdFailedToDisplay, "InterstitialAd.OnAdFailedToDisplay");
}

void InterstitialAd::Load() {
  if (_interstitialAdClient) _interstitialAdClient->Load();
}
void InterstitialAd::Show() {
  if (_interstitialAdClient) _interstitialAdClient->Show();
}
void InterstitialAd::Destroy() {
  if (_interstitialAdClient) _interstitialAdClient->Destroy();
}

}  // namespace velmora::ads
